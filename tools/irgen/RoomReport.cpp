/*
 * Renders the air conditions and every room's design and predicted acoustics as one Markdown
 * string. A local writer collects lines and builds octave-band tables, whose header and rows take
 * one column per octave centre. Small helpers turn surface finishes and nave faces into text. The
 * public entry writes the air table, then one summary row per room, then a full section per room.
 * The summary and each section both run the room analysis, the synthesiser construction and the
 * expected-decay calculation, so every room is analysed twice.
 */
#include "RoomReport.h"

#include "ExpectedDecay.h"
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
    // The format attribute lets the compiler check arguments as it would for printf; position 2 is
    // the format because the implicit this counts as 1. A formatted line longer than 1023
    // characters is cut to fit the buffer, and the newline is still appended.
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

    // Centres under 1000 Hz print as whole hertz and the rest as whole kilohertz, so 500 becomes
    // "500 Hz" and 2000 becomes "2 kHz". The rule row right-aligns each band column with ---:.
    void bandHeader (const char* firstColumn)
    {
        std::string header = std::string ("| ") + firstColumn + " |";
        std::string rule = "|---|";
        for (double centre : octaveCentresHz)
        {
            char cell[32];
            std::snprintf (cell, sizeof (cell), centre < 1000.0 ? " %.0f Hz |" : " %.0f kHz |",
                           centre < 1000.0 ? centre : centre / 1000.0);
            header += cell;
            rule += "---:|";
        }
        text += header + '\n' + rule + '\n';
    }

    // The format must consume exactly one double. Cells follow the order of values, so they line
    // up with bandHeader only when values holds one entry per octave centre.
    void bandRow (const std::string& label, const OctaveValues& values, const char* format)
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

// The ceiling case breaks out to the final return, which also covers any value outside the
// enumerators, so every path returns a name.
const char* faceName (Face face)
{
    switch (face)
    {
        case Face::altarWall:
            return "altar wall";
        case Face::entranceWall:
            return "entrance wall";
        case Face::leftWall:
            return "left wall";
        case Face::rightWall:
            return "right wall";
        case Face::floor:
            return "floor";
        case Face::ceiling:
            break;
    }
    return "ceiling";
}

// room.spaces and acoustics.spaces are read by the same index, so the analysis must hold an entry
// for every design space in the same order. The three RT60 figures take octaves 0, 3 and 5, mapped
// to synthesis bands by centreBandOf, which the header labels 125 Hz, 1 kHz and 4 kHz.
void describeSpaces (MarkdownWriter& md, const RoomDesign& room, const RoomAcoustics& acoustics)
{
    md.line ("| Space | Volume (m^3) | Opens into | Open area (m^2) | Depth (m) | Own surfaces | "
             "RT60 closed, 125 Hz / 1 kHz / 4 kHz (s) |");
    md.line ("|---|---:|---|---:|---:|---|---|");
    for (std::size_t s = 0; s < room.spaces.size(); ++s)
    {
        const auto& space = room.spaces[s];
        const auto& a = acoustics.spaces[s];
        std::string surfaces;
        for (const auto& surface : space.surfaces)
        {
            char part[512];
            // Surfaces are separated by semicolons because their finishes already use commas,
            // which keeps both levels readable in one cell.
            std::snprintf (part, sizeof (part), "%s%s %.0f m^2 (%s)", surfaces.empty() ? "" : "; ",
                           surface.name, surface.area, describeFinish (surface.finish).c_str());
            surfaces += part;
        }
        // A negative parent means the space opens straight into the nave through the named face.
        // Otherwise parent is an index into room.spaces and must be in range.
        const std::string parent =
            space.parent < 0 ? std::string ("nave, ") + faceName (space.opening.face)
                             : std::string (room.spaces[static_cast<std::size_t> (space.parent)].name);
        md.line ("| %s | %.0f | %s | %.0f | %.1f | %s | %.2f / %.2f / %.2f |", space.name, space.volume,
                 parent.c_str(), a.openingArea, space.depth, surfaces.c_str(), a.closedTime[centreBandOf (0)],
                 a.closedTime[centreBandOf (3)], a.closedTime[centreBandOf (5)]);
    }
    md.blank();
}

