# Run by CTest before the tests (a test folder's TEST_INCLUDE_FILES): adds one test per test
# suite of a test program, named <program>:<suite>, which runs that suite's tests in one
# process. The suites are listed again only when the program, or the settings given here, are
# newer than the list.
#   SUITE_PROGRAM   the test program
#   SUITE_LIST      the file of add_test calls written here
#   SUITE_LABEL     the tests' label
#   SUITE_TIMEOUT   seconds a suite may take
#   SUITE_ENV       the tests' environment, as a list of NAME=VALUE
#   SUITE_CMAKE     the cmake program

if(NOT EXISTS "${SUITE_PROGRAM}")
  get_filename_component(program_name "${SUITE_PROGRAM}" NAME)
  add_test("${program_name}:NOT_BUILT" "${program_name}_NOT_BUILT")
  return()
endif()

if(NOT EXISTS "${SUITE_LIST}" OR "${SUITE_PROGRAM}" IS_NEWER_THAN "${SUITE_LIST}"
   OR "${CMAKE_PARENT_LIST_FILE}" IS_NEWER_THAN "${SUITE_LIST}"
   OR "${CMAKE_CURRENT_LIST_FILE}" IS_NEWER_THAN "${SUITE_LIST}")
  get_filename_component(program_name "${SUITE_PROGRAM}" NAME)
  execute_process(COMMAND "${SUITE_CMAKE}" -E env ${SUITE_ENV} "${SUITE_PROGRAM}" --gtest_list_tests
                  OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result
                  TIMEOUT 120)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${SUITE_PROGRAM} --gtest_list_tests failed (${result}):\n${errors}")
  endif()
  string(REPLACE ";" "\\;" listing "${listing}")
  string(REPLACE "\n" ";" lines "${listing}")
  set(text "")
  foreach(line IN LISTS lines)
    # A suite's line starts in the first column and ends its name with a dot; the tests
    # follow indented, and typed or parameterised suites add a comment.
    if(line MATCHES "^([A-Za-z_][A-Za-z0-9_/]*)\\.( .*)?$")
      set(suite "${CMAKE_MATCH_1}")
      set(name "${program_name}:${suite}")
      string(APPEND text
        "add_test([==[${name}]==] [==[${SUITE_PROGRAM}]==] [==[--gtest_filter=${suite}.*]==])\n"
        "set_tests_properties([==[${name}]==] PROPERTIES LABELS [==[${SUITE_LABEL}]==]"
        " TIMEOUT ${SUITE_TIMEOUT} ENVIRONMENT [==[${SUITE_ENV}]==])\n")
    endif()
  endforeach()
  file(WRITE "${SUITE_LIST}.tmp" "${text}")
  file(RENAME "${SUITE_LIST}.tmp" "${SUITE_LIST}")
endif()
include("${SUITE_LIST}")
