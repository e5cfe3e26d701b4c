#include "PluginProcessor.h"

#include "BiquadForms.h"
#include "ParameterIds.h"
#include "ParameterLayout.h"
#include "PluginEditor.h"
#include "StateBlock.h"

TessalumenAudioProcessor::TessalumenAudioProcessor()
    : AudioProcessor (BusesProperties()
                          .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                          .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
    , apvts (*this, nullptr, "Parameters", createParameterLayout())
    , preDelayValue (*apvts.getRawParameterValue (ParameterIds::preDelay))
    , lowCutValue (*apvts.getRawParameterValue (ParameterIds::lowCut))
    , filterFreqValue (*apvts.getRawParameterValue (ParameterIds::filterFreq))
    , filterGainValue (*apvts.getRawParameterValue (ParameterIds::filterGain))
    , wetDryValue (*apvts.getRawParameterValue (ParameterIds::wetDry))
    , reverbTypeValue (*apvts.getRawParameterValue (ParameterIds::reverbType))
{
}

TessalumenAudioProcessor::~TessalumenAudioProcessor() = default;

const juce::String TessalumenAudioProcessor::getName() const
{
    return "Tessalumen";
}

void TessalumenAudioProcessor::prepareToPlay (double sampleRate, int samplesPerBlock)
{
    maxBlockSize = juce::jmax (1, samplesPerBlock);
    const auto inputChannels = (juce::uint32) juce::jlimit (1, 2, getTotalNumInputChannels());
    const auto outputChannels = (juce::uint32) juce::jlimit (1, 2, getTotalNumOutputChannels());

    inputHighPass.sampleRate = sampleRate;
    inputHighPass.frequency = 60.0f;
    inputHighPass.q = 0.5f;
    inputHighPass.updateCoefficients();

    impulseResponseBank.prepare ({sampleRate, (juce::uint32) maxBlockSize, inputChannels});
    preDelayUnit.prepare ({sampleRate, (juce::uint32) maxBlockSize, outputChannels});

    lowCutFilter.sampleRate = sampleRate;
    highShelfFilter.sampleRate = sampleRate;
    lowCutFilter.q = 0.5f;
    lowCutFilter.updateCoefficients();
    highShelfFilter.frequency = 5000.0f;
    highShelfFilter.q = 0.707f;
    highShelfFilter.gainDb = 0.0f;
    highShelfFilter.updateCoefficients();
    lowCutGlide.prepare (sampleRate);
    shelfGlide.prepare (sampleRate);

    // 30 ms, as long as a change of room: a full-range step of the mix then
    // leaves its modulation products more than 90 dB down above 4 kHz, and a
    // gesture on the knob is followed without a lag one can hear. The
    // bypass fades over 20 ms, linearly: the dry part of the two signals is
    // the same, and a linear fade keeps its level.
    wetMix.reset (sampleRate, 0.03);
    processedShare.reset (sampleRate, 0.02);
    // A raised cosine, which leaves and arrives without a corner: no click
    // where the chain's input starts.
    inputFadeGains.resize ((size_t) juce::jmax (1, juce::roundToInt (inputFadeSeconds * sampleRate)));
    for (size_t i = 0; i < inputFadeGains.size(); ++i)
        inputFadeGains[i] =
            (float) (0.5 - 0.5 * std::cos (juce::MathConstants<double>::pi * (double) (i + 1) /
                                           (double) (inputFadeGains.size() + 1)));
    inputFadePosition = inputFadeGains.size();

    // Sized here so that blocks up to the prepared size never allocate.
    dryBuffer.setSize ((int) outputChannels, maxBlockSize);
    firstBlock = true;
    startAtTargets = true;
    chainIdle = false;
    asleep = false;
    silentIntoDelay = silentIntoRooms = 0;
}

void TessalumenAudioProcessor::releaseResources()
{
    // Buffers and loaded responses stay until the next preparation.
}

// The engine keeps filter and delay state for two channels, so only mono and
// stereo with equal input and output counts are offered.
bool TessalumenAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto in = layouts.getMainInputChannelSet();
    const auto out = layouts.getMainOutputChannelSet();
    const bool monoOrStereo = out == juce::AudioChannelSet::mono() || out == juce::AudioChannelSet::stereo();
    return monoOrStereo && in == out;
}

void TessalumenAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    render (buffer, midi, false);
}

// The host's bypass fades the output over to the input and back. While the
// effect is bypassed the chain hears nothing, so what it still holds is
// audio from before the bypass; it must not come back: it starts afresh.
void TessalumenAudioProcessor::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    render (buffer, midi, true);
}

