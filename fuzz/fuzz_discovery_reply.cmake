velmora_fuzzer(fuzz_discovery_reply SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_discovery_reply.cpp LIBS printing)
