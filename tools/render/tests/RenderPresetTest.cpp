#include "ToolTestSupport.h"
#include "WavBytes.h"

#include <FactoryPresets.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

using namespace tooltest;

namespace
{
// In the order that FactoryPreset::reverbType counts them.
const std::vector<std::string> reverbTypes{"San Francisco", "Basilica", "Catedral",     "Compania",
                                           "Guapulo",       "Sagrario", "Santo Domingo"};

const FactoryPreset& preset (const std::string& name)
{
    const auto* found = findFactoryPreset (name);
    if (found == nullptr)
        throw std::invalid_argument ("no preset " + name);
    return *found;
}

// The preset's settings, typed out as six options.
std::vector<std::string> optionsOf (const FactoryPreset& p)
{
    return {"--type",     reverbTypes.at (static_cast<std::size_t> (p.reverbType)),
            "--predelay", std::to_string (p.preDelayMs),
            "--lowcut",   std::to_string (p.lowCutHz),
            "--tone",     std::to_string (p.toneHz),
            "--gain",     std::to_string (p.gainDb),
            "--mix",      std::to_string (p.mixPercent)};
}

// The options with one setting's value replaced.
std::vector<std::string> with (std::vector<std::string> options, const std::string& option,
                               const std::string& value)
{
    *(std::find (options.begin(), options.end(), option) + 1) = value;
    return options;
}

class RenderPreset : public ::testing::Test
{
protected:
    RenderPreset()
    {
        writeBytes (folder / "in.wav", encodeWav (floatLayout(), testSignal (2, 2400, 48000.0)));
    }

    // The float samples of a render of in.wav with the options.
    std::vector<std::uint8_t> render (std::vector<std::string> options)
    {
        const auto output = folder / "out.wav";
        options.insert (options.end(),
                        {"--force", "--bits", "32f", "--tail", "0.1", path ("in.wav"), output.string()});
        const auto run = runRender (options);
        EXPECT_EQ (run.exitStatus, 0) << run.standardError;
        return parseWav (readBytes (output)).data;
    }

    std::string path (const std::string& name) const { return (folder / name).string(); }

    TemporaryFolder folder;
};
} // namespace

// Every preset renders, sample for sample, as its six settings typed out do.
TEST_F (RenderPreset, RendersAsItsSixSettings)
{
    for (const auto& p : factoryPresets)
        EXPECT_TRUE (render ({"--preset", p.name}) == render (optionsOf (p))) << p.name;
}

// The preset's settings go in where --preset stands: a setting after it
// changes the preset's, one before it gives way to the preset's.
TEST_F (RenderPreset, SettingsAfterItWinAndSettingsBeforeItGiveWay)
{
    const auto& solo = preset ("Solo Voice");
    const auto& organ = preset ("Organ");
    const auto& piano = preset ("Piano");

    const struct
    {
        std::vector<std::string> options;
        std::vector<std::string> typedOut;
    } cases[] = {
        {{"--preset", "solo-voice", "--mix", "60"}, with (optionsOf (solo), "--mix", "60")},
        {{"--preset", "SOLO VOICE", "--type", "Catedral"}, with (optionsOf (solo), "--type", "Catedral")},
        {{"--mix", "60", "--preset", "Solo Voice"}, optionsOf (solo)},
        {{"--type", "Catedral", "--lowcut", "250", "--preset", "solovoice"}, optionsOf (solo)},
        {{"--preset", "Organ", "--preset", "Piano"}, optionsOf (piano)},
        {{"--preset", "Organ", "--gain", "3", "--preset", "Piano", "--tone", "3000"},
         with (optionsOf (piano), "--tone", "3000")},
    };

    for (const auto& c : cases)
        EXPECT_TRUE (render (c.options) == render (c.typedOut)) << ::testing::PrintToString (c.options);

    // Not vacuous: the settings involved do change the sound.
    EXPECT_FALSE (render (optionsOf (solo)) == render (with (optionsOf (solo), "--mix", "60")));
    EXPECT_FALSE (render (optionsOf (organ)) == render (optionsOf (piano)));
}

// --list-presets needs no files: one line per preset, its name, then what it
// is for in a column of its own.
TEST (RenderPresetList, ListsEveryPresetWithItsPurposeInAColumn)
{
    const auto run = runRender ({"--list-presets"});
    EXPECT_EQ (run.exitStatus, 0);
    EXPECT_EQ (run.standardError, "");

    std::vector<std::string> lines;
    std::istringstream text (run.standardOutput);
    for (std::string line; std::getline (text, line);)
        lines.push_back (line);
    ASSERT_EQ (lines.size(), factoryPresets.size()) << run.standardOutput;

    const auto column = lines.front().find (factoryPresets.front().purpose);
    for (std::size_t i = 0; i < lines.size(); ++i)
    {
        const std::string name = factoryPresets[i].name;
        EXPECT_EQ (lines[i].substr (0, name.size()), name);
        EXPECT_GT (column, name.size());
        EXPECT_EQ (lines[i].find_first_not_of (' ', name.size()), column) << lines[i];
        EXPECT_EQ (lines[i].substr (std::min (column, lines[i].size())), factoryPresets[i].purpose);
    }
}
