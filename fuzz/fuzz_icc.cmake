velmora_fuzzer(fuzz_icc SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_icc.cpp LIBS icc)
