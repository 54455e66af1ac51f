velmora_fuzzer(fuzz_ini_loader SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_ini_loader.cpp LIBS foundation)
