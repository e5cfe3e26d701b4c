/*
 * Renders each job's input file through its own new instance of the plug-in into its output file,
 * spread over worker threads. checkJobs runs first: it checks each destination and input, drops
 * failing jobs in batch mode or rethrows in single-file mode, and records each input's length for
 * the progress bar. In render, each worker takes job indices from nextJob. Plug-in instances are
 * built and destroyed only in tasks handed to mainThread, which the calling thread runs between
 * redraws of the bar. Failures are printed and counted in batch mode, or kept and rethrown once
 * every thread has joined.
 */
#include "BatchRenderer.h"

#include "AudioFileReader.h"
#include "AudioFileWriter.h"
#include "OfflineRenderer.h"
#include "PendingOutputFile.h"
#include "QuotedPath.h"
#include "RenderError.h"
#include "TemporaryFileCleanup.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <thread>

namespace render
{

namespace
{
// Every thread keeps one temporary output, and the signal handler has room
// for so many; one is left for the --save-state file.
constexpr std::size_t mostThreads = TemporaryFileCleanup::capacity - 1;
constexpr auto barRedrawInterval = std::chrono::milliseconds (100);

// Turns a stored failure into its text; anything that is not a std::exception gets a fixed phrase.
std::string messageOf (std::exception_ptr failure)
{
    try
    {
        std::rethrow_exception (failure);
    }
    catch (const std::exception& error)
    {
        return error.what();
    }
    catch (...)
    {
        return "an unknown failure";
    }
}
} // namespace

// One file's instance of the plug-in, set up for the file's rate and channels.
struct BatchRenderer::PreparedPlugin
{
    std::unique_ptr<vst3host::PluginInstance> instance;
    std::unique_ptr<OfflineRenderer> renderer;
    long long tailFrames = 0;
};

BatchRenderer::BatchRenderer (const CommandLine& options, std::vector<RenderJob> toRender)
    : commandLine (options)
    , isBatch (options.outputFolder.has_value())
    , jobs (std::move (toRender))
{
}

void BatchRenderer::checkJobs()
{
    std::vector<RenderJob> usable;
    for (const auto& job : jobs)
    {
        try
        {
            PendingOutputFile::checkDestination (job.output, commandLine.force);
            const auto input = AudioFileReader::open (job.input);
            // A header without a plausible length counts as 0 seconds, so the bar weighs that file
            // by its tail alone.
            inputSeconds.push_back (static_cast<double> (input.framesInHeader().value_or (0)) /
                                    input.sampleRate());
            usable.push_back (job);
        }
        catch (const RenderError&)
        {
            // A single render stops at its first refusal, with the error itself.
            if (! isBatch)
                throw;
            reportFailure (job, std::current_exception());
        }
    }
    jobs = std::move (usable);
}

void BatchRenderer::render (const PluginSetup& setup)
{
    // A tail given on the command line overrides the one the plug-in reports.
    const auto tailSeconds = commandLine.tailSeconds.value_or (setup.reportedTailSeconds());
    std::vector<double> seconds;
    for (const auto inputLength : inputSeconds)
        seconds.push_back (inputLength + tailSeconds);
    RenderProgress allFiles (seconds);
    progress = &allFiles;

    const auto cores = std::max (1u, std::thread::hardware_concurrency());
    // With 16 cores, 3 jobs and room for more threads, 3 threads start; with no jobs, none start
    // and the wait loop below is skipped.
    const auto numThreads = std::min ({static_cast<std::size_t> (cores), jobs.size(), mostThreads});

    // Only the main thread counts, in the tasks it runs, so the count needs no lock.
    int running = 0;
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < numThreads; ++i)
    {
        try
        {
            threads.emplace_back (
                [this, &setup, &running]
                {
                    renderJobs (setup);
                    mainThread.call ([&running] { --running; });
                });
            // Counted only once the thread exists, so a thread that failed to start is never
            // waited for.
            ++running;
        }
        catch (const std::system_error&)
        {
            if (threads.empty())
                throw;
            break; // fewer threads than cores still render every file
        }
    }

    // The workers' prepare, release, report and print tasks all run here, until each thread has
    // posted its decrement.
    while (running > 0)
    {
        mainThread.runWaiting (barRedrawInterval);
        allFiles.draw();
    }
    for (auto& thread : threads)
        thread.join();
    progress = nullptr;

    // Rethrown only after every thread has joined and the bar is gone.
    if (singleFailure)
        std::rethrow_exception (singleFailure);
}

