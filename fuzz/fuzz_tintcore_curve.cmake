velmora_fuzzer(fuzz_tintcore_curve SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_tintcore_curve.cpp LIBS tintcore)
