// tessalumen-irgen: synthesises the seven church impulse responses.
//
//   tessalumen-irgen <output-directory>   writes impulse1.wav ... impulse7.wav
//   tessalumen-irgen --describe           prints the rooms' design values as Markdown

#include "BroadcastWaveFile.h"
#include "DesignCheck.h"
#include "ImpulseSynthesiser.h"
#include "RoomAcoustics.h"
#include "RoomCatalogue.h"
#include "RoomReport.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace
{
constexpr const char* generatorName = "tessalumen-irgen";

// Truncates the file and returns the stream state after the write, which is false when the file
// could not be opened or written.
bool writeFile (const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream stream (path, std::ios::binary | std::ios::trunc);
    stream.write (reinterpret_cast<const char*> (bytes.data()), static_cast<std::streamsize> (bytes.size()));
    return static_cast<bool> (stream);
}

// Analyses the room under the shared air conditions, then renders and encodes it with the room's
// metadata. It writes folder/itemName.wav and prints the path, reverb name, frame count and byte
// count.
bool generate (const irgen::RoomDesign& room, const std::string& folder)
{
    const irgen::RoomAcoustics acoustics = irgen::analyseRoom (room, irgen::quitoChurchAir);
    const irgen::ImpulseSynthesiser synthesiser (room, acoustics);
    const auto bytes =
        irgen::encodeBroadcastWave (synthesiser.render(), {generatorName, room.originationDate,
                                                           room.originationTime, room.timeReference});
    const std::string path = folder + "/" + room.itemName + ".wav";
    if (! writeFile (path, bytes))
    {
        std::fprintf (stderr, "%s: cannot write %s\n", generatorName, path.c_str());
        return false;
    }
    std::printf ("%s  %-14s %7zu frames  %7zu bytes\n", path.c_str(), room.reverbName, synthesiser.frames(),
                 bytes.size());
    return true;
}
} // namespace

int main (int argc, char** argv)
{
    const auto& rooms = irgen::roomCatalogue();
    // Exactly one argument is accepted. Any other count gives an empty string, which leads to the
    // usage message and exit status 2.
    const std::string argument = argc == 2 ? argv[1] : "";
    if (argument.empty() || argument == "--help")
    {
        std::fprintf (stderr, "usage: %s <output-directory> | --describe\n", generatorName);
        return 2;
    }
    // Every design is checked before anything is written or described, and the first problem found
    // ends the run with status 1.
    for (const auto& room : rooms)
        if (const auto problem = irgen::designProblem (room); ! problem.empty())
        {
            std::fprintf (stderr, "%s: %s\n", generatorName, problem.c_str());
            return 1;
        }

    // Only std::runtime_error is caught here and turned into a message with status 1; other
    // exceptions leave main.
    try
    {
        if (argument == "--describe")
        {
            std::fputs (irgen::describeRoomsAsMarkdown (rooms, irgen::quitoChurchAir).c_str(), stdout);
            return 0;
        }
        std::error_code ignored;
        // A failure to create the directory is ignored here and surfaces as the first write
        // failing.
        std::filesystem::create_directories (argument, ignored);
        // Stops at the first file that cannot be written; files already written stay in place.
        for (const auto& room : rooms)
            if (! generate (room, argument))
                return 1;
    }
    catch (const std::runtime_error& error)
    {
        std::fprintf (stderr, "%s: %s\n", generatorName, error.what());
        return 1;
    }
    return 0;
}
