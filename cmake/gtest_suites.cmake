# Run after a test program links: lists its GoogleTest suites and writes OUTPUT_FILE, a ctest
# file with one test per suite. A process for each suite rather than for each test: starting a
# sanitizer build's process costs about 0.3 s, which for small tests was most of the suite's time.
execute_process(COMMAND "${TEST_EXECUTABLE}" --gtest_list_tests
  OUTPUT_VARIABLE listing RESULT_VARIABLE status TIMEOUT 60)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${TEST_EXECUTABLE} --gtest_list_tests failed: ${status}")
endif()
string(REPLACE ";" "," listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(script "")
foreach(line IN LISTS lines)
  # A suite line is "Suite." at the line's start (typed suites add "  # TypeParam = ...").
  if(line MATCHES "^([^ #][^ ]*)\\.( |$)")
    set(suite "${CMAKE_MATCH_1}")
    string(APPEND script
      "add_test([==[${suite}]==] [==[${TEST_EXECUTABLE}]==] [==[--gtest_filter=${suite}.*]==])\n"
      "set_tests_properties([==[${suite}]==] PROPERTIES\n"
      "  WORKING_DIRECTORY [==[${WORKING_DIRECTORY}]==] ENVIRONMENT \"\${ZEFR_TEST_ENVIRONMENT}\")\n")
  endif()
endforeach()
file(WRITE "${OUTPUT_FILE}" "${script}")
