velmora_fuzzer(fuzz_undo_journal SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_undo_journal.cpp LIBS foundation)
