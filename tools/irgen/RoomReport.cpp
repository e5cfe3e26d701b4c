#include "RoomReport.h"

#include "ImpulseSynthesiser.h"
#include "RoomAcoustics.h"

#include <cstdarg>
#include <cstdio>

namespace irgen
{
namespace
{
class MarkdownWriter
{
public:
    void line (const char* format, ...) __attribute__ ((format (printf, 2, 3)))
    {
        char buffer[1024];
        va_list args;
        va_start (args, format);
        std::vsnprintf (buffer, sizeof (buffer), format, args);
        va_end (args);
        text += buffer;
        text += '\n';
    }

    void blank() { text += '\n'; }

    void bandHeader (const char* firstColumn)
    {
        std::string header = std::string ("| ") + firstColumn + " |";
        std::string rule = "|---|";
        for (double centre : bandCentresHz)
        {
            char cell[32];
            std::snprintf (cell, sizeof (cell), centre < 1000.0 ? " %.0f Hz |" : " %.0f kHz |",
                           centre < 1000.0 ? centre : centre / 1000.0);
            header += cell;
            rule += "---:|";
        }
        text += header + '\n' + rule + '\n';
    }

    void bandRow (const std::string& label, const BandValues& values, const char* format)
    {
        std::string row = "| " + label + " |";
        for (double value : values)
        {
            char cell[32];
            std::snprintf (cell, sizeof (cell), format, value);
            row.append (" ").append (cell).append (" |");
        }
        text += row + '\n';
    }

