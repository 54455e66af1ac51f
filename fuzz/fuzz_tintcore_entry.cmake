velmora_fuzzer(fuzz_tintcore_entry SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_tintcore_entry.cpp LIBS tintcore)
