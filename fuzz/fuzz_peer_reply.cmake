velmora_fuzzer(fuzz_peer_reply SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_peer_reply.cpp LIBS foundation)
