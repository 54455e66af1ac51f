velmora_fuzzer(fuzz_side_file SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_side_file.cpp LIBS conditions)
