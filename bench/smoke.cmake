# One benchmark program run once at a tiny size (RIGTALLY_BENCH_SMOKE, bench/benchenv.h) in an
# empty folder, NAME in the temporary folder $TMPDIR (scripts/test puts it in memory) or else DIR:
# fails when the program does not end well or a benchmark reports an error, never on its figures.
# cmake -DBENCH=<program> -DNAME=<name> -DDIR=<folder> -P smoke.cmake
if(DEFINED ENV{TMPDIR} AND IS_DIRECTORY "$ENV{TMPDIR}" AND DEFINED NAME)
  set(DIR "$ENV{TMPDIR}/bench-smoke-${NAME}")
endif()
file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR})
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
