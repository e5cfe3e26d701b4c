#include <gtest/gtest.h>

#include "EmbeddedItems.h"

#include "DecayAnalysis.h"
#include "OctaveBandFilter.h"
#include "RoomAcoustics.h"
#include "RoomCatalogue.h"

#include <cmath>
#include <numbers>

namespace
{
constexpr double sampleRate = 48000.0;

// Mean energy of consecutive 10 ms frames.
std::vector<double> frameEnergies (const std::vector<double>& signal)
{
    constexpr std::size_t frame = 480;
    std::vector<double> energies;
    for (std::size_t start = 0; start + frame <= signal.size(); start += frame)
    {
        double sum = 0.0;
        for (std::size_t i = start; i < start + frame; ++i)
            sum += signal[i] * signal[i];
        energies.push_back (sum / frame);
    }
    return energies;
}

// How far the 50 ms ahead of the final 10 ms fade lie below the loudest 10 ms.
double endBelowPeakDb (const std::vector<double>& signal)
{
    const auto energies = frameEnergies (signal);
    const double peak = *std::max_element (energies.begin(), energies.end());
    double end = 0.0;
    for (std::size_t i = energies.size() - 6; i < energies.size() - 1; ++i)
        end += energies[i] / 5.0;
    return 10.0 * std::log10 (end / peak);
}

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
} // namespace

TEST (ImpulseDecay, EveryResponseFallsSixtyDecibelsBelowItsPeakBeforeItsFileEnds)
{
    for (const auto& wav : embedded::wavItems)
    {
        SCOPED_TRACE (wav.file);
        const std::vector<double> impulse = embedded::decodeWav (wav);
        ASSERT_EQ (impulse.size(), static_cast<std::size_t> (wav.frames));
        EXPECT_LE (endBelowPeakDb (impulse), -60.0) << "broadband";
        for (double centre : iranalysis::octaveBandCentresHz)
            EXPECT_LE (endBelowPeakDb (iranalysis::OctaveBandFilter (centre, sampleRate).process (impulse)),
                       -60.0)
                << centre << " Hz band";
    }
}

TEST (ImpulseDecay, MeasuredT30FollowsTheDesignOfEachRoom)
{
    const auto& rooms = irgen::roomCatalogue();
    ASSERT_EQ (rooms.size(), embedded::wavItems.size());
    for (std::size_t r = 0; r < rooms.size(); ++r)
    {
        SCOPED_TRACE (embedded::wavItems[r].file);
        const auto design = irgen::analyseRoom (rooms[r], irgen::quitoChurchAir);
        const auto measured =
            iranalysis::analyseImpulse (embedded::decodeWav (embedded::wavItems[r]), sampleRate);
        // 125 Hz to 4 kHz: the 8 kHz octave also hears the much shorter decay above it.
        for (std::size_t band = 0; band < 6; ++band)
            EXPECT_NEAR (measured.bands[band].t30, design.eyringTime[band], 0.1 * design.eyringTime[band])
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
