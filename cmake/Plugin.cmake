# The plug-in target: VST3 on Linux and macOS, VST3 and AAX on Windows.
include(Resources)

set(VARNHOLD_FORMATS VST3)
if(WIN32 AND VARNHOLD_AAX_SDK_PATH)
    juce_set_aax_sdk_path("${VARNHOLD_AAX_SDK_PATH}")
    list(APPEND VARNHOLD_FORMATS AAX)
endif()

juce_add_plugin(Varnhold
    PRODUCT_NAME "${VARNHOLD_PRODUCT}"
    COMPANY_NAME "${VARNHOLD_MAKER}"
    COMPANY_WEBSITE "https://ostrelan.example"
    COMPANY_EMAIL "support@ostrelan.example"
    VERSION ${VARNHOLD_VERSION}
    PLUGIN_MANUFACTURER_CODE QSRx
    PLUGIN_CODE Vrhd
    IS_SYNTH TRUE
    NEEDS_MIDI_INPUT TRUE
    NEEDS_MIDI_OUTPUT FALSE
    IS_MIDI_EFFECT FALSE
    EDITOR_WANTS_KEYBOARD_FOCUS FALSE
    VST3_CATEGORIES Instrument
    AAX_CATEGORY AAX_ePlugInCategory_SWGenerators
    AAX_IDENTIFIER example.ostrelan.Varnhold
    COPY_PLUGIN_AFTER_BUILD FALSE
    FORMATS ${VARNHOLD_FORMATS})

# One folder per subsystem; every source file in them belongs to the plug-in.
set(VARNHOLD_SOURCE_DIRS processor editor presets platform)
if(NOT APPLE)
    # The signal-processing block library ships with the Windows builds (and is
    # built and tested on Linux); the macOS build leaves it out.
    list(APPEND VARNHOLD_SOURCE_DIRS dsp-blocks)
endif()
foreach(dir IN LISTS VARNHOLD_SOURCE_DIRS)
    file(GLOB_RECURSE _sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${dir}/*.cpp")
    target_sources(Varnhold PRIVATE ${_sources})
endforeach()
target_include_directories(Varnhold PUBLIC "${PROJECT_SOURCE_DIR}")

find_package(nlohmann_json 3 CONFIG REQUIRED)

# Test builds read their samples from a folder of fixtures (written by a CTest
# fixture step) instead of the installed library. Only the folder layout knows:
# FolderLayout::system() is the one place that chooses the sample folder.
set(VARNHOLD_TEST_SAMPLE_FOLDER "" CACHE PATH "Sample folder compiled in for test builds; empty uses the installed samples")
if(VARNHOLD_TEST_SAMPLE_FOLDER)
    set_property(SOURCE "${PROJECT_SOURCE_DIR}/platform/FolderLayout.cpp" APPEND PROPERTY
        COMPILE_DEFINITIONS VARNHOLD_TEST_SAMPLE_FOLDER="${VARNHOLD_TEST_SAMPLE_FOLDER}")
endif()

target_link_libraries(Varnhold
    PUBLIC
        VarnholdBinaryData
        varnhold_juce_options
        varnhold_codecs
        nlohmann_json::nlohmann_json
    PRIVATE
        juce::juce_audio_utils
        juce::juce_audio_processors
        juce::juce_audio_formats
        juce::juce_dsp
        juce::juce_gui_extra
        juce::juce_recommended_config_flags
        juce::juce_recommended_warning_flags)

# Targets that use the plug-in's code (tests, benchmarks) link its static
# shared-code library and take JUCE's headers and settings from it, so that
# JUCE itself is compiled only once.
function(varnhold_use_shared_code target)
    varnhold_use_juce_library(${target} Varnhold)
endfunction()
