velmora_fuzzer(fuzz_uv_curing_presets SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_uv_curing_presets.cpp LIBS conditions)
