#pragma once

#include "ParameterIds.h"
#include "PluginProcessor.h"

#include <memory>

// The processor as every benchmark plays it: 48 kHz stereo, half wet.
namespace bench
{
constexpr double sampleRate = 48000.0;
constexpr int basilica = 1; // the longest response

inline void setParameter (TessalumenAudioProcessor& p, const char* id, float plain)
{
    auto* param = p.getParameterState().getParameter (id);
    param->setValueNotifyingHost (param->convertTo0to1 (plain));
}

inline std::unique_ptr<TessalumenAudioProcessor> preparedProcessor (int reverbType, int blockSize)
{
    auto p = std::make_unique<TessalumenAudioProcessor>();
    p->prepareToPlay (sampleRate, blockSize);
    setParameter (*p, ParameterIds::reverbType, (float) reverbType);
    setParameter (*p, ParameterIds::wetDry, 50.0f);
    return p;
}
} // namespace bench
