# JUCE: Debian's juce-modules-source by default; VARNHOLD_JUCE_DIR points the
# build at another JUCE checkout (how the Windows and macOS builds get theirs).
set(VARNHOLD_JUCE_DIR "" CACHE PATH "A JUCE source checkout to build against instead of the installed JUCE")

if(VARNHOLD_JUCE_DIR)
    add_subdirectory("${VARNHOLD_JUCE_DIR}" "${CMAKE_BINARY_DIR}/JUCE" EXCLUDE_FROM_ALL)
else()
    find_package(JUCE 7.0.5 CONFIG REQUIRED)
endif()

# Debian's JUCE uses the system codec libraries but its CMake config links only
# zlib, libpng and libjpeg, and only to the targets that compile JUCE: every
# target of ours that holds JUCE code links the codecs and image libraries.
add_library(varnhold_codecs INTERFACE)
if(UNIX AND NOT APPLE AND NOT VARNHOLD_JUCE_DIR)
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(VARNHOLD_CODECS REQUIRED IMPORTED_TARGET flac vorbis vorbisenc vorbisfile ogg libpng libjpeg zlib)
    target_link_libraries(varnhold_codecs INTERFACE PkgConfig::VARNHOLD_CODECS)
endif()

# Settings every JUCE target of this project shares.
add_library(varnhold_juce_options INTERFACE)
target_compile_definitions(varnhold_juce_options INTERFACE
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=0
    JUCE_VST3_CAN_REPLACE_VST2=0
    JUCE_VST3_EMULATE_MIDI_CC_WITH_PARAMETERS=0
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_REPORT_APP_USAGE=0
    JUCE_STRICT_REFCOUNTEDPOINTER=1
    # The frame's alert windows, file choosers and preset menu return the
    # user's answer to the code that asked (run modally), and the tests pump
    # the message loop with runDispatchLoopUntil.
    JUCE_MODAL_LOOPS_PERMITTED=1)
if(VARNHOLD_BUILD_TESTS OR VARNHOLD_FUZZ)
    # Assertions go through the current logger (not straight to stderr), so
    # the test main's logger fails the test (and a harness's logger the run).
    target_compile_definitions(varnhold_juce_options INTERFACE JUCE_LOG_ASSERTIONS=1)
endif()
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC 12 reports false dangling pointers inside JUCE's ListenerList.
    target_compile_options(varnhold_juce_options INTERFACE -Wno-dangling-pointer)
endif()

# Links `target` to a static library of ours that compiles JUCE into itself,
# and takes JUCE's headers and settings from that library, so that JUCE is
# compiled once per library however many executables use it.
function(varnhold_use_juce_library target library)
    target_link_libraries(${target} PRIVATE ${library})
    target_include_directories(${target} PRIVATE $<TARGET_PROPERTY:${library},INCLUDE_DIRECTORIES>)
    target_compile_definitions(${target} PRIVATE $<TARGET_PROPERTY:${library},COMPILE_DEFINITIONS>)
endfunction()
