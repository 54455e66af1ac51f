velmora_fuzzer(fuzz_chart_image SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_chart_image.cpp LIBS printing)
