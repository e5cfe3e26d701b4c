/*
 * A small lilv host. It loads the bundles under a given path, instantiates a plug-in by URI with
 * URID map and unmap, options for block lengths and sample rate, and the bounded-block feature,
 * connects its ports by kind and activates it. setParameter queues values, and the next process
 * call sends them to the control input as patch:Set atoms before running the instance on the
 * caller's buffers. saveState and restoreState go through the plug-in's state interface with
 * properties keyed by URI strings; presets are listed and applied through lilv.
 */
#include "Lv2Plugin.h"

#include <lv2/atom/atom.h>
#include <lv2/atom/forge.h>
#include <lv2/buf-size/buf-size.h>
#include <lv2/options/options.h>
#include <lv2/parameters/parameters.h>
#include <lv2/patch/patch.h>
#include <lv2/presets/presets.h>
#include <lv2/state/state.h>
#include <lv2/urid/urid.h>

#include <cstring>
#include <stdexcept>

// Kept behind a unique_ptr so the addresses that the feature list and options point into stay
// fixed wherever the Lv2Plugin itself lives.
struct Lv2Plugin::Features
{
    LV2_URID_Map mapData{};
    LV2_URID_Unmap unmapData{};
    std::int32_t maxBlock = 0, minBlock = 1;
    float rate = 0.0f;
    std::vector<LV2_Options_Option> options;
    LV2_Feature map{LV2_URID__map, &mapData};
    LV2_Feature unmap{LV2_URID__unmap, &unmapData};
    LV2_Feature optionsFeature{LV2_OPTIONS__options, nullptr};
    LV2_Feature bounded{LV2_BUF_SIZE__boundedBlockLength, nullptr};
    // LV2 feature lists end with a null pointer.
    const LV2_Feature* list[5] = {&map, &unmap, &optionsFeature, &bounded, nullptr};
};

// URIDs are 1-based indexes into urisById: the first new URI gets 1, the next 2, and a repeated
// URI gets its old id, so 0 never names a URI.
LV2_URID Lv2Plugin::map (const std::string& uri)
{
    if (const auto found = uris.find (uri); found != uris.end())
        return found->second;
    urisById.push_back (uri);
    return uris[uri] = (LV2_URID) urisById.size();
}

const std::string& Lv2Plugin::unmap (LV2_URID urid) const
{
    static const std::string none;
    // Id 0 or one past the list yields the static empty string, so the unmap callback returns ""
    // rather than null.
    return urid >= 1 && urid <= urisById.size() ? urisById[urid - 1] : none;
}

