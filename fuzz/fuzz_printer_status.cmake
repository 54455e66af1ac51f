velmora_fuzzer(fuzz_printer_status SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_printer_status.cpp LIBS printing)
