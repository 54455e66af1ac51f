# Built from the library's sources, so the reader runs on memory rather than through files;
# both Hueswap fuzzers share one compilation of them.
include(${CMAKE_CURRENT_LIST_DIR}/hueswap_objects.cmake.inc)
velmora_fuzzer(fuzz_hueswap_v2 SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz_hueswap_v2.cpp LIBS hueswap_fuzz_objects platform_plain)
target_include_directories(fuzz_hueswap_v2 PRIVATE ${CMAKE_SOURCE_DIR})
