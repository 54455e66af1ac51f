velmora_fuzzer(fuzz_module_list SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_module_list.cpp LIBS update_core)
