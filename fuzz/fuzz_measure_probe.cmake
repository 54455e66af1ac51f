velmora_fuzzer(fuzz_measure_probe SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_measure_probe.cpp LIBS calibration)
