# bench FILE [N]: figures for a good file; one clear line and a non-zero exit
# for a bad file or a bad N.
# Each case: arguments (';'-joined by '|'), expected exit (0 or FAIL), a pattern of the output.
set(cases
  "${INPUT}|3"            0    "median of 3: parse [0-9.]+ us, serialise [0-9.]+ us"
  "${INPUT}"              0    "median of 200: parse"
  "${INPUT}|0"            FAIL "N must be a whole number from 1 to 1000000, not \"0\""
  "${INPUT}|5x"           FAIL "not \"5x\""
  "${INPUT}|-4"           FAIL "not \"-4\""
  "${WORK}/no-such.dat"   FAIL "no-such.dat"
  "${BAD}"                FAIL "CMakeLists.txt: ")
list(LENGTH cases count)
math(EXPR last "${count} - 1")
foreach(i RANGE 0 ${last} 3)
  math(EXPR j "${i} + 1")
  math(EXPR k "${i} + 2")
  list(GET cases ${i} args)
  list(GET cases ${j} want)
  list(GET cases ${k} pattern)
  string(REPLACE "|" ";" args "${args}")
  execute_process(COMMAND ${TOOL} bench ${args} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(want STREQUAL "0" AND NOT rc EQUAL 0)
    message(FATAL_ERROR "bench ${args}: exit ${rc}: ${err}")
  elseif(want STREQUAL "FAIL" AND rc EQUAL 0)
    message(FATAL_ERROR "bench ${args}: succeeded: ${out}")
  endif()
  if(NOT "${out}${err}" MATCHES "${pattern}")
    message(FATAL_ERROR "bench ${args}: expected /${pattern}/, got: ${out}${err}")
  endif()
  if(want STREQUAL "FAIL")
    string(REGEX MATCHALL "\n" lines "${err}")
    list(LENGTH lines n)
    if(NOT n EQUAL 1 OR NOT out STREQUAL "")
      message(FATAL_ERROR "bench ${args}: expected one line on stderr, got: ${out}${err}")
    endif()
  endif()
endforeach()
