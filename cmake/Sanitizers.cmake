# Sanitizer flags for every target of the build (JUCE included), so that the
# plug-in, the tests and the host tool share one instrumented runtime.
if(VARNHOLD_SANITIZE AND VARNHOLD_TSAN)
    message(FATAL_ERROR "VARNHOLD_SANITIZE and VARNHOLD_TSAN cannot be combined")
endif()
if(VARNHOLD_FUZZ AND (VARNHOLD_SANITIZE OR VARNHOLD_TSAN))
    message(FATAL_ERROR "VARNHOLD_FUZZ brings its own sanitizers")
endif()

if(VARNHOLD_FUZZ)
    # Coverage for libFuzzer everywhere; the harnesses add -fsanitize=fuzzer (the driver) themselves.
    set(_varnhold_san -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
elseif(VARNHOLD_SANITIZE)
    set(_varnhold_san -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
elseif(VARNHOLD_TSAN)
    set(_varnhold_san -fsanitize=thread -fno-omit-frame-pointer)
endif()

if(_varnhold_san)
    add_compile_options(${_varnhold_san})
    add_link_options(${_varnhold_san})
endif()
