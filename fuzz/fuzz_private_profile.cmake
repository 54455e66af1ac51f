velmora_fuzzer(fuzz_private_profile SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_private_profile.cpp LIBS platform)
