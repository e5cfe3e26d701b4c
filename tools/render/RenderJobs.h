#pragma once

#include "CommandLine.h"
#include "OutputFormat.h"

#include <filesystem>
#include <vector>

namespace render
{

// One file to render: the input, where its render goes and in what format.
struct RenderJob
{
    std::filesystem::path input;
    std::filesystem::path output;
    OutputFormat format;
};

// The renders that the command line asks for, one per input: to OUTPUT, or
// with --out-dir to DIR/NAME.wav for an input NAME.ext. Before anything is
// read it refuses, as usage errors, whatever would destroy a file that the
// run reads or writes: an output or --save-state file that is an input or
// the --state file (the same file by any path, --force or not), two renders
// into one output, an output that is the --save-state file. An --out-dir
// that is not a folder is refused as a failure.
std::vector<RenderJob> planRenderJobs (const CommandLine& commandLine);

} // namespace render
