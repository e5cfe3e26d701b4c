#pragma once

#include <AudioBuffer.h>
#include <PluginModule.h>

#include <pluginterfaces/vst/vsttypes.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string_view>

namespace hosttest
{

// The built bundle, loaded once for the whole test binary, as a DAW keeps a
// module loaded while its instances come and go.
std::shared_ptr<vst3host::PluginModule> bundle();

// The host-visible parameter number of a parameter ID: h = 31 h + c over the
// characters, in 32 bits, with the top bit cleared.
Steinberg::Vst::ParamID parameterNumber (std::string_view id);

// The bypass parameter's fixed number, the ASCII bytes "byps".
inline constexpr Steinberg::Vst::ParamID bypassNumber = 0x62797073;

// A deterministic signal with a different tone and noise on each channel.
vst3host::AudioBuffer testSignal (int numChannels, int numSamples, unsigned seed = 1);

// How long the longest room that the bundle embeds sounds, in seconds at its
// file's own rate: from the first to the last sample that is not zero, read
// from the committed 24-bit WAV files (resources/impulse1.wav to impulse7.wav).
double longestSoundingResponseSeconds();

// Polls until the condition holds or the time is up; the plug-in's controller
// learns of changes made during processing on its own message thread.
bool waitUntil (const std::function<bool()>& condition,
                std::chrono::milliseconds timeout = std::chrono::milliseconds (3000));

} // namespace hosttest
