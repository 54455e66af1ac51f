velmora_fuzzer(fuzz_chart_definitions SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_chart_definitions.cpp LIBS printing)
