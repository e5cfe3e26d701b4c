#pragma once

#include <lilv/lilv.h>

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// A small LV2 host for the tests, on lilv: loads the bundles on a path,
// instantiates one plug-in for stereo audio with the features a JUCE plug-in
// asks for (URID map, options with the block sizes, bounded blocks), sets
// its parameters the way LV2 hosts do (patch:Set messages on its control
// input), runs it in blocks and saves and restores its state through the
// state interface.
class Lv2Plugin
{
public:
    // Loads every bundle under `path` (as LV2_PATH would), then the plug-in.
    Lv2Plugin (const std::string& path, const std::string& uri, double sampleRate, int maxBlockSize);
    ~Lv2Plugin();

    Lv2Plugin (const Lv2Plugin&) = delete;
    Lv2Plugin& operator= (const Lv2Plugin&) = delete;

    // Parameters by their IRI's last part ("wetDry"), in plain units; sent
    // with the next block.
    void setParameter (const std::string& id, float plainValue);

    // Processes one block of each channel in place.
    void process (float* left, float* right, int numSamples);

    // The state the plug-in stores: its properties' keys (as URIs) and values.
    std::map<std::string, std::string> saveState();
    void restoreState (const std::map<std::string, std::string>& properties);

    // Loads a preset the bundles describe and restores it through lilv, as
    // LV2 hosts do; throws when lilv finds no such preset.
    void applyPreset (const std::string& presetUri);
    // The presets lilv finds for the plug-in, by IRI, with their labels.
    std::map<std::string, std::string> presets();

    const LilvPlugin* description() const noexcept { return plugin; }
    // What a UI with direct access to the plug-in needs: its instance and our URID map.
    LV2_Handle handle() const noexcept { return lilv_instance_get_handle (instance); }
    const LV2_Feature* uridMapFeature() const noexcept;
    LilvWorld* lilvWorld() const noexcept { return world.get(); }

private:
    struct Features;

    LV2_URID map (const std::string& uri);
    const std::string& unmap (LV2_URID urid) const;

    std::unique_ptr<LilvWorld, void (*) (LilvWorld*)> world{lilv_world_new(), lilv_world_free};
    const LilvPlugin* plugin = nullptr;
    LilvInstance* instance = nullptr;
    std::unique_ptr<Features> features;
    std::map<std::string, LV2_URID> uris;
    std::deque<std::string> urisById; // unmap hands out pointers into these: they must not move

    std::string pluginUri;
    int maxBlock;
    std::vector<std::pair<LV2_URID, float>> pendingParameters;
    std::vector<std::uint8_t> controlIn, controlOut;
    std::vector<float> silence;
    float latency = 0.0f, freeWheeling = 0.0f, enabled = 1.0f;
    int audioIn[2] = {-1, -1}, audioOut[2] = {-1, -1};
    int controlInPort = -1, controlOutPort = -1;
};
