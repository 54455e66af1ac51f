velmora_fuzzer(fuzz_fileio SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_fileio.cpp LIBS foundation)
