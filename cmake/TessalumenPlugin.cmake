# The plug-in: one shared-code static library (target Tessalumen) that holds
# all of the plug-in's code and the JUCE modules, and the VST3 and LV2 bundles
# and the standalone application that link it. Tests, benchmarks and tools
# link the same library.

set(TESSALUMEN_LV2_URI "https://orvanta-audio.example/plugins/tessalumen")
# Where the build writes the factory presets' .vstpreset files (tools/presets).
set(TESSALUMEN_VST3_PRESET_DIR "${CMAKE_BINARY_DIR}/presets/vst3")

juce_add_plugin(Tessalumen
    PRODUCT_NAME "Tessalumen"
    COMPANY_NAME "OrvantaAudio"
    COMPANY_WEBSITE "https://orvanta-audio.example"
    COMPANY_EMAIL "support@orvanta-audio.example"
    BUNDLE_ID "com.orvantaaudio.tessalumen"
    PLUGIN_MANUFACTURER_CODE Manu
    PLUGIN_CODE Zq26
    VERSION 1.0.0
    FORMATS VST3 LV2 Standalone
    VST3_CATEGORIES Fx
    LV2URI "${TESSALUMEN_LV2_URI}"
    LV2_SHARED_LIBRARY_NAME Tessalumen
    IS_SYNTH FALSE
    NEEDS_MIDI_INPUT FALSE
    NEEDS_MIDI_OUTPUT FALSE
    IS_MIDI_EFFECT FALSE
    EDITOR_WANTS_KEYBOARD_FOCUS FALSE
    COPY_PLUGIN_AFTER_BUILD FALSE)

# The eleven embedded items, in the order in which they are laid out in the module.
juce_add_binary_data(TessalumenResources
    HEADER_NAME BinaryData.h
    NAMESPACE BinaryData
    SOURCES
        ${PROJECT_SOURCE_DIR}/resources/impulse1.wav
        ${PROJECT_SOURCE_DIR}/resources/impulse2.wav
        ${PROJECT_SOURCE_DIR}/resources/impulse3.wav
        ${PROJECT_SOURCE_DIR}/resources/impulse4.wav
        ${PROJECT_SOURCE_DIR}/resources/impulse5.wav
        ${PROJECT_SOURCE_DIR}/resources/impulse6.wav
        ${PROJECT_SOURCE_DIR}/resources/impulse7.wav
        ${PROJECT_SOURCE_DIR}/resources/background.png
        ${PROJECT_SOURCE_DIR}/resources/knobSmallA.png
        ${PROJECT_SOURCE_DIR}/resources/knobSmallB.png
        ${PROJECT_SOURCE_DIR}/resources/knobLarge.png)
set_target_properties(TessalumenResources PROPERTIES POSITION_INDEPENDENT_CODE ON)

# Each folder adds its own sources to the library.
add_subdirectory(${PROJECT_SOURCE_DIR}/processor)
add_subdirectory(${PROJECT_SOURCE_DIR}/dsp)
add_subdirectory(${PROJECT_SOURCE_DIR}/editor)
add_subdirectory(${PROJECT_SOURCE_DIR}/styles)

target_include_directories(Tessalumen PUBLIC
    ${PROJECT_SOURCE_DIR}/processor
    ${PROJECT_SOURCE_DIR}/dsp
    ${PROJECT_SOURCE_DIR}/editor
    ${PROJECT_SOURCE_DIR}/styles)

target_compile_definitions(Tessalumen PUBLIC
    # Every plug-in source that checks the settings sees the LV2 URI, not only
    # the LV2 wrapper: Debian's JUCE otherwise puts the plug-in's name (no URI)
    # in its place, before the wrapper includes the URI that CMake writes.
    JucePlugin_LV2URI="${TESSALUMEN_LV2_URI}"
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=0
    JUCE_USE_FLAC=0
    JUCE_USE_OGGVORBIS=0
    JUCE_VST3_CAN_REPLACE_VST2=0
    # The standalone application plays through JACK (loaded at run time, when
    # a server runs) or ALSA.
    JUCE_JACK=1
    JUCE_REPORT_APP_USAGE=0
    # The tests stand in for a host's message loop and pump it with
    # MessageManager::runDispatchLoopUntil, which JUCE offers only with modal loops
    # permitted. The plug-in's own code never runs a modal loop.
    JUCE_MODAL_LOOPS_PERMITTED=1)

target_link_libraries(Tessalumen
    PRIVATE
        juce::juce_audio_processors
        juce::juce_audio_utils
        juce::juce_dsp
    PUBLIC
        TessalumenResources
        juce::juce_recommended_config_flags
        juce::juce_recommended_warning_flags)

# The standalone application: the framework's standalone window in our own
# application class (standalone/), installed on Linux as `tessalumen`.
target_sources(Tessalumen_Standalone PRIVATE ${PROJECT_SOURCE_DIR}/standalone/StandaloneApp.cpp)
target_compile_definitions(Tessalumen_Standalone PRIVATE JUCE_USE_CUSTOM_PLUGIN_STANDALONE_APP=1)
if(NOT APPLE)
    set_target_properties(Tessalumen_Standalone PROPERTIES OUTPUT_NAME tessalumen)
endif()

# The convolution engine's transforms come from FFTW on Linux (Accelerate, which
# JUCE's DSP module links, on macOS), its resampling of the responses from libsoxr.
if(NOT APPLE)
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(FFTW3F REQUIRED IMPORTED_TARGET fftw3f)
    target_link_libraries(Tessalumen PUBLIC PkgConfig::FFTW3F fftw3f_threads)
    # JUCE's own FFT class, which the plug-in does not use, takes FFTW too.
    target_compile_definitions(Tessalumen PUBLIC JUCE_DSP_USE_STATIC_FFTW=1)
endif()
include(cmake/Soxr.cmake)
target_link_libraries(Tessalumen PUBLIC tessalumen_soxr)

# Gives a test, benchmark or tool the plug-in library with the include paths
# and definitions of the JUCE modules compiled into it, without compiling
# those modules a second time.
function(tessalumen_link_shared_code target)
    target_link_libraries(${target} PRIVATE Tessalumen)
    target_include_directories(${target} PRIVATE
        $<TARGET_PROPERTY:Tessalumen,INCLUDE_DIRECTORIES>)
    target_compile_definitions(${target} PRIVATE
        $<TARGET_PROPERTY:Tessalumen,COMPILE_DEFINITIONS>)
endfunction()
