#pragma once

#include <juce_core/juce_core.h>

// The parameter IDs are the one vocabulary shared by the engine, the editor,
// the saved state and the host; hosts key automation on them, so they never change.
namespace ParameterIds
{
inline constexpr const char* preDelay = "preDelay";
inline constexpr const char* lowCut = "lowCut";
inline constexpr const char* filterFreq = "filterFreq";
inline constexpr const char* filterGain = "filterGain";
inline constexpr const char* wetDry = "wetDry";
inline constexpr const char* reverbType = "reverbType";
} // namespace ParameterIds

// The reverb types in choice-index order; the editor's selector lists the same names.
inline juce::StringArray reverbTypeNames()
{
    return {"San Francisco", "Basilica", "Catedral", "Compania", "Guapulo", "Sagrario", "Santo Domingo"};
}
