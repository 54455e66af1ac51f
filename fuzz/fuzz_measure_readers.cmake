velmora_fuzzer(fuzz_measure_readers SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_measure_readers.cpp LIBS calibration)
