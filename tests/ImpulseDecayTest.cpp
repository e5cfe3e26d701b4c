#include <gtest/gtest.h>

#include "EmbeddedItems.h"

#include "DecayAnalysis.h"
#include "ExpectedDecay.h"
#include "OctaveBandFilter.h"
#include "RoomAcoustics.h"
#include "RoomCatalogue.h"

#include <cmath>
#include <numbers>
#include <string>

namespace
{
constexpr double sampleRate = 48000.0;

// One exponentially decaying cosine at each band centre, all starting in phase
// at t = 0: an analytic response whose every band decays at a known rate.
std::vector<double> decayingCosines (const std::array<double, 7>& reverberationTimes, double seconds)
{
    std::vector<double> signal (static_cast<std::size_t> (seconds * sampleRate), 0.0);
    for (std::size_t band = 0; band < reverberationTimes.size(); ++band)
    {
        const double decayRate = 3.0 * std::log (10.0) / reverberationTimes[band]; // amplitude, per second
        const double omega = 2.0 * std::numbers::pi * iranalysis::octaveBandCentresHz[band];
        for (std::size_t i = 0; i < signal.size(); ++i)
        {
            const double t = static_cast<double> (i) / sampleRate;
            signal[i] += std::exp (-decayRate * t) * std::cos (omega * t);
        }
    }
    return signal;
}

// What the analysis tool measures of each committed response, analysed once.
const std::vector<iranalysis::ImpulseAnalysis>& measuredRooms()
{
    static const std::vector<iranalysis::ImpulseAnalysis> analyses = []
    {
        std::vector<iranalysis::ImpulseAnalysis> result;
        for (const auto& wav : embedded::wavItems)
            result.push_back (iranalysis::analyseImpulse (embedded::decodeWav (wav), sampleRate));
        return result;
    }();
    return analyses;
}

double midT30 (const iranalysis::ImpulseAnalysis& a)
{
    return 0.5 * (a.bands[2].t30 + a.bands[3].t30);
}

// What churches of each kind and volume measure unoccupied at 500 Hz to 1 kHz
// (the sources are in tools/irgen/ROOMS.md), and whether the design couples
// the nave to more reverberant spaces strongly enough for a double slope.
struct RoomTarget
{
    const char* name;
    double shortestT30, longestT30; // seconds, mean of 500 Hz and 1 kHz
    bool doubleSlope;
};

// In the order of the files impulse1 ... impulse7.
const std::array<RoomTarget, 7> roomTargets{{
    {"San Francisco", 3.5, 5.5, false},
    {"Basilica", 5.0, 9.0, false},
    {"Santo Domingo", 2.0, 4.0, false},
    {"Sagrario", 2.0, 3.5, false},
    {"Guapulo", 2.5, 4.5, false},
    {"Compania", 2.5, 4.5, false},
    {"Catedral", 3.5, 6.0, true},
}};
} // namespace

TEST (RoomTargets, EachRoomDecaysLikeAChurchOfItsKind)
{
    const auto& rooms = measuredRooms();
    for (std::size_t r = 0; r < roomTargets.size(); ++r)
    {
        const auto& target = roomTargets[r];
        const auto& b = rooms[r].bands; // 125 Hz ... 8 kHz
        SCOPED_TRACE (target.name);
        EXPECT_EQ (std::string (irgen::roomCatalogue()[r].reverbName), target.name);

        const double mid = midT30 (rooms[r]);
        EXPECT_GE (mid, target.shortestT30);
        EXPECT_LE (mid, target.longestT30);
        EXPECT_GE ((b[0].t30 + b[1].t30) / (b[2].t30 + b[3].t30), 1.05) << "bass ratio";
        EXPECT_LT (b[4].t30, mid) << "2 kHz";
        EXPECT_LT (b[5].t30, b[4].t30) << "4 kHz";

        // The early reflections of each seat move EDT by several per cent
        // either way; a double slope shortens it by more.
        const double earlyToLate = (b[2].edt + b[3].edt) / (b[2].t30 + b[3].t30);
        if (target.doubleSlope)
            EXPECT_LE (earlyToLate, 0.87) << "EDT / T30";
        else
            EXPECT_NEAR (earlyToLate, 0.99, 0.11) << "EDT / T30";

        // A tail dense like noise by the mixing time, with no flutter echo.
        const auto acoustics = irgen::analyseRoom (irgen::roomCatalogue()[r], irgen::quitoChurchAir);
        EXPECT_LE (rooms[r].denseAfterSeconds, acoustics.mixingTime);
        EXPECT_LE (rooms[r].periodicity.value, iranalysis::maxNoiseLikePeriodicity);
    }
}