// Each atom control buffer has 65536 bytes; silence holds one block.
Lv2Plugin::Lv2Plugin (const std::string& path, const std::string& uri, double sampleRate, int maxBlockSize)
    : features (std::make_unique<Features>())
    , pluginUri (uri)
    , maxBlock (maxBlockSize)
    , controlIn (65536)
    , controlOut (65536)
    , silence ((size_t) maxBlockSize)
{
    auto* lv2Path = lilv_new_string (world.get(), path.c_str());
    // The path is set before load_all so discovery searches that folder.
    lilv_world_set_option (world.get(), LILV_OPTION_LV2_PATH, lv2Path);
    lilv_node_free (lv2Path);
    lilv_world_load_all (world.get());

    auto* uriNode = lilv_new_uri (world.get(), uri.c_str());
    plugin = lilv_plugins_get_by_uri (lilv_world_get_all_plugins (world.get()), uriNode);
    lilv_node_free (uriNode);
    if (plugin == nullptr)
        throw std::runtime_error ("no LV2 plug-in " + uri + " under " + path);

    // Captureless lambdas turn into plain function pointers; the handle carries this.
    features->mapData = {this, [] (LV2_URID_Map_Handle h, const char* u)
                         { return static_cast<Lv2Plugin*> (h)->map (u); }};
    features->unmapData = {this, [] (LV2_URID_Unmap_Handle h, LV2_URID id)
                           { return static_cast<Lv2Plugin*> (h)->unmap (id).c_str(); }};
    features->maxBlock = maxBlockSize;
    features->rate = (float) sampleRate;
    const auto intType = map (LV2_ATOM__Int);
    // Each value points into Features; the all-zero entry ends the list.
    features->options = {{LV2_OPTIONS_INSTANCE, 0, map (LV2_BUF_SIZE__maxBlockLength), sizeof (std::int32_t),
                          intType, &features->maxBlock},
                         {LV2_OPTIONS_INSTANCE, 0, map (LV2_BUF_SIZE__minBlockLength), sizeof (std::int32_t),
                          intType, &features->minBlock},
                         {LV2_OPTIONS_INSTANCE, 0, map (LV2_PARAMETERS__sampleRate), sizeof (float),
                          map (LV2_ATOM__Float), &features->rate},
                         {LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr}};
    features->optionsFeature.data = features->options.data();

    // The features, options included, must be complete before instantiation, since they are passed
    // to it.
    instance = lilv_plugin_instantiate (plugin, sampleRate, features->list);
    if (instance == nullptr)
        throw std::runtime_error ("the LV2 plug-in does not instantiate");

    // Ports by kind: audio in and out in order, the atom control ports, and
    // the control ports (latency out, free-wheeling and enabled in).
    auto* audio = lilv_new_uri (world.get(), LV2_CORE__AudioPort);
    auto* atom = lilv_new_uri (world.get(), LV2_ATOM__AtomPort);
    auto* input = lilv_new_uri (world.get(), LV2_CORE__InputPort);
    auto* controlKind = lilv_new_uri (world.get(), LV2_CORE__ControlPort);
    int audioIns = 0, audioOuts = 0;
    for (uint32_t i = 0; i < lilv_plugin_get_num_ports (plugin); ++i)
    {
        const auto* port = lilv_plugin_get_port_by_index (plugin, i);
        const auto isInput = lilv_port_is_a (plugin, port, input);
        if (lilv_port_is_a (plugin, port, audio))
        {
            // Audio inputs and outputs go, in port order, to slots 0 and 1.
            auto& slot = isInput ? audioIn[audioIns++ % 2] : audioOut[audioOuts++ % 2];
            slot = (int) i;
        }
        else if (lilv_port_is_a (plugin, port, atom))
        {
            (isInput ? controlInPort : controlOutPort) = (int) i;
            // Atom ports are connected once to the fixed control buffers that process refills.
            lilv_instance_connect_port (instance, i, isInput ? controlIn.data() : controlOut.data());
        }
        else if (lilv_port_is_a (plugin, port, controlKind))
        {
            const std::string symbol = lilv_node_as_string (lilv_port_get_symbol (plugin, port));
            // Any control port named neither "latency" nor "freeWheeling" is connected to enabled.
            auto* value = symbol == "latency"        ? &latency
                          : symbol == "freeWheeling" ? &freeWheeling
                                                     : &enabled;
            lilv_instance_connect_port (instance, i, value);
        }
    }
    for (auto* node : {audio, atom, input, controlKind})
        lilv_node_free (node);

    // Activation follows connection of every non-audio port; process connects the audio ports.
    lilv_instance_activate (instance);
}

Lv2Plugin::~Lv2Plugin()
{
    if (instance != nullptr)
    {
        // Deactivate comes before free, as LV2 orders them.
        lilv_instance_deactivate (instance);
        lilv_instance_free (instance);
    }
}

const LV2_Feature* Lv2Plugin::uridMapFeature() const noexcept
{
    return &features->map;
}

void Lv2Plugin::setParameter (const std::string& id, float plainValue)
{
    // The property URI is the plug-in URI, a colon and the ID; the value waits for the next
    // process call.
    pendingParameters.emplace_back (map (pluginUri + ":" + id), plainValue);
}

void Lv2Plugin::process (float* left, float* right, int numSamples)
{
    // The control input: a sequence of patch:Set messages, one per pending parameter.
    LV2_Atom_Forge forge;
    lv2_atom_forge_init (&forge, &features->mapData);
    // The forge writes into controlIn, already connected to the control input, and starts from its
    // beginning each call so earlier events are not sent again.
    lv2_atom_forge_set_buffer (&forge, controlIn.data(), controlIn.size());
    LV2_Atom_Forge_Frame sequence;
    lv2_atom_forge_sequence_head (&forge, &sequence, 0);
    for (const auto& [property, value] : pendingParameters)
    {
        LV2_Atom_Forge_Frame object;
        // Frame time 0 applies each change at the block's first sample.
        lv2_atom_forge_frame_time (&forge, 0);
        lv2_atom_forge_object (&forge, &object, 0, map (LV2_PATCH__Set));
        lv2_atom_forge_key (&forge, map (LV2_PATCH__property));
        lv2_atom_forge_urid (&forge, property);
        lv2_atom_forge_key (&forge, map (LV2_PATCH__value));
        lv2_atom_forge_float (&forge, value);
        lv2_atom_forge_pop (&forge, &object);
    }
    lv2_atom_forge_pop (&forge, &sequence);
    // Cleared so each queued change is sent once.
    pendingParameters.clear();

    // The output sequence announces its capacity.
    auto* out = reinterpret_cast<LV2_Atom_Sequence*> (controlOut.data());
    // The output sequence's atom size is set to the buffer's capacity before each run.
    out->atom.type = 0;
    out->atom.size = (uint32_t) (controlOut.size() - sizeof (LV2_Atom));

    float* channelsIn[2] = {left, right};
    for (int c = 0; c < 2; ++c)
    {
        lilv_instance_connect_port (instance, (uint32_t) audioIn[c], channelsIn[c]);
        // Input and output share the caller's buffers, so the plug-in processes in place and left
        // and right receive the result.
        lilv_instance_connect_port (instance, (uint32_t) audioOut[c], channelsIn[c]);
    }
    lilv_instance_run (instance, (uint32_t) numSamples);
}

