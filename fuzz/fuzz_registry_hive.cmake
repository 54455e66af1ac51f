velmora_fuzzer(fuzz_registry_hive SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_registry_hive.cpp LIBS platform)