void TessalumenAudioProcessor::render (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi,
                                       bool bypassed)
{
    // A decaying tail must not fall into slow denormal arithmetic.
    juce::ScopedNoDenormals noDenormals;

    if (sleepsThrough (buffer, bypassed))
        return;

    if (firstBlock)
    {
        processedShare.setCurrentAndTargetValue (bypassed ? 0.0f : 1.0f);
        chainIdle = bypassed;
        firstBlock = false;
    }
    processedShare.setTargetValue (bypassed ? 0.0f : 1.0f);

    if (bypassed && ! processedShare.isSmoothing())
    {
        chainIdle = true;
        juce::AudioProcessor::processBlockBypassed (buffer, midi);
        return;
    }
    if (chainIdle)
    {
        forgetHeardAudio();
        chainIdle = false;
    }

    preDelayUnit.setDelayMs (preDelayValue.load());
    lowCutGlide.setTarget (lowCutValue.load(), 0.0f);
    shelfGlide.setTarget (filterFreqValue.load(), filterGainValue.load());
    wetMix.setTargetValue (wetDryValue.load() / 100.0f);
    if (startAtTargets)
    {
        lowCutGlide.jumpToTarget();
        shelfGlide.jumpToTarget();
        wetMix.setCurrentAndTargetValue (wetMix.getTargetValue());
        startAtTargets = false;
    }

    // A host that sends more than it prepared for gets its block in prepared
    // sizes, so no stage ever sees more samples than it has room for.
    const auto numChannels = juce::jmin (buffer.getNumChannels(), dryBuffer.getNumChannels());
    const auto numSamples = buffer.getNumSamples();
    if (numSamples == 0 || numChannels == 0 || maxBlockSize == 0)
        return;

    for (int start = 0; start < numSamples; start += maxBlockSize)
    {
        juce::AudioBuffer<float> chunk (buffer.getArrayOfWritePointers(), numChannels, start,
                                        juce::jmin (maxBlockSize, numSamples - start));
        processChunk (chunk);
    }

    if (sleepsWhenSilent && ! bypassed && holdsOnlySilence())
    {
        asleep = true;
        sleepingSettings = currentSettings();
    }
}

namespace
{
// The frames at the end of the block that are exactly zero in every channel.
int trailingSilence (const juce::AudioBuffer<float>& buffer) noexcept
{
    const auto numSamples = buffer.getNumSamples();
    int silent = numSamples;
    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
    {
        const auto* samples = buffer.getReadPointer (ch);
        int i = numSamples;
        while (i > numSamples - silent && juce::exactlyEqual (samples[i - 1], 0.0f))
            --i;
        silent = numSamples - i;
    }
    return silent;
}

void countSilence (std::int64_t& run, const juce::AudioBuffer<float>& buffer) noexcept
{
    const auto silent = trailingSilence (buffer);
    run = silent == buffer.getNumSamples() ? run + silent : silent;
}
} // namespace

// Asleep, a block of silence with the settings where they were passes as
// silence, and the rooms only count it; anything else wakes the effect, which
// then processes the block from a chain that holds nothing, as it would
// have awake.
bool TessalumenAudioProcessor::sleepsThrough (juce::AudioBuffer<float>& buffer, bool bypassed) noexcept
{
    if (! asleep)
        return false;
    if (! bypassed && trailingSilence (buffer) == buffer.getNumSamples() &&
        currentSettings() == sleepingSettings)
    {
        buffer.clear();
        impulseResponseBank.skipSilence (buffer.getNumSamples());
        return true;
    }
    asleep = false;
    return false;
}

std::array<float, 6> TessalumenAudioProcessor::currentSettings() const noexcept
{
    return {preDelayValue.load(),   lowCutValue.load(), filterFreqValue.load(),
            filterGainValue.load(), wetDryValue.load(), reverbTypeValue.load()};
}

// Everything the chain holds is silence: the pre-delay and the rooms have
// heard nothing for longer than they keep, the filters' states are zero and
// nothing glides or fades.
bool TessalumenAudioProcessor::holdsOnlySilence() const noexcept
{
    constexpr std::int64_t interpolationReach = 8;
    return silentIntoDelay > preDelayUnit.maxDelaySamples + interpolationReach &&
           silentIntoRooms >= impulseResponseBank.quietSpan() && ! impulseResponseBank.isRingingOut() &&
           BiquadForms::isSilent (inputHighPass.s1, inputHighPass.s2) &&
           BiquadForms::isSilent (lowCutFilter.s1, lowCutFilter.s2) &&
           BiquadForms::isSilent (highShelfFilter.s1, highShelfFilter.s2) && ! preDelayUnit.isGliding() &&
           ! lowCutGlide.isGliding() && ! shelfGlide.isGliding() && ! wetMix.isSmoothing() &&
           ! processedShare.isSmoothing() && juce::exactlyEqual (processedShare.getCurrentValue(), 1.0f) &&
           inputFadePosition >= inputFadeGains.size();
}

void TessalumenAudioProcessor::setSleepsWhenSilent (bool shouldSleep) noexcept
{
    sleepsWhenSilent = shouldSleep;
    if (! shouldSleep)
        asleep = false;
}

