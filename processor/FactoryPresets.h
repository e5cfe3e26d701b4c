#pragma once

#include <array>
#include <string>

// The factory presets: settings of the six parameters, in their plain units,
// with a name and one line saying what each is for. The one list that the
// VST3 preset files, the LV2 bundle's presets, the render tool and the tests
// are made from. Plain C++, so that tools without the framework can use it.
struct FactoryPreset
{
    const char* name;
    const char* purpose;
    // 0 San Francisco, 1 Basilica, 2 Catedral, 3 Compania, 4 Guapulo, 5 Sagrario, 6 Santo Domingo
    int reverbType;
    float preDelayMs;
    float lowCutHz;
    float toneHz; // the high shelf's corner
    float gainDb; // the high shelf's gain
    float mixPercent;
};

inline constexpr std::array<FactoryPreset, 16> factoryPresets{{
    {"San Francisco Natural", "The monastery church as it is: warm and full, for any source", 0, 12.0f, 60.0f,
     6000.0f, -2.0f, 30.0f},
    {"Basilica Natural", "The basilica as it is: vast and slow, for sustained music", 1, 20.0f, 70.0f,
     5000.0f, -3.0f, 30.0f},
    {"Catedral Natural", "The cathedral as it is: grave, with its double-slope decay", 2, 18.0f, 70.0f,
     5500.0f, -2.0f, 30.0f},
    {"Compania Natural", "The gilded Jesuit church as it is: dense and golden", 3, 10.0f, 60.0f, 7000.0f,
     0.0f, 30.0f},
    {"Guapulo Natural", "The hillside sanctuary as it is: clear and spacious", 4, 12.0f, 60.0f, 6500.0f,
     -1.0f, 30.0f},
    {"Sagrario Natural", "The parish church as it is: close and lively", 5, 8.0f, 60.0f, 7000.0f, 0.0f,
     28.0f},
    {"Santo Domingo Natural", "The convent church as it is: even and mellow", 6, 10.0f, 70.0f, 6000.0f, -1.0f,
     30.0f},
    {"Choir in the Nave", "A choir heard from the middle of the cathedral: a long, grave bloom", 2, 25.0f,
     90.0f, 8000.0f, -1.0f, 40.0f},
    {"Solo Voice", "A singer up front in the sanctuary: pre-delay keeps the words clear of the room", 4,
     30.0f, 120.0f, 9000.0f, -3.0f, 22.0f},
    {"Organ", "A pipe organ in the basilica: the full low end and a dark top", 1, 5.0f, 35.0f, 4500.0f, -4.0f,
     55.0f},
    {"Strings", "Strings in the monastery church: a warm halo that leaves the bow's attack", 0, 20.0f, 80.0f,
     7000.0f, -2.0f, 30.0f},
    {"Piano", "A piano in the gilded church: bright and intimate, the bass kept clean", 3, 15.0f, 100.0f,
     8000.0f, -2.0f, 22.0f},
    {"Drums", "Drums in the parish church: short, with the low end and cymbals tamed", 5, 0.0f, 150.0f,
     6000.0f, -4.0f, 18.0f},
    {"Spoken Word", "A voice speaking in the convent church: present and intelligible", 6, 35.0f, 160.0f,
     7000.0f, -2.0f, 15.0f},
    {"Distant Seat", "Far back in the basilica: the room outweighs the source", 1, 0.0f, 60.0f, 4000.0f,
     -6.0f, 75.0f},
    {"Close Seat", "In the front pew of the sanctuary: the source first, the room behind it", 4, 40.0f, 80.0f,
     10000.0f, 0.0f, 15.0f},
}};

// Names (of presets, and of rooms where a tool takes them) compare by their
// letters and digits alone, without regard to case: "close-seat" and
// "close_seat" are "Close Seat".
inline std::string nameKey (const std::string& name)
{
    std::string key;
    for (const auto c : name)
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
            key.push_back (c);
        else if (c >= 'A' && c <= 'Z')
            key.push_back ((char) (c - 'A' + 'a'));
    return key;
}

// The preset of that name, or nullptr.
inline const FactoryPreset* findFactoryPreset (const std::string& name)
{
    for (const auto& preset : factoryPresets)
        if (nameKey (preset.name) == nameKey (name))
            return &preset;
    return nullptr;
}
