/*
 * Turns the command line into render jobs and checks them before any file is touched. jobsOf
 * builds the jobs, into the --out-dir folder or to the single output. planRenderJobs then asks
 * ReadFiles whether an output or the --save-state file is an input or the --state file. ReadFiles
 * maps the identity of each of those read files to a description. Destinations are compared by a
 * normalized path string, so no two jobs share a file, and neither do a job and the saved state.
 */
#include "RenderJobs.h"

#include "FileIdentity.h"
#include "QuotedPath.h"
#include "RenderError.h"

#include <map>
#include <string>

namespace render
{

namespace
{
// The files the run reads, by identity, with what each is for the messages.
class ReadFiles
{
public:
    explicit ReadFiles (const CommandLine& commandLine)
    {
        for (const auto& input : commandLine.inputs)
            add (input, "the input ");
        if (commandLine.state)
            add (*commandLine.state, "the --state file ");
    }

    // Throws when writing `output` would replace one of them; `what` names the written file.
    void refuseOverwriting (const std::filesystem::path& output, const std::string& what) const
    {
        // When no identity can be had for the output, it is let through without a refusal.
        const auto identity = FileIdentity::of (output);
        if (! identity)
            return;
        if (const auto found = files.find (*identity); found != files.end())
            throw usageError (what + quoted (output) + " is the same file as " + found->second +
                              ": write to another file (--force never overwrites what is read)");
    }

private:
    void add (const std::filesystem::path& path, const std::string& role)
    {
        // Read files without an identity are not recorded. For a repeated identity, emplace keeps
        // the first role.
        if (const auto identity = FileIdentity::of (path))
            files.emplace (*identity, role + quoted (path));
    }

    std::map<FileIdentity, std::string> files;
};

// One key for every spelling of a path ("out.wav", "./out.wav", "dir/../out.wav").
std::string destinationKey (const std::filesystem::path& path)
{
    std::error_code error;
    // weakly_canonical resolves the part of the path that exists, so an output not yet created
    // still gets a key. On an error the key falls back to a purely lexical normal form.
    const auto canonical = std::filesystem::weakly_canonical (std::filesystem::absolute (path), error);
    return (error ? std::filesystem::absolute (path).lexically_normal() : canonical).string();
}

void checkOutputFolder (const std::filesystem::path& folder)
{
    std::error_code error;
    const auto status = std::filesystem::status (folder, error);
    // status with an error_code does not throw. A failed lookup yields a status for which exists
    // is false, which is reported as no such folder.
    if (! std::filesystem::exists (status))
        throw RenderError ("cannot write into " + quoted (folder) + ": no such folder");
    if (! std::filesystem::is_directory (status))
        throw RenderError ("cannot write into " + quoted (folder) + ": it is not a folder");
}

std::vector<RenderJob> jobsOf (const CommandLine& commandLine)
{
    std::vector<RenderJob> jobs;
    if (commandLine.outputFolder)
    {
        checkOutputFolder (*commandLine.outputFolder);
        for (const auto& input : commandLine.inputs)
        {
            // Only the stem is kept, so "a.aiff" and "a.wav" both map to DIR/a.wav, which
            // planRenderJobs then refuses as a clash.
            const auto output = *commandLine.outputFolder / (input.stem().string() + ".wav");
            jobs.push_back ({input, output, outputFormatFor (output, commandLine.outputEncoding)});
        }
    }
    else if (commandLine.output)
    {
        // Without --out-dir, only the first input gets a job. With neither option the list is
        // empty.
        jobs.push_back ({commandLine.inputs.front(), *commandLine.output,
                         outputFormatFor (*commandLine.output, commandLine.outputEncoding)});
    }
    return jobs;
}
} // namespace

std::vector<RenderJob> planRenderJobs (const CommandLine& commandLine)
{
    auto jobs = jobsOf (commandLine);
    const ReadFiles readFiles (commandLine);

    std::map<std::string, const RenderJob*> destinations;
    for (const auto& job : jobs)
    {
        readFiles.refuseOverwriting (job.output, "the output ");

        // The stored pointer stays valid because jobs is not resized after this point.
        const auto [earlier, isNew] = destinations.emplace (destinationKey (job.output), &job);
        if (! isNew)
            throw usageError (quoted (earlier->second->input) + " and " + quoted (job.input) +
                              " would both be rendered to " + quoted (job.output) +
                              ": render them into different folders");
    }

    if (commandLine.saveState)
    {
        readFiles.refuseOverwriting (*commandLine.saveState, "the --save-state file ");
        if (destinations.contains (destinationKey (*commandLine.saveState)))
            throw usageError ("the output and the --save-state file must differ");
    }

    return jobs;
}

} // namespace render