// Analyses the room under the given air, builds the synthesiser and derives its expected decay. It
// then writes a heading, a bullet list of geometry and timing, a table of nave faces, the
// coupled-space table and a decay table.
void describeRoom (MarkdownWriter& md, const RoomDesign& room, const AirConditions& air)
{
    const RoomAcoustics acoustics = analyseRoom (room, air);
    const ImpulseSynthesiser synthesiser (room, acoustics);
    const ExpectedDecay expected = expectedDecayOf (synthesiser);

    md.line ("#### %s: \"%s\"", room.itemName, room.reverbName);
    md.blank();
    md.line ("%s. %s.", room.building, room.character);
    md.blank();
    md.line ("- Nave %.1f x %.1f x %.1f m: volume %.0f m^3, surface %.0f m^2, mean free path %.1f m; "
             "with the coupled spaces %.0f m^3.",
             room.length, room.width, room.height, acoustics.naveVolume, acoustics.naveSurfaceArea,
             acoustics.meanFreePath, acoustics.totalVolume);
    md.line (
        "- Source (altar) at (%.1f, %.1f, %.1f) m, listener (nave) at (%.1f, %.1f, %.1f) m: %.1f m apart.",
        room.source.x, room.source.y, room.source.z, room.listener.x, room.listener.y, room.listener.z,
        acoustics.sourceListenerDistance);
    // The dense start is the mixing time scaled by denseShareOfMixingTime. All times are held in
    // seconds and printed in milliseconds.
    md.line ("- First reflection %.1f ms after the direct sound, first off a wall or the ceiling "
             "%.1f ms; mixing time sqrt(V) = %.0f ms, a diffuse pulse in every sample from %.0f ms.",
             1000.0 * synthesiser.firstReflectionDelay(), 1000.0 * synthesiser.firstWallReflectionDelay(),
             1000.0 * acoustics.mixingTime,
             1000.0 * ImpulseSynthesiser::denseShareOfMixingTime * acoustics.mixingTime);
    std::string objects;
    for (const auto& object : room.furnishings)
    {
        char part[256];
        // Only the first material of each furnishing's finish is named, so a finish with several
        // shares shows just one. front() requires every furnishing to have a non-empty finish.
        std::snprintf (part, sizeof (part), "%s%s %.0f m^2", objects.empty() ? "" : ", ",
                       object.finish.front().material->name, object.area);
        objects += part;
    }
    md.line ("- Standing in the nave: %s.", objects.c_str());
    md.line ("- Mean scattering coefficient of the nave %.2f; file length %zu frames (%.3f s).",
             acoustics.meanScattering, synthesiser.frames(),
             static_cast<double> (synthesiser.frames()) / ImpulseSynthesiser::sampleRate);
    md.blank();

    md.bandHeader ("Nave surface (area, open share)");
    // Faces are walked by their enum index. The right wall is skipped and the left wall's row
    // stands for both side walls, because the design has one sideWalls finish; its area and open
    // share are the left wall's figures.
    for (std::size_t face = 0; face < numFaces; ++face)
    {
        if (face == static_cast<std::size_t> (Face::rightWall))
            continue; // the same finish as the left wall
        const auto f = static_cast<Face> (face);
        char label[512];
        std::snprintf (label, sizeof (label), "%s, %.0f m^2, %.0f %% open, scattering %.2f: %s",
                       face == static_cast<std::size_t> (Face::leftWall) ? "side walls (each)" : faceName (f),
                       acoustics.faceArea[face], 100.0 * acoustics.faceOpenShare[face],
                       acoustics.faceScattering[face],
                       describeFinish (face == static_cast<std::size_t> (Face::leftWall) ? room.sideWalls
                                       : f == Face::altarWall                            ? room.altarWall
                                       : f == Face::entranceWall                         ? room.entranceWall
                                       : f == Face::floor                                ? room.floor
                                                                                         : room.ceiling)
                           .c_str());
        // Face absorption is held per synthesis band and reduced to the octave centres, so the row
        // matches the header.
        md.bandRow (label, atOctaveCentres (acoustics.faceAbsorption[face]), "%.3f");
    }
    md.blank();
    describeSpaces (md, room, acoustics);

    md.bandHeader ("Decay");
    md.bandRow ("Nave alone, openings absorbing, RT60 (s)", atOctaveCentres (acoustics.naveOpenTime), "%.2f");
    // The slowest coupled decay is read per synthesis band and then reduced to octaves like the
    // other rows.
    BandValues slowest{};
    for (std::size_t band = 0; band < numBands; ++band)
        slowest[band] = synthesiser.decay().slowestDecayTime (band);
    md.bandRow ("Slowest coupled mode, RT60 (s)", atOctaveCentres (slowest), "%.2f");
    // The expected values are already per octave and go to bandRow as they are.
    md.bandRow ("**Expected T30 (s)**", expected.t30, "**%.2f**");
    md.bandRow ("Expected EDT (s)", expected.edt, "%.2f");
    md.bandRow ("Expected C80 (dB)", expected.c80, "%.1f");
    md.blank();
}
} // namespace

