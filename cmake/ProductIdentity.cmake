# The product's identity, written once. The plug-in target turns it into
# JucePlugin_Name, JucePlugin_Manufacturer and JucePlugin_VersionString, which
# the code, the tests, the fuzzers and the benchmarks read; the checks of the
# built bundle (host tests, outside hosts) are given the same values from here.
# Included before project(), and by tests/outside-hosts when built on its own.
set(VARNHOLD_PRODUCT "Varnhold")
set(VARNHOLD_MAKER "Ostrelan")
set(VARNHOLD_VERSION "1.0.0")