void BatchRenderer::renderJobs (const PluginSetup& setup)
{
    // Each index is taken once, so no two threads render the same job.
    for (auto index = nextJob++; index < jobs.size(); index = nextJob++)
    {
        try
        {
            renderJob (setup, index);
        }
        catch (...)
        {
            const auto failure = std::current_exception();
            // Reporting runs on the main thread because it counts failures and prints past the
            // bar.
            mainThread.call ([&] { reportFailure (jobs[index], failure); });
        }
        // The file's share of the bar completes whether it rendered or failed.
        progress->finish (index);
    }
}

void BatchRenderer::renderJob (const PluginSetup& setup, std::size_t index)
{
    auto input = AudioFileReader::open (jobs[index].input);

    PreparedPlugin prepared;
    mainThread.call ([&] { prepare (setup, prepared, input.numChannels(), input.sampleRate()); });

    // The instance goes back to the main thread to be destroyed, however the render ends.
    try
    {
        renderWith (setup, prepared, input, index);
    }
    catch (...)
    {
        release (prepared);
        throw;
    }
    release (prepared);
}

void BatchRenderer::prepare (const PluginSetup& setup, PreparedPlugin& prepared, int numChannels,
                             double sampleRate)
{
    try
    {
        prepared.instance = setup.createInstance();
        prepared.renderer = std::make_unique<OfflineRenderer> (*prepared.instance, numChannels, sampleRate,
                                                               commandLine.blockSize);
        // The tail in frames depends on the file's rate, so it is worked out per instance.
        prepared.tailFrames = PluginSetup::tailFrames (commandLine, *prepared.instance, sampleRate);
    }
    catch (...)
    {
        // A half-built instance is destroyed here on the main thread, not later by the worker.
        prepared = {};
        throw;
    }
}

void BatchRenderer::release (PreparedPlugin& prepared)
{
    mainThread.call (
        [&]
        {
            // The renderer was built on the instance, so it is reset first.
            prepared.renderer.reset();
            prepared.instance.reset();
        });
}

// On this job's thread: the processing, the reading and the writing.
void BatchRenderer::renderWith (const PluginSetup& setup, PreparedPlugin& prepared, AudioFileReader& input,
                                std::size_t index)
{
    const auto& job = jobs[index];
    prepared.renderer->applySettings (setup.changes());

    // For example, 48000 header frames plus a 96000-frame tail expect 144000, and after 72000
    // written the bar shows half; with no header length and no tail it stays 0 and updates are
    // skipped.
    const auto expectedFrames = input.framesInHeader().value_or (0) + prepared.tailFrames;
    PendingOutputFile output (job.output, commandLine.force);
    AudioFileWriter writer (output.descriptor(), job.output, job.format, input.numChannels(),
                            input.sampleRate(), expectedFrames);
    prepared.renderer->render (input, prepared.tailFrames, writer,
                               [&] (long long framesWritten)
                               {
                                   if (expectedFrames > 0)
                                       progress->update (index, static_cast<double> (framesWritten) /
                                                                    static_cast<double> (expectedFrames));
                               });
    writer.finish();
    // Committed only after finish succeeds; a throw from finish leaves the output uncommitted.
    output.commit();

    if (const auto clipped = writer.clippedSamples(); clipped > 0)
    {
        // In batch mode the warning names the file, since several renders report to one terminal.
        const auto what = isBatch ? " samples of " + quoted (job.output) : std::string (" samples");
        mainThread.call (
            [&]
            {
                print ("warning: " + std::to_string (clipped) + what +
                       " went beyond full scale and were clipped (--bits 32f keeps them, a lower --mix or a "
                       "quieter input avoids them)");
            });
    }
}

void BatchRenderer::reportFailure (const RenderJob& job, std::exception_ptr failure)
{
    ++failed;
    if (! isBatch)
    {
        singleFailure = failure;
        return;
    }

    // Named by its input, unless the message names it already.
    auto message = messageOf (failure);
    // Messages that already quote the input are left as they are, so the name never appears twice.
    if (message.find (quoted (job.input)) == std::string::npos)
        message = quoted (job.input) + ": " + message;
    print (message);
}

void BatchRenderer::print (const std::string& line)
{
    // The bar is cleared first so the message does not land on the same line.
    if (progress != nullptr)
        progress->clear();
    std::fprintf (stderr, "tessalumen-render: %s\n", line.c_str());
}

} // namespace render
