# One benchmark program run once at a tiny size (RIGTALLY_BENCH_SMOKE, bench/benchenv.h) in an
# empty folder of this run's own, bench-smoke-NAME.XXXXXX in the temporary folder $TMPDIR
# (scripts/test puts it in memory) or else beside DIR: two test runs over one build, or with one
# TMPDIR, never share one. Fails when the program does not end well or a benchmark reports an
# error, never on its figures.
# cmake -DBENCH=<program> -DNAME=<name> -DDIR=<folder> -P smoke.cmake
if(DEFINED ENV{TMPDIR} AND IS_DIRECTORY "$ENV{TMPDIR}" AND DEFINED NAME)
  set(parent "$ENV{TMPDIR}")
else()
  get_filename_component(parent "${DIR}" DIRECTORY)
  file(MAKE_DIRECTORY "${parent}")
endif()
if(NOT DEFINED NAME)
  get_filename_component(NAME "${DIR}" NAME)
endif()
execute_process(COMMAND mktemp -d "${parent}/bench-smoke-${NAME}.XXXXXX"
                RESULT_VARIABLE made OUTPUT_VARIABLE DIR OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT made EQUAL 0 OR NOT IS_DIRECTORY "${DIR}")
  message(FATAL_ERROR "no folder of its own for ${NAME} in ${parent}")
endif()
set(ENV{RIGTALLY_BENCH_SMOKE} 1)
set(ENV{RIGTALLY_BENCH_DIR} ${DIR})
if(NOT DEFINED ENV{QT_QPA_PLATFORM})
  set(ENV{QT_QPA_PLATFORM} offscreen)
endif()
# One iteration of the benchmarks that would otherwise iterate for half a second.
execute_process(COMMAND ${BENCH} --benchmark_min_time=0.000001 WORKING_DIRECTORY ${DIR}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${BENCH} ended with ${rc}")
endif()
if("${out}${err}" MATCHES "ERROR OCCURRED")
  message(FATAL_ERROR "a benchmark of ${BENCH} reported an error")
endif()
file(REMOVE_RECURSE ${DIR})
