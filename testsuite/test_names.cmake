# The test test_names (see CMakeLists.txt): every test program's list of
# cases, and the build's ctest tests, hold only names that say which case
# each is, the same at every run, so that a failure report names its case
# and `ctest -R` can pick it out. Fails on
#   - a case or a parameter shown as its bytes ("N-byte object <...>"), which
#     hold pointers and so change from one run to the next;
#   - a parameterised case named by its index (gtest's default name);
#   - a program whose list changes from one run to the next, or that cannot
#     list its cases (gtest refuses an invalid or repeated name);
#   - a ctest name that carries a printed value: a program's tests discovered
#     by gtest_discover_tests instead of varnix_discover_tests.
#
#   cmake -DPROGRAMS=PATH|PATH... -DCTEST=CTEST -DBUILD_DIR=DIR -P test_names.cmake

string(REPLACE "|" ";" programs "${PROGRAMS}")
set(faults "")

foreach(program IN LISTS programs)
  get_filename_component(name ${program} NAME)
  foreach(run 1 2)
    execute_process(COMMAND ${program} --gtest_list_tests
      RESULT_VARIABLE status OUTPUT_VARIABLE listing${run} ERROR_VARIABLE errors)
    if(NOT status EQUAL 0)
      string(APPEND faults "${name} cannot list its cases (${status}):\n${errors}\n")
      break()
    endif()
  endforeach()
  if(NOT status EQUAL 0)
    continue()
  endif()
  if(NOT listing1 STREQUAL listing2)
    string(APPEND faults "${name} lists other names at its second run\n")
  endif()
  string(REGEX MATCHALL "[^\n]*byte object[^\n]*" lines "${listing1}")
  foreach(line IN LISTS lines)
    string(APPEND faults "${name}: shown as bytes: ${line}\n")
  endforeach()
  string(REGEX MATCHALL "\n  [^ \n]*/[0-9]+  # GetParam\\(\\)" lines "\n${listing1}")
  foreach(line IN LISTS lines)
    string(STRIP "${line}" line)
    string(APPEND faults "${name}: named by its index: ${line}\n")
  endforeach()
endforeach()

execute_process(COMMAND ${CTEST} -N WORKING_DIRECTORY ${BUILD_DIR}
  RESULT_VARIABLE status OUTPUT_VARIABLE listing ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  string(APPEND faults "ctest -N failed (${status}):\n${errors}\n")
endif()
string(REGEX MATCHALL "Test +#[0-9]+: [^\n]*(GetParam\\(\\)|byte object)[^\n]*" lines "${listing}")
foreach(line IN LISTS lines)
  string(APPEND faults "ctest name with a printed value: ${line}\n")
endforeach()

if(faults)
  message("${faults}")
  message(FATAL_ERROR "Test names that do not say which case they are (above)")
endif()
list(LENGTH programs count)
message("${count} test programs: every case named")
