#pragma once

#include "GlidingBiquad.h"
#include "HighPassBiquad.h"
#include "HighShelfBiquad.h"
#include "ImpulseResponseBank.h"
#include "PreDelay.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

class TessalumenAudioProcessor : public juce::AudioProcessor
{
public:
    // How long the chain's input takes to fade in when the host's bypass ends.
    static constexpr double inputFadeSeconds = 0.03;

    TessalumenAudioProcessor();
    ~TessalumenAudioProcessor() override;

    const juce::String getName() const override;

    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    void releaseResources() override;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    void processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlock;
    using juce::AudioProcessor::processBlockBypassed;

    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool isMidiEffect() const override;

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;

    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    juce::AudioProcessorValueTreeState& getParameterState() noexcept { return apvts; }

    // Asleep, the effect convolves nothing and plays exact silence: its input
    // has been silent for longer than everything it holds, which is all
    // silence, and its settings have not moved since. The first sample that
    // is not silent, a change of setting or the host's bypass wakes it in the
    // same block, and its output is to the bit what it would have been awake.
    bool isAsleep() const noexcept { return asleep; }
    // On by default; off keeps the whole chain running on silence.
    void setSleepsWhenSilent (bool shouldSleep) noexcept;

private:
    void render (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi, bool bypassed);
    using LinearRamp = juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>;

    void processChunk (juce::AudioBuffer<float>& chunk);
    bool holdsOnlySilence() const noexcept;
    std::array<float, 6> currentSettings() const noexcept;
    bool sleepsThrough (juce::AudioBuffer<float>& buffer, bool bypassed) noexcept;
    void blendWithDry (juce::AudioBuffer<float>& chunk, LinearRamp& gain) noexcept;
    void forgetHeardAudio();

    juce::AudioProcessorValueTreeState apvts;
    juce::AudioBuffer<float> dryBuffer;
    PreDelay preDelayUnit;
    HighPassBiquad inputHighPass;
    ImpulseResponseBank impulseResponseBank;
    HighPassBiquad lowCutFilter;
    HighShelfBiquad highShelfFilter;
    GlidingBiquad<HighPassBiquad> lowCutGlide{lowCutFilter};
    GlidingBiquad<HighShelfBiquad> shelfGlide{highShelfFilter};
    LinearRamp wetMix;
    // 1 while the effect is heard, 0 while the host bypasses it.
    LinearRamp processedShare;
    // Out of the bypass the chain hears its input fade in, as a room does
    // when it takes over, instead of starting abruptly.
    std::vector<float> inputFadeGains;
    size_t inputFadePosition = 0;

    // Looked up once here so that the audio thread never searches by name.
    std::atomic<float>& preDelayValue;
    std::atomic<float>& lowCutValue;
    std::atomic<float>& filterFreqValue;
    std::atomic<float>& filterGainValue;
    std::atomic<float>& wetDryValue;
    std::atomic<float>& reverbTypeValue;

    // How many samples the pre-delay and the rooms have last heard in a row
    // that were exactly zero, and the settings the effect fell asleep with.
    std::int64_t silentIntoDelay = 0, silentIntoRooms = 0;
    std::array<float, 6> sleepingSettings{};
    bool sleepsWhenSilent = true;
    bool asleep = false;

    int maxBlockSize = 0;
    bool firstBlock = true;     // no fade or glide into the first block after preparation
    bool startAtTargets = true; // the next block takes the parameters at once
    bool chainIdle = false;     // bypassed: the chain has heard nothing since

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TessalumenAudioProcessor)
};
