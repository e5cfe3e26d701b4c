#pragma once

#include "SampleEncoding.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct FactoryPreset;

namespace render
{

// One parameter setting, typed or given by a --preset: the option that names
// the parameter and the text of its value.
struct ParameterRequest
{
    std::string option;                    // "--predelay", "--type", ...
    std::string value;                     // for a preset's reverb type, the index of the plug-in's choice
    const FactoryPreset* preset = nullptr; // the preset that gave it; none when typed
};

// The option of each parameter, the title under which the plug-in publishes
// it and the unit in which the option takes its value.
struct ParameterOption
{
    const char* option;
    const char* title;
    const char* unit; // empty for the reverb type, which takes a name
};

// The parameter option of that name, or nullptr.
const ParameterOption* findParameterOption (const std::string& option);

// The whole text as a finite number ("1e3", "-0.5"), or nothing.
std::optional<double> parseNumber (const std::string& text);

// What the command line asks for; parse() has checked the syntax and the
// numbers, the plug-in checks the parameter values later (it knows their ranges).
struct CommandLine
{
    bool showHelp = false;
    bool listPresets = false;
    std::vector<std::filesystem::path> inputs; // one, or with --out-dir any number
    std::optional<std::filesystem::path> output;
    std::optional<std::filesystem::path> outputFolder; // --out-dir
    std::optional<std::filesystem::path> plugin;
    std::optional<std::filesystem::path> state;
    std::optional<std::filesystem::path> saveState;
    std::vector<ParameterRequest> parameters; // in command-line order: a later one for a parameter wins
    int blockSize = 512;
    std::optional<double> tailSeconds;
    SampleEncoding outputEncoding = SampleEncoding::pcm24;
    bool force = false;

    // Throws RenderError (a usage error) for an unknown option, a missing
    // value, a malformed number or a missing or extra file name. With
    // --out-dir every file named is an input; without it, the files are one
    // input and its output.
    static CommandLine parse (const std::vector<std::string>& arguments);
};

} // namespace render
