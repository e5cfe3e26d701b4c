#include "PluginProcessor.h"

#include "ParameterLayout.h"
#include "PluginEditor.h"
#include "StateBlock.h"

TessalumenAudioProcessor::TessalumenAudioProcessor()
    : AudioProcessor (BusesProperties()
                          .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                          .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
    , apvts (*this, nullptr, "Parameters", createParameterLayout())
{
}

TessalumenAudioProcessor::~TessalumenAudioProcessor() = default;

const juce::String TessalumenAudioProcessor::getName() const
{
    return "Tessalumen";
}

void TessalumenAudioProcessor::prepareToPlay (double, int)
{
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

void TessalumenAudioProcessor::processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&)
{
}

double TessalumenAudioProcessor::getTailLengthSeconds() const
{
    return 0.0;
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
