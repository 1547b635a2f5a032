# Run by CTest as it reads the tests of one test program (rt_add_test): lists the program's test
# suites and writes OUT, which adds one CTest test per suite that runs the suite's cases in one
# process of the program.
# cmake -DEXE=<program> -DDIR=<working folder> -DOUT=<file> -DNAME=<program's name>
#       [-DSYSTEM_TEMP=ON] -P suites.cmake
set(ENV{QT_QPA_PLATFORM} offscreen)
execute_process(COMMAND "${EXE}" --gtest_list_tests
                WORKING_DIRECTORY "${DIR}" TIMEOUT 60
                RESULT_VARIABLE rc OUTPUT_VARIABLE listed ERROR_VARIABLE err)
set(properties WORKING_DIRECTORY "${DIR}" ENVIRONMENT QT_QPA_PLATFORM=offscreen TIMEOUT 300)
if(SYSTEM_TEMP)
  list(APPEND properties ENVIRONMENT_MODIFICATION "TMPDIR=unset:")
endif()
set(script "")
if(NOT rc EQUAL 0)
  # The listing's failure shows as a failing test of its own rather than as tests gone missing.
  string(APPEND script "add_test([==[${NAME}.list]==] [==[${EXE}]==] --gtest_list_tests)\n")
else()
  string(REPLACE "\n" ";" lines "${listed}")
  foreach(line IN LISTS lines)
    # A suite's line is its name and a dot at the start of the line, maybe with a comment after
    # it (a typed suite's parameter); its cases follow indented.
    string(REGEX REPLACE "  #.*$" "" line "${line}")
    if(NOT line MATCHES "^([^ ]+)\\.$")
      continue()
    endif()
    set(suite "${CMAKE_MATCH_1}")
    string(APPEND script "add_test([==[${suite}]==] [==[${EXE}]==] [==[--gtest_filter=${suite}.*]==])\n")
    set(quoted "")
    foreach(p IN LISTS properties)
      string(APPEND quoted " [==[${p}]==]")
    endforeach()
    string(APPEND script "set_tests_properties([==[${suite}]==] PROPERTIES${quoted})\n")
  endforeach()
endif()
file(WRITE "${OUT}" "${script}")