    std::string text;
};

std::string describeFinish (const SurfaceFinish& finish)
{
    std::string result;
    for (const auto& share : finish)
    {
        char part[128];
        std::snprintf (part, sizeof (part), "%s%.0f %% %s", result.empty() ? "" : ", ",
                       share.fraction * 100.0, share.material->name);
        result += part;
    }
    return result;
}

void describeRoom (MarkdownWriter& md, const RoomDesign& room, const AirConditions& air)
{
    const RoomAcoustics acoustics = analyseRoom (room, air);
    const ImpulseSynthesiser synthesiser (room, acoustics);

    md.line ("### %s: \"%s\"", room.itemName, room.reverbName);
    md.blank();
    md.line ("%s.", room.character);
    md.blank();
    md.line ("- Nave modelled as a shoebox of %.1f x %.1f x %.1f m: volume %.0f m^3, surface %.0f m^2, "
             "mean free path %.1f m.",
             room.length, room.width, room.height, acoustics.volume, acoustics.surfaceArea,
             acoustics.meanFreePath);
    md.line (
        "- Source (altar) at (%.1f, %.1f, %.1f) m, listener (nave) at (%.1f, %.1f, %.1f) m: %.1f m apart.",
        room.source.x, room.source.y, room.source.z, room.listener.x, room.listener.y, room.listener.z,
        acoustics.sourceListenerDistance);
    md.line ("- First reflection (floor) %.1f ms after the direct sound, first wall or ceiling reflection "
             "%.1f ms; "
             "mixing time sqrt(V) = %.0f ms; echo density at the mixing time %.0f reflections/s (specular).",
             1000.0 * synthesiser.firstReflectionDelay(), 1000.0 * synthesiser.firstWallReflectionDelay(),
             1000.0 * acoustics.mixingTime, acoustics.echoDensity (acoustics.mixingTime));
    md.line ("- Scattering coefficient %.2f; file length %d frames (%.3f s).", room.scattering, room.frames,
             room.frames / ImpulseSynthesiser::sampleRate);
    md.blank();

    md.bandHeader ("Surface (area)");
    const double endArea = room.width * room.height;
    const double sideArea = room.length * room.height;
    const double planArea = room.length * room.width;
    auto surfaceRow = [&] (const char* name, double area, const SurfaceFinish& finish)
    {
        char label[512];
        std::snprintf (label, sizeof (label), "%s, %.0f m^2: %s", name, area,
                       describeFinish (finish).c_str());
        BandValues alpha{};
        for (std::size_t band = 0; band < numBands; ++band)
            alpha[band] = absorptionOf (finish, band);
        md.bandRow (label, alpha, "%.3f");
    };
    surfaceRow ("End walls", 2.0 * endArea, room.endWalls);
    surfaceRow ("Side walls", 2.0 * sideArea, room.sideWalls);
    surfaceRow ("Floor", planArea, room.floor);
    surfaceRow ("Ceiling", planArea, room.ceiling);
    md.bandRow ("**Mean absorption**", acoustics.meanAbsorption, "%.3f");
    md.bandRow ("Sabine RT60 (s)", acoustics.sabineTime, "%.2f");
    md.bandRow ("**Eyring RT60 (s)**", acoustics.eyringTime, "**%.2f**");
    md.blank();
}
} // namespace

std::string describeRoomsAsMarkdown (const std::vector<RoomDesign>& rooms, const AirConditions& air)
{
    MarkdownWriter md;
    md.line ("## Air");
    md.blank();
    md.line (
        "%.0f degrees C, %.0f %% relative humidity, %.0f kPa (Quito, about 2850 m): speed of sound %.1f m/s. "
        "Attenuation after ISO 9613-1:",
        air.temperatureCelsius, air.relativeHumidityPercent, air.pressureKilopascals, speedOfSound (air));
    md.blank();
    md.bandHeader ("Air");
    BandValues decibelsPerKilometre{};
    BandValues energyConstant{};
    for (std::size_t band = 0; band < numBands; ++band)
    {
        decibelsPerKilometre[band] = 1000.0 * airAttenuationDecibelsPerMetre (bandCentresHz[band], air);
        energyConstant[band] = 1000.0 * airEnergyAttenuationPerMetre (bandCentresHz[band], air);
    }
    md.bandRow ("dB/km", decibelsPerKilometre, "%.1f");
    md.bandRow ("m (1/km)", energyConstant, "%.2f");
    md.blank();

    md.line ("## Summary");
    md.blank();
    md.line ("| Item | Reverb type | L x W x H (m) | V (m^3) | Distance (m) | Floor / wall reflection (ms) | "
             "Mixing time (ms) "
             "| RT60 125 Hz | 500 Hz | 1 kHz | 4 kHz | 8 kHz | Bass ratio | Treble ratio | Length (s) |");
    md.line ("|---|---|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|");
    for (const auto& room : rooms)
    {
        const RoomAcoustics acoustics = analyseRoom (room, air);
        const ImpulseSynthesiser synthesiser (room, acoustics);
        const auto& t = acoustics.eyringTime;
        md.line ("| %s | %s | %.0f x %.0f x %.0f | %.0f | %.1f | %.1f / %.1f | %.0f | %.2f | %.2f | %.2f | "
                 "%.2f | %.2f "
                 "| %.2f | %.2f | %.3f |",
                 room.itemName, room.reverbName, room.length, room.width, room.height, acoustics.volume,
                 acoustics.sourceListenerDistance, 1000.0 * synthesiser.firstReflectionDelay(),
                 1000.0 * synthesiser.firstWallReflectionDelay(), 1000.0 * acoustics.mixingTime, t[0], t[2],
                 t[3], t[5], t[6], (t[0] + t[1]) / (t[2] + t[3]), (t[4] + t[5]) / (t[2] + t[3]),
                 room.frames / ImpulseSynthesiser::sampleRate);
    }
    md.blank();

    md.line ("Bass ratio (RT 125 + 250 Hz) / (RT 500 Hz + 1 kHz): the higher, the warmer or darker the room, "
             "the lower, "
             "the brighter. Treble ratio (RT 2 + 4 kHz) / (RT 500 Hz + 1 kHz): the brilliance of the tail.");
    md.blank();
    md.line ("## Rooms");
    md.blank();
    for (const auto& room : rooms)
        describeRoom (md, room, air);
    return md.text;
}
} // namespace irgen
