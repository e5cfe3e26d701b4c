/*
 * Writes the factory presets into an LV2 bundle. presets.ttl receives the full description of
 * every preset, with its state block base64-encoded under the plug-in's StateString property,
 * while manifest.ttl gets short entries that point there. The manifest is rebuilt from what is on
 * disk. Everything from the marker line on is cut as an earlier run's output, the build's numbered
 * program presets are removed, and trailing newlines are trimmed. The marker and the new entries
 * are then appended after one blank line, so a repeat run gives the same file.
 */
#include "Lv2Presets.h"

#include <SavedStateBytes.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace
{
// The marker starts the appended section and is also what the next run searches for to cut that
// section, so the build's own manifest must not contain it.
const std::string marker = "# The factory presets, written by tessalumen-presets.";

std::string prefixes()
{
    return "@prefix lv2:   <http://lv2plug.in/ns/lv2core#> .\n"
           "@prefix pset:  <http://lv2plug.in/ns/ext/presets#> .\n"
           "@prefix rdfs:  <http://www.w3.org/2000/01/rdf-schema#> .\n"
           "@prefix state: <http://lv2plug.in/ns/ext/state#> .\n";
}

// Throws when the file cannot be opened. The file is read in binary, so line endings are kept as
// they are.
std::string readWhole (const std::filesystem::path& file)
{
    std::ifstream stream (file, std::ios::binary);
    if (! stream)
        throw std::runtime_error ("cannot read " + file.string());
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

// The stream is checked only after writing, so a failure either to open or to write throws with
// the file name.
void writeWhole (const std::filesystem::path& file, const std::string& text)
{
    std::ofstream stream (file, std::ios::binary | std::ios::trunc);
    stream << text;
    if (! stream)
        throw std::runtime_error ("cannot write " + file.string());
}

// The build describes each of the processor's programs as a preset
// ("<uri>:preset1", "Default"). The processor has one program, which sets
// nothing, so a host would list a preset that does nothing: out it goes.
void removeProgramPresets (std::string& manifest, const std::string& pluginUri)
{
    // Matches "<uri:preset" only when a digit follows, so the "<uri:preset-slug>" names from
    // lv2PresetUri are skipped. Each match is erased up to and including the next blank line, or
    // to the end if none follows. After an erase the search restarts at the same position, because
    // the following text has moved up. For example, "<p:preset1> ..." is removed and
    // "<p:preset-warm>" stays.
    const auto start = "<" + pluginUri + ":preset";
    for (auto at = manifest.find (start); at != std::string::npos; at = manifest.find (start, at))
    {
        const auto digit = at + start.size();
        if (digit >= manifest.size() || manifest[digit] < '0' || manifest[digit] > '9')
        {
            at = digit;
            continue;
        }
        const auto end = manifest.find ("\n\n", at);
        manifest.erase (at, end == std::string::npos ? std::string::npos : end + 2 - at);
    }
}
} // namespace

// Lowercases ASCII capitals, turns spaces into hyphens and keeps every other character, so "Large
// Hall" gives uri:preset-large-hall. Names that differ only in case, or in a space against a
// hyphen, give the same URI.
std::string lv2PresetUri (const std::string& pluginUri, const FactoryPreset& preset)
{
    std::string slug;
    for (const char* c = preset.name; *c != '\0'; ++c)
        slug.push_back (*c == ' ' ? '-' : (*c >= 'A' && *c <= 'Z' ? (char) (*c - 'A' + 'a') : *c));
    return pluginUri + ":preset-" + slug;
}

void writeLv2Presets (const std::filesystem::path& bundle, const std::string& pluginUri,
                      const std::vector<Lv2Preset>& presets)
{
    std::ostringstream descriptions, names;
    descriptions << prefixes();
    names << marker << "\n";
    // Each preset gets the same URI in both files, which lets the manifest entry reach its full
    // description through rdfs:seeAlso.
    for (const auto& [preset, block] : presets)
    {
        const auto uri = lv2PresetUri (pluginUri, *preset);
        descriptions << "\n<" << uri << ">\n"
                     << "\ta pset:Preset ;\n"
                     << "\tlv2:appliesTo <" << pluginUri << "> ;\n"
                     << "\trdfs:label \"" << preset->name << "\" ;\n"
                     << "\trdfs:comment \"" << preset->purpose << "\" ;\n"
                     << "\tstate:state [\n"
                     << "\t\t<" << pluginUri << ":StateString> \"" << jucebase64::encode (block) << "\"\n"
                     << "\t] .\n";
        names << "\n<" << uri << ">\n"
              << "\ta pset:Preset ;\n"
              << "\tlv2:appliesTo <" << pluginUri << "> ;\n"
              << "\trdfs:label \"" << preset->name << "\" ;\n"
              << "\trdfs:seeAlso <presets.ttl> .\n";
    }
    writeWhole (bundle / "presets.ttl", descriptions.str());

    // The manifest as the build wrote it, without the presets of an earlier run.
    auto manifest = readWhole (bundle / "manifest.ttl");
    if (const auto at = manifest.find (marker); at != std::string::npos)
        manifest.erase (at);
    removeProgramPresets (manifest, pluginUri);
    // Trailing newlines are trimmed so that exactly one blank line separates the build's manifest
    // from the appended section.
    while (! manifest.empty() && manifest.back() == '\n')
        manifest.pop_back();
    writeWhole (bundle / "manifest.ttl", manifest + "\n\n" + names.str());
}