// Adds an air table at the octave centres and a one-row-per-room summary ahead of the per-room
// sections. Rooms are reported in the order given.
std::string describeRoomsAsMarkdown (const std::vector<RoomDesign>& rooms, const AirConditions& air)
{
    MarkdownWriter md;
    md.line ("## Designs");
    md.blank();
    md.line ("From `tessalumen-irgen --describe`: the air, a summary, and per room the nave, its faces, the "
             "coupled spaces and the decay the model expects.");
    md.blank();
    md.line ("### Air");
    md.blank();
    md.line (
        "%.0f degrees C, %.0f %% relative humidity, %.0f kPa (Quito, about 2850 m): speed of sound %.1f m/s. "
        "Attenuation after ISO 9613-1:",
        air.temperatureCelsius, air.relativeHumidityPercent, air.pressureKilopascals, speedOfSound (air));
    md.blank();
    md.bandHeader ("Air");
    OctaveValues decibelsPerKilometre{};
    OctaveValues energyConstant{};
    // Both attenuations come per metre and are multiplied by 1000 for the per-kilometre rows.
    for (std::size_t octave = 0; octave < numOctaves; ++octave)
    {
        decibelsPerKilometre[octave] = 1000.0 * airAttenuationDecibelsPerMetre (octaveCentresHz[octave], air);
        energyConstant[octave] = 1000.0 * airEnergyAttenuationPerMetre (octaveCentresHz[octave], air);
    }
    md.bandRow ("dB/km", decibelsPerKilometre, "%.1f");
    md.bandRow ("m (1/km)", energyConstant, "%.2f");
    md.blank();

    md.line ("### Summary");
    md.blank();
    md.line (
        "| Item | Reverb type | Nave L x W x H (m) | V nave / total (m^3) | Distance (m) | "
        "Floor / wall reflection (ms) | Mixing time (ms) | T30 125 Hz | 500 Hz | 1 kHz | 4 kHz | 8 kHz | "
        "EDT / T30 1 kHz | Bass ratio | Length (s) |");
    md.line ("|---|---|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|");
    for (const auto& room : rooms)
    {
        const RoomAcoustics acoustics = analyseRoom (room, air);
        const ImpulseSynthesiser synthesiser (room, acoustics);
        const auto expected = expectedDecayOf (synthesiser);
        const auto& t = expected.t30;
        // The T30 columns take octaves 0, 2, 3, 5 and 6 to match the header's 125 Hz, 500 Hz, 1
        // kHz, 4 kHz and 8 kHz. The bass ratio divides the two lowest octaves by octaves 2 and 3:
        // T30 of 2.4, 2.2, 2.0 and 1.8 s gives 4.6 / 3.8 = 1.21. Length is frames divided by the
        // sample rate.
        md.line (
            "| %s | %s | %.0f x %.0f x %.0f | %.0f / %.0f | %.1f | %.1f / %.1f | %.0f | %.2f | %.2f | %.2f | "
            "%.2f | %.2f | %.2f | %.2f | %.3f |",
            room.itemName, room.reverbName, room.length, room.width, room.height, acoustics.naveVolume,
            acoustics.totalVolume, acoustics.sourceListenerDistance,
            1000.0 * synthesiser.firstReflectionDelay(), 1000.0 * synthesiser.firstWallReflectionDelay(),
            1000.0 * acoustics.mixingTime, t[0], t[2], t[3], t[5], t[6], expected.edt[3] / t[3],
            (t[0] + t[1]) / (t[2] + t[3]),
            static_cast<double> (synthesiser.frames()) / ImpulseSynthesiser::sampleRate);
    }
    md.blank();

    md.line ("Expected values: T30, EDT and C80 of the expected energy of the response (no random pulses), "
             "which the measured tables check. Bass ratio (T30 125 + 250 Hz) / (T30 500 Hz + 1 kHz): "
             "the higher, the warmer the room.");
    md.blank();
    md.line ("### Rooms");
    md.blank();
    for (const auto& room : rooms)
        describeRoom (md, room, air);
    return md.text;
}
} // namespace irgen