namespace
{
using Properties = std::map<std::string, std::string>;

// What the state callbacks reach through their handle.
struct StateCall
{
    // stringType is used only by restore; save passes 0.
    const Lv2Plugin* host;
    Properties* properties;
    LV2_URID stringType;
};

// Throws when the plug-in offers no state interface.
const LV2_State_Interface& stateInterface (LilvInstance* instance)
{
    const auto* state = static_cast<const LV2_State_Interface*> (
        lilv_instance_get_extension_data (instance, LV2_STATE__interface));
    if (state == nullptr)
        throw std::runtime_error ("the LV2 plug-in has no state interface");
    return *state;
}
} // namespace

std::map<std::string, std::string> Lv2Plugin::saveState()
{
    Properties properties;
    StateCall call{this, &properties, 0};
    const auto store = [] (LV2_State_Handle handle, uint32_t key, const void* value, size_t size, uint32_t,
                           uint32_t) -> LV2_State_Status
    {
        const auto& c = *static_cast<StateCall*> (handle);
        (*c.properties)[c.host->unmap (key)] = std::string (static_cast<const char*> (value), size);
        return LV2_STATE_SUCCESS;
    };
    stateInterface (instance).save (lilv_instance_get_handle (instance), store, &call,
                                    LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE, features->list);
    return properties;
}

// Every property comes back as the string it is (the JUCE plug-in stores one).
void Lv2Plugin::restoreState (const std::map<std::string, std::string>& properties)
{
    // A copy outlives the restore call, so the pointers that retrieve returns into its strings
    // stay valid throughout.
    auto copy = properties;
    StateCall call{this, &copy, map (LV2_ATOM__String)};
    const auto retrieve = [] (LV2_State_Handle handle, uint32_t key, size_t* size, uint32_t* type,
                              uint32_t* flags) -> const void*
    {
        const auto& c = *static_cast<StateCall*> (handle);
        // A key with no stored property yields null.
        const auto found = c.properties->find (c.host->unmap (key));
        if (found == c.properties->end())
            return nullptr;
        *size = found->second.size();
        *type = c.stringType;
        *flags = LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE;
        return found->second.data();
    };
    // Any status other than success throws.
    if (stateInterface (instance).restore (lilv_instance_get_handle (instance), retrieve, &call, 0,
                                           features->list) != LV2_STATE_SUCCESS)
        throw std::runtime_error ("the LV2 plug-in refuses the state");
}

void Lv2Plugin::applyPreset (const std::string& presetUri)
{
    auto* node = lilv_new_uri (world.get(), presetUri.c_str());
    // The preset's resource is loaded first so lilv_state_new_from_world finds its data.
    lilv_world_load_resource (world.get(), node);
    auto* state = lilv_state_new_from_world (world.get(), &features->mapData, node);
    lilv_node_free (node);
    if (state == nullptr)
        throw std::runtime_error ("no LV2 preset " + presetUri);
    lilv_state_restore (state, instance, nullptr, nullptr, 0, features->list);
    lilv_state_free (state);
}

std::map<std::string, std::string> Lv2Plugin::presets()
{
    std::map<std::string, std::string> found;
    auto* presetClass = lilv_new_uri (world.get(), LV2_PRESETS__Preset);
    // Concatenation gives the URI of rdfs:label.
    auto* label = lilv_new_uri (world.get(), LILV_NS_RDFS "label");
    auto* related = lilv_plugin_get_related (plugin, presetClass);
    LILV_FOREACH (nodes, i, related)
    {
        const auto* preset = lilv_nodes_get (related, i);
        // Each preset is loaded so its label can be found.
        lilv_world_load_resource (world.get(), preset);
        auto* labels = lilv_world_find_nodes (world.get(), preset, label, nullptr);
        // A preset with no label maps to an empty string.
        found[lilv_node_as_uri (preset)] = labels != nullptr && lilv_nodes_size (labels) > 0
                                               ? lilv_node_as_string (lilv_nodes_get_first (labels))
                                               : "";
        lilv_nodes_free (labels);
    }
    lilv_nodes_free (related);
    lilv_node_free (label);
    lilv_node_free (presetClass);
    return found;
}