void TessalumenAudioProcessor::processChunk (juce::AudioBuffer<float>& chunk)
{
    const auto numSamples = chunk.getNumSamples();
    const auto numChannels = chunk.getNumChannels();
    for (int ch = 0; ch < numChannels; ++ch)
        dryBuffer.copyFrom (ch, 0, chunk, ch, 0, numSamples);

    if (inputFadePosition < inputFadeGains.size())
    {
        const auto count = (int) juce::jmin ((size_t) numSamples, inputFadeGains.size() - inputFadePosition);
        for (int ch = 0; ch < numChannels; ++ch)
            juce::FloatVectorOperations::multiply (chunk.getWritePointer (ch),
                                                   inputFadeGains.data() + inputFadePosition, count);
        inputFadePosition += (size_t) count;
    }

    inputHighPass.processDirectForm (chunk);
    countSilence (silentIntoDelay, chunk);
    preDelayUnit.process (chunk);
    countSilence (silentIntoRooms, chunk);
    impulseResponseBank.process (chunk, (int) reverbTypeValue.load());
    lowCutGlide.process (chunk);
    shelfGlide.process (chunk);

    // wet * mix + dry * (1 - mix), the mix ramping sample by sample after a change.
    if (wetMix.isSmoothing())
    {
        blendWithDry (chunk, wetMix);
    }
    else
    {
        const auto mix = wetMix.getTargetValue();
        for (int ch = 0; ch < numChannels; ++ch)
        {
            auto* wet = chunk.getWritePointer (ch);
            const auto* dry = dryBuffer.getReadPointer (ch);
            for (int i = 0; i < numSamples; ++i)
                wet[i] = mix * wet[i] + (1.0f - mix) * dry[i];
        }
    }

    // Into or out of the host's bypass: processed * share + input * (1 - share).
    // A fade that ends within a long block leaves the rest of it at its end value.
    if (processedShare.isSmoothing() || processedShare.getCurrentValue() < 1.0f)
        blendWithDry (chunk, processedShare);
}

// chunk = gain * chunk + (1 - gain) * dry, the gain taking its next value each sample.
void TessalumenAudioProcessor::blendWithDry (juce::AudioBuffer<float>& chunk, LinearRamp& gain) noexcept
{
    auto* const* out = chunk.getArrayOfWritePointers();
    const auto* const* dry = dryBuffer.getArrayOfReadPointers();
    for (int i = 0; i < chunk.getNumSamples(); ++i)
    {
        const auto g = gain.getNextValue();
        for (int ch = 0; ch < chunk.getNumChannels(); ++ch)
            out[ch][i] = g * out[ch][i] + (1.0f - g) * dry[ch][i];
    }
}

void TessalumenAudioProcessor::forgetHeardAudio()
{
    silentIntoDelay = silentIntoRooms = 0;
    startAtTargets = true;
    inputFadePosition = 0;
    inputHighPass.reset();
    preDelayUnit.reset();
    impulseResponseBank.reset();
    lowCutFilter.reset();
    highShelfFilter.reset();
}

// Hosts that stop processing on silence keep going for this long, so the
// longest response can ring out after the longest pre-delay.
double TessalumenAudioProcessor::getTailLengthSeconds() const
{
    const auto longestPreDelayMs = apvts.getParameterRange (ParameterIds::preDelay).end;
    return ImpulseResponseBank::longestResponseSeconds() + longestPreDelayMs / 1000.0;
}

bool TessalumenAudioProcessor::acceptsMidi() const
{
    return false;
}

bool TessalumenAudioProcessor::producesMidi() const
{
    return false;
}

bool TessalumenAudioProcessor::isMidiEffect() const
{
    return false;
}

juce::AudioProcessorEditor* TessalumenAudioProcessor::createEditor()
{
    return new TessalumenAudioProcessorEditor (*this);
}

bool TessalumenAudioProcessor::hasEditor() const
{
    return true;
}

int TessalumenAudioProcessor::getNumPrograms()
{
    return 1;
}

int TessalumenAudioProcessor::getCurrentProgram()
{
    return 0;
}

void TessalumenAudioProcessor::setCurrentProgram (int)
{
}

// Hosts and the VST3 validator expect every program to have a name.
const juce::String TessalumenAudioProcessor::getProgramName (int)
{
    return "Default";
}

void TessalumenAudioProcessor::changeProgramName (int, const juce::String&)
{
}

// copyState flushes parameter changes that the tree has not caught up with yet,
// so a save right after a change still holds the change.
void TessalumenAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    if (const auto xml = apvts.copyState().createXml())
        copyXmlToBinary (*xml, destData);
}

void TessalumenAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    const auto xml = StateBlock::read (data, sizeInBytes);
    if (xml == nullptr || ! xml->hasTagName (apvts.state.getType()))
        return;

    apvts.replaceState (StateBlock::toParameterTree (*xml, apvts));
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new TessalumenAudioProcessor();
}