// Two rooms that decay alike at 1 kHz must at least differ in clarity.
TEST (RoomTargets, NoTwoRoomsSoundAlike)
{
    const auto& rooms = measuredRooms();
    for (std::size_t i = 0; i < rooms.size(); ++i)
        for (std::size_t j = i + 1; j < rooms.size(); ++j)
        {
            const auto& a = rooms[i].bands[3];
            const auto& b = rooms[j].bands[3];
            const bool decayDiffers = std::abs (a.t30 - b.t30) > 0.1 * std::min (a.t30, b.t30);
            const bool clarityDiffers = std::abs (a.c80 - b.c80) > 1.0;
            EXPECT_TRUE (decayDiffers || clarityDiffers)
                << roomTargets[i].name << " and " << roomTargets[j].name << ": T30 " << a.t30 << " / "
                << b.t30 << " s, C80 " << a.c80 << " / " << b.c80 << " dB";
        }
}

// The measured decay is the one designed: the synthesis adds random pulses
// but no decay of its own. Above 4 kHz an octave also hears the slower
// decay of the octave below it.
TEST (ImpulseDecay, MeasuredDecayFollowsTheDesignOfEachRoom)
{
    const auto& rooms = irgen::roomCatalogue();
    ASSERT_EQ (rooms.size(), embedded::wavItems.size());
    for (std::size_t r = 0; r < rooms.size(); ++r)
    {
        SCOPED_TRACE (rooms[r].reverbName);
        const auto acoustics = irgen::analyseRoom (rooms[r], irgen::quitoChurchAir);
        const irgen::ImpulseSynthesiser synthesiser (rooms[r], acoustics);
        const auto expected = irgen::expectedDecayOf (synthesiser);
        EXPECT_EQ (synthesiser.frames(), static_cast<std::size_t> (embedded::wavItems[r].frames));
        for (std::size_t band = 0; band < 6; ++band)
            EXPECT_NEAR (measuredRooms()[r].bands[band].t30, expected.t30[band], 0.1 * expected.t30[band])
                << iranalysis::octaveBandCentresHz[band] << " Hz";
    }
}

TEST (DecayAnalysis, RecoversTheDecayOfEachBandOfAnAnalyticResponse)
{
    const std::array<double, 7> designed{2.0, 1.8, 1.6, 1.4, 1.2, 1.0, 0.8};
    const auto analysis = iranalysis::analyseImpulse (decayingCosines (designed, 3.0), sampleRate);
    ASSERT_EQ (analysis.bands.size(), designed.size());
    EXPECT_EQ (analysis.onset, 0u);

    for (std::size_t band = 0; band < designed.size(); ++band)
    {
        SCOPED_TRACE (analysis.bands[band].centreHz);
        const double t = designed[band];
        EXPECT_NEAR (analysis.bands[band].t30, t, 0.02 * t);
        EXPECT_NEAR (analysis.bands[band].edt, t, 0.02 * t);
        // Energy decays as exp (-6 ln 10 t / T), so early / late = e^(k 0.08) - 1.
        const double k = 6.0 * std::log (10.0) / t;
        EXPECT_NEAR (analysis.bands[band].c80, 10.0 * std::log10 (std::exp (k * 0.08) - 1.0), 0.4);
    }
}

TEST (DecayAnalysis, FindsTheDirectSoundAfterLeadingSilence)
{
    std::vector<double> impulse (4800, 0.0);
    impulse[100] = 0.05; // 26 dB below the peak: not yet the direct sound
    impulse[144] = -1.0;
    impulse[300] = 0.5;
    EXPECT_EQ (iranalysis::findOnset (impulse), 144u);
}
