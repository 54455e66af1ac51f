# Built from the library's sources, so the reader runs on memory rather than through files.
file(GLOB HUESWAP_FUZZ_SOURCES ${CMAKE_SOURCE_DIR}/hueswap/*.cpp)
velmora_fuzzer(fuzz_hueswap_v1 SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz_hueswap_v1.cpp ${HUESWAP_FUZZ_SOURCES} LIBS platform_plain)
target_include_directories(fuzz_hueswap_v1 PRIVATE ${CMAKE_SOURCE_DIR})
