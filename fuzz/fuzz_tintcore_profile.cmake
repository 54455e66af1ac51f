velmora_fuzzer(fuzz_tintcore_profile SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_tintcore_profile.cpp LIBS tintcore)
