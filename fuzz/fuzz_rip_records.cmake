velmora_fuzzer(fuzz_rip_records SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_rip_records.cpp LIBS printing ktxrip_abi)
