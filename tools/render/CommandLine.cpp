/*
 * Turns the argument list into a CommandLine in one pass. Arguments that do not start with '-',
 * and all arguments after '--', collect as file names. Each option sets its field or appends to
 * the parameter list, and the block, tail and bits options are checked as they come. Only after
 * the pass are the file names assigned, as inputs or as an input and an output, depending on
 * whether --out-dir was given. Parameter values stay text here, for the plug-in to check against
 * its ranges.
 */
#include "CommandLine.h"

#include "Presets.h"
#include "QuotedPath.h"
#include "RenderError.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <iterator>

namespace render
{

namespace
{
constexpr std::array<ParameterOption, 6> parameterOptions{{
    {"--type", "Reverb Type", ""},
    {"--predelay", "PreDelay", "ms"},
    {"--lowcut", "LowCut", "Hz"},
    {"--tone", "Filter Frequency", "Hz"},
    {"--gain", "Filter Gain", "dB"},
    {"--mix", "WetDry", "%"},
}};
constexpr int largestBlock = 65536;
constexpr double longestTailSeconds = 600.0;

int parseBlockSize (const std::string& text)
{
    const auto value = parseNumber (text);
    // The floor test rejects fractions such as '512.5', while '1e3' passes as 1000 and '512.0' as
    // 512. Because the range is checked first, the cast to int below is exact.
    if (! value || *value < 1 || *value > largestBlock || std::floor (*value) < *value)
        throw usageError ("--block needs a whole number of samples from 1 to " +
                          std::to_string (largestBlock) + ", not '" + text + "'");
    return static_cast<int> (*value);
}

double parseTail (const std::string& text)
{
    const auto value = parseNumber (text);
    // Zero is accepted, and '1e2' passes as 100 seconds.
    if (! value || *value < 0.0 || *value > longestTailSeconds)
        throw usageError ("--tail needs a number of seconds from 0 to 600, not '" + text + "'");
    return *value;
}

SampleEncoding parseBits (const std::string& text)
{
    if (text == "16")
        return SampleEncoding::pcm16;
    if (text == "24")
        return SampleEncoding::pcm24;
    // Only these exact spellings are accepted: a bare '32' or '24bit' falls through to the error.
    if (text == "32f" || text == "32F")
        return SampleEncoding::float32;
    throw usageError ("--bits must be 16, 24 or 32f, not '" + text + "'");
}
} // namespace

const ParameterOption* findParameterOption (const std::string& option)
{
    const auto found = std::find_if (parameterOptions.begin(), parameterOptions.end(),
                                     [&] (const ParameterOption& o) { return option == o.option; });
    return found == parameterOptions.end() ? nullptr : &*found;
}

std::optional<double> parseNumber (const std::string& text)
{
    // On an empty string, strtod consumes nothing and leaves end at the start, which is also the
    // text's end, so without this check '' would pass as 0.
    if (text.empty())
        return std::nullopt;

    char* end = nullptr;
    const auto value = std::strtod (text.c_str(), &end);
    // Requiring strtod to consume the whole text rejects '20ms' and a trailing blank such as '5 '.
    // Leading blanks are skipped by strtod, so ' 5' passes. The isfinite test rejects 'inf', 'nan'
    // and an overflow such as '1e999'.
    if (end != text.c_str() + text.size() || ! std::isfinite (value))
        return std::nullopt;
    return value;
}

CommandLine CommandLine::parse (const std::vector<std::string>& arguments)
{
    CommandLine commandLine;
    std::vector<std::filesystem::path> files;
    bool onlyFilesFollow = false;

    for (std::size_t i = 0; i < arguments.size(); ++i)
    {
        const auto& argument = arguments[i];

        if (onlyFilesFollow || argument == "-" || argument.rfind ("-", 0) != 0)
        {
            files.emplace_back (argument);
            continue;
        }

        if (argument == "--")
        {
            onlyFilesFollow = true;
            continue;
        }

        // "--option=value" and "--option value" both work.
        auto option = argument;
        std::optional<std::string> attachedValue;
        // Only '--' options split, and they split at the first '=', so a value may itself hold
        // '='. A short form such as '-f=x' stays whole and is then an unknown option.
        if (const auto equals = argument.find ('=');
            equals != std::string::npos && argument.rfind ("--", 0) == 0)
        {
            option = argument.substr (0, equals);
            attachedValue = argument.substr (equals + 1);
        }

        // The next argument is taken only when a branch asks for a value, and it is taken whatever
        // it looks like: in '--gain -4' the '-4' is the value. The ++i makes the loop skip that
        // argument.
        const auto value = [&]() -> std::string
        {
            if (attachedValue)
                return *attachedValue;
            if (i + 1 >= arguments.size())
                throw usageError ("option " + option + " needs a value (see --help)");
            return arguments[++i];
        };

        const auto takesNoValue = option == "--help" || option == "-h" || option == "--force" ||
                                  option == "-f" || option == "--list-presets";
        // So '--force=yes' is refused rather than ignored.
        if (attachedValue && takesNoValue)
            throw usageError ("option " + option + " takes no value");

        // Repeated options are allowed: flags stay set, later path options replace earlier ones,
        // and parameter settings, typed or from a preset, are all appended in the order they
        // appear.
        if (option == "--help" || option == "-h")
            commandLine.showHelp = true;
        else if (option == "--list-presets")
            commandLine.listPresets = true;
        else if (option == "--force" || option == "-f")
            commandLine.force = true;
        else if (findParameterOption (option))
            commandLine.parameters.push_back ({option, value()});
        else if (option == "--preset") // its settings go in here, between the ones before and after it
            std::ranges::copy (presetSettings (value()), std::back_inserter (commandLine.parameters));
        else if (option == "--plugin")
            commandLine.plugin = value();
        else if (option == "--state")
            commandLine.state = value();
        else if (option == "--save-state")
            commandLine.saveState = value();
        else if (option == "--out-dir")
            commandLine.outputFolder = value();
        else if (option == "--block")
            commandLine.blockSize = parseBlockSize (value());
        else if (option == "--tail")
            commandLine.tailSeconds = parseTail (value());
        else if (option == "--bits")
            commandLine.outputEncoding = parseBits (value());
        else
            throw usageError ("unknown option '" + option + "' (see --help)");
    }

    // Help and the preset list skip every file check, so they work with no files at all.
    if (commandLine.showHelp || commandLine.listPresets)
        return commandLine;

    if (commandLine.outputFolder)
    {
        if (files.empty())
            throw usageError ("missing the input files to render into " + quoted (*commandLine.outputFolder) +
                              " (see --help)");
        commandLine.inputs = files;
        return commandLine;
    }

    if (files.size() > 2)
        throw usageError (
            "too many files: give one input and one output file, or the inputs and --out-dir DIR "
            "(see --help)");

    // The file counts are checked in this order: more than two files, exactly one, then two. Zero
    // files are accepted only with --save-state, which then runs without any render.
    if (files.size() == 1)
        throw usageError ("missing the output file: give an input and an output file (see --help)");

    if (files.size() == 2)
    {
        commandLine.inputs = {files[0]};
        commandLine.output = files[1];
    }
    else if (! commandLine.saveState)
    {
        throw usageError ("missing the input and output files (see --help)");
    }

    return commandLine;
}

} // namespace render
