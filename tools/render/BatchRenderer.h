#pragma once

#include "CommandLine.h"
#include "MainThreadTasks.h"
#include "PluginSetup.h"
#include "RenderJobs.h"
#include "RenderProgress.h"

#include <atomic>
#include <exception>
#include <string>
#include <vector>

namespace render
{

class AudioFileReader;

// Renders the jobs, each through a new instance of the plug-in, on as many
// threads as the machine has cores: each thread reads, processes and writes
// its files, while the main thread creates, sets up and destroys the
// instances (where the VST3 threading rules put that), prints what goes
// wrong and draws one progress bar for all of them.
//
// With --out-dir a job that fails is reported by the name of its input and
// the others go on. A single render is a batch of one whose failure is
// thrown, so that it ends the run with its own message and status.
class BatchRenderer
{
public:
    BatchRenderer (const CommandLine& commandLine, std::vector<RenderJob> jobs);

    // Before the plug-in loads, drops (and reports) the jobs whose output
    // exists without --force or whose input is unusable.
    void checkJobs();

    bool hasJobs() const noexcept { return ! jobs.empty(); }
    // How many jobs failed, in checkJobs or in render.
    int failures() const noexcept { return failed; }

    void render (const PluginSetup& setup);

private:
    struct PreparedPlugin;

    void renderJobs (const PluginSetup& setup);
    void renderJob (const PluginSetup& setup, std::size_t index);
    void renderWith (const PluginSetup& setup, PreparedPlugin& prepared, AudioFileReader& input,
                     std::size_t index);
    void prepare (const PluginSetup& setup, PreparedPlugin& prepared, int numChannels, double sampleRate);
    void release (PreparedPlugin& prepared);

    // On the main thread, with the bar wiped.
    void reportFailure (const RenderJob& job, std::exception_ptr failure);
    void print (const std::string& line);

    const CommandLine& commandLine;
    const bool isBatch;
    std::vector<RenderJob> jobs;
    std::vector<double> inputSeconds; // of each job, as its header tells
    MainThreadTasks mainThread;
    RenderProgress* progress = nullptr;
    std::atomic<std::size_t> nextJob{0};
    std::exception_ptr singleFailure;
    int failed = 0;
};

} // namespace render
