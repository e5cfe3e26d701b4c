/*
 * Turns option requests into normalised parameter changes by asking the plug-in itself.
 * resolveParameterChanges looks up each option, finds its parameter by title, and passes it to
 * resolveChoice when the option has no unit, or to resolveNumber when it has one. Ranges come from
 * the plug-in's texts for normalised 0 and 1, and values go back through the plug-in's own
 * text-to-value conversion, so the tool keeps no copy of the plug-in's scaling. Problems with what
 * the user typed throw usage errors; answers the plug-in will not give throw RenderError.
 */
#include "ParameterSettings.h"

#include "RenderError.h"

#include <FactoryPresets.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace render
{

namespace
{
std::string lowerCase (std::string text)
{
    std::transform (text.begin(), text.end(), text.begin(),
                    [] (unsigned char c) { return static_cast<char> (std::tolower (c)); });
    return text;
}

// The number, with the option's unit allowed after it ("20ms", "50 %", "-3dB").
std::optional<double> parseValueInUnit (std::string text, const std::string& unit)
{
    while (! text.empty() && std::isspace (static_cast<unsigned char> (text.back())))
        text.pop_back();

    // The unit is cut off only when something comes before it, and case is ignored. "20MS" with
    // unit "ms" leaves "20", while "ms" on its own stays whole and then fails to parse.
    if (text.size() > unit.size() && lowerCase (text.substr (text.size() - unit.size())) == lowerCase (unit))
    {
        text.resize (text.size() - unit.size());
        while (! text.empty() && std::isspace (static_cast<unsigned char> (text.back())))
            text.pop_back();
    }

    return parseNumber (text);
}

// Trailing zeros go: "0.00" reads "0", "12.50" reads "12.5".
std::string shortNumber (double value)
{
    char text[32];
    // Ten significant digits: one third prints as 0.3333333333.
    std::snprintf (text, sizeof text, "%.10g", value);
    return text;
}

vst3host::ParameterDescription findByTitle (const vst3host::PluginInstance& plugin, const char* title)
{
    const auto description = plugin.findParameter (title);
    if (! description)
        throw RenderError (std::string ("the plug-in has no parameter \"") + title +
                           "\": is it really Tessalumen?");
    return *description;
}

double plainValueText (const vst3host::PluginInstance& plugin, Steinberg::Vst::ParamID id, double normalised)
{
    const auto text = plugin.valueToString (id, normalised);
    // A value with no text and a text that is not a number both mean the range cannot be known.
    const auto value = text ? parseNumber (*text) : std::nullopt;
    if (! value)
        throw RenderError ("the plug-in does not show the range of parameter " + std::to_string (id));
    return *value;
}

std::vector<std::string> choiceNames (const vst3host::PluginInstance& plugin,
                                      const vst3host::ParameterDescription& parameter)
{
    std::vector<std::string> names;
    // A choice with stepCount n has n + 1 values at i / n; for 3 steps these are 0, 1/3, 2/3 and
    // 1. A value with no text gets an empty name.
    for (int i = 0; i <= parameter.stepCount; ++i)
        names.push_back (plugin.valueToString (parameter.id, static_cast<double> (i) / parameter.stepCount)
                             .value_or (std::string()));
    return names;
}

ParameterChange resolveChoice (const vst3host::PluginInstance& plugin,
                               const vst3host::ParameterDescription& parameter,
                               const ParameterRequest& request)
{
    const auto names = choiceNames (plugin, parameter);

    // A preset gives the type by its index; the plug-in's name for it then goes the way of a typed one.
    if (request.preset != nullptr)
    {
        const auto index = request.preset->reverbType;
        if (index < 0 || static_cast<std::size_t> (index) >= names.size())
            throw RenderError (std::string ("the preset \"") + request.preset->name +
                               "\" asks for reverb type " + std::to_string (index) +
                               ", which the plug-in does not have");
        // Resolved again as if the plug-in's name had been typed, so the matching and conversion
        // below also apply to presets.
        return resolveChoice (plugin, parameter, {request.option, names[static_cast<std::size_t> (index)]});
    }

    // Both sides go through nameKey, and the first of the plug-in's names whose key equals the
    // typed one is chosen.
    const auto found =
        std::find_if (names.begin(), names.end(),
                      [&] (const std::string& name) { return nameKey (name) == nameKey (request.value); });

    // An empty typed key is refused even when some choice's key is also empty, as happens for a
    // choice with no text.
    if (found == names.end() || nameKey (request.value).empty())
    {
        std::string list;
        for (const auto& name : names)
            list += (list.empty() ? "" : ", ") + name;
        throw usageError ("unknown reverb type '" + request.value + "': choose one of " + list);
    }

    // The conversion is given the plug-in's own spelling of the name, not the typed one.
    const auto normalised = plugin.stringToValue (parameter.id, *found);
    if (! normalised)
        throw RenderError ("the plug-in does not accept the reverb type \"" + *found + "\"");
    return {parameter.id, *normalised};
}

ParameterChange resolveNumber (const vst3host::PluginInstance& plugin,
                               const vst3host::ParameterDescription& parameter,
                               const ParameterRequest& request, const std::string& unit)
{
    const auto value = parseValueInUnit (request.value, unit);
    if (! value)
        throw usageError (request.option + " needs a number in " + unit + ", not '" + request.value + "'");

    // The bounds are the numbers the plug-in shows at normalised 0 and 1, so the check happens in
    // the same unit the user types.
    const auto lowest = plainValueText (plugin, parameter.id, 0.0);
    const auto highest = plainValueText (plugin, parameter.id, 1.0);
    if (*value < lowest || *value > highest)
        throw usageError (
            request.option + " " + request.value +
            (request.preset ? std::string (" (of the preset \"") + request.preset->name + "\")" : "") +
            " is out of range: " + parameter.title + " goes from " + shortNumber (lowest) + " to " +
            shortNumber (highest) + " " + unit);

    // The checked value goes back as formatted text, because the plug-in's conversion takes text
    // rather than a number.
    const auto normalised = plugin.stringToValue (parameter.id, shortNumber (*value));
    if (! normalised)
        throw RenderError ("the plug-in does not accept " + request.option + " " + request.value);
    return {parameter.id, *normalised};
}
} // namespace

std::vector<ParameterChange> resolveParameterChanges (const vst3host::PluginInstance& plugin,
                                                      const std::vector<ParameterRequest>& requests)
{
    std::vector<ParameterChange> changes;

    for (const auto& request : requests)
    {
        const auto* option = findParameterOption (request.option);
        if (option == nullptr)
            throw usageError ("unknown option '" + request.option + "' (see --help)");

        const auto parameter = findByTitle (plugin, option->title);
        const std::string unit = option->unit;
        // An option with no unit is a choice, and one with a unit is a number. Changes keep the
        // order of the requests, and a repeated option gives one change for each request.
        changes.push_back (unit.empty() ? resolveChoice (plugin, parameter, request)
                                        : resolveNumber (plugin, parameter, request, unit));
    }

    return changes;
}

} // namespace render
