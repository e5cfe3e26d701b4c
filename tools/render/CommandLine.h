#pragma once

#include "WavAudio.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace render
{

// One parameter setting as typed: the option that names the parameter and the text of its value.
struct ParameterRequest
{
    std::string option; // "--predelay", "--type", ...
    std::string value;
};

// What the command line asks for; parse() has checked the syntax and the
// numbers, the plug-in checks the parameter values later (it knows their ranges).
struct CommandLine
{
    bool showHelp = false;
    std::optional<std::filesystem::path> input;
    std::optional<std::filesystem::path> output;
    std::optional<std::filesystem::path> plugin;
    std::optional<std::filesystem::path> state;
    std::optional<std::filesystem::path> saveState;
    std::vector<ParameterRequest> parameters;
    int blockSize = 512;
    std::optional<double> tailSeconds;
    SampleEncoding outputEncoding = SampleEncoding::pcm24;
    bool force = false;

    // Throws RenderError (a usage error) for an unknown option, a missing
    // value, a malformed number or a missing or extra file name.
    static CommandLine parse (const std::vector<std::string>& arguments);
};

} // namespace render
