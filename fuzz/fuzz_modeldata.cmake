velmora_fuzzer(fuzz_modeldata SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_modeldata.cpp LIBS foundation)
