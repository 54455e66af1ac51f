velmora_fuzzer(fuzz_imaging SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_imaging.cpp LIBS imaging)
