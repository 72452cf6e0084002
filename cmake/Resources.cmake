# The editor's images and the sample manifest, compiled in as BinaryData.
# The order here is the order of BinaryData::namedResourceList.
set(VARNHOLD_RESOURCE_FILES
    resize_button.png
    help_button.png
    background.png
    voice_01_button.png voice_02_button.png voice_03_button.png)
foreach(n RANGE 1 16)
    string(LENGTH "${n}" _len)
    if(_len EQUAL 1)
        set(n "0${n}")
    endif()
    list(APPEND VARNHOLD_RESOURCE_FILES "button_${n}_button.png")
endforeach()
foreach(n 01 02 03 04)
    list(APPEND VARNHOLD_RESOURCE_FILES "reaction_${n}_button.png")
endforeach()
list(APPEND VARNHOLD_RESOURCE_FILES manifest.qsrmanifest)
list(TRANSFORM VARNHOLD_RESOURCE_FILES PREPEND "${PROJECT_SOURCE_DIR}/Resources/")

juce_add_binary_data(VarnholdBinaryData SOURCES ${VARNHOLD_RESOURCE_FILES})
# It is linked into the .vst3 shared object.
set_target_properties(VarnholdBinaryData PROPERTIES
    POSITION_INDEPENDENT_CODE ON
    C_VISIBILITY_PRESET hidden
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
# JUCE regenerates the data only when the file list changes; make it follow the files too.
add_custom_command(OUTPUT "${CMAKE_CURRENT_BINARY_DIR}/juce_binarydata_VarnholdBinaryData/JuceLibraryCode/BinaryData1.cpp"
    APPEND DEPENDS ${VARNHOLD_RESOURCE_FILES})
