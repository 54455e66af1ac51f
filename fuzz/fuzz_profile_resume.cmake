velmora_fuzzer(fuzz_profile_resume SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_profile_resume.cpp LIBS profile)
