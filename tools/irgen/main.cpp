// tessalumen-irgen: synthesises the seven church impulse responses.
//
//   tessalumen-irgen <output-directory>   writes impulse1.wav ... impulse7.wav
//   tessalumen-irgen --describe           prints the rooms' design values as Markdown

#include "BroadcastWaveFile.h"
#include "ImpulseSynthesiser.h"
#include "RoomAcoustics.h"
#include "RoomCatalogue.h"
#include "RoomReport.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{
constexpr const char* generatorName = "tessalumen-irgen";

bool writeFile (const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream stream (path, std::ios::binary | std::ios::trunc);
    stream.write (reinterpret_cast<const char*> (bytes.data()), static_cast<std::streamsize> (bytes.size()));
    return static_cast<bool> (stream);
}
} // namespace

int main (int argc, char** argv)
{
    const auto& rooms = irgen::roomCatalogue();
    const std::string argument = argc == 2 ? argv[1] : "";
    if (argument.empty() || argument == "--help")
    {
        std::fprintf (stderr, "usage: %s <output-directory> | --describe\n", generatorName);
        return 2;
    }
    if (argument == "--describe")
    {
        std::fputs (irgen::describeRoomsAsMarkdown (rooms, irgen::quitoChurchAir).c_str(), stdout);
        return 0;
    }

    std::error_code ignored;
    std::filesystem::create_directories (argument, ignored);
    for (const auto& room : rooms)
    {
        const irgen::RoomAcoustics acoustics = irgen::analyseRoom (room, irgen::quitoChurchAir);
        const irgen::ImpulseSynthesiser synthesiser (room, acoustics);
        const auto bytes =
            irgen::encodeBroadcastWave (synthesiser.render(), {generatorName, room.originationDate,
                                                               room.originationTime, room.timeReference});
        const std::string path = argument + "/" + room.itemName + ".wav";
        if (! writeFile (path, bytes))
        {
            std::fprintf (stderr, "%s: cannot write %s\n", generatorName, path.c_str());
            return 1;
        }
        std::printf ("%s  %-14s %7zu frames  %7zu bytes\n", path.c_str(), room.reverbName,
                     synthesiser.frames(), bytes.size());
    }
    return 0;
}
