velmora_fuzzer(fuzz_print_stream SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_print_stream.cpp LIBS instruments)
