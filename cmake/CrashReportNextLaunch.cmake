# A game that dies of a fatal signal leaves a crash report in its data folder (version, seed,
# the last frames' phases, a stack trace) and the next launch says where it is, once.
# Called by CTest with -DGAME=<path to lanebound> -DDATA=<scratch folder>.
file(REMOVE_RECURSE "${DATA}")

execute_process(
  COMMAND "${GAME}" --headless --frames 120 --seed 7 --data-dir "${DATA}" --crash-at-frame 40
  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(code EQUAL 0 OR NOT code MATCHES "Segmentation")
  message(FATAL_ERROR "the game should have died of SIGSEGV, but ended with \"${code}\":\n${err}")
endif()
file(GLOB reports "${DATA}/crash-*.txt")
list(LENGTH reports count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one crash report in ${DATA}, found: ${reports}\n${err}")
endif()
if(NOT err MATCHES "the report is in ${reports}")
  message(FATAL_ERROR "the crashing game did not name its report:\n${err}")
endif()
file(READ "${reports}" report)
message(STATUS "${report}")
foreach(expected
    "version: [0-9]+\\.[0-9]+\\.[0-9]+\n"
    "signal: SIGSEGV"
    "seed: 7\n"
    # The last frames before the crash, ending with the one it happened in.
    "frame 33: top-menu\n.*frame 40: top-menu\nstack"
    # A stack trace that reaches through the game's own frames.
    "stack[^\n]*\n.*lanebound\\(\\+0x[0-9a-f]+\\)")
  if(NOT report MATCHES "${expected}")
    message(FATAL_ERROR "the report lacks \"${expected}\"")
  endif()
endforeach()
if(report MATCHES "frame 32:")
  message(FATAL_ERROR "the report lists more than the last eight frames")
endif()

# The next launch says where the report is; the one after that does not repeat it.
foreach(launch next later)
  execute_process(
    COMMAND "${GAME}" --headless --frames 5 --data-dir "${DATA}"
    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "the ${launch} launch after the crash exited with ${code}:\n${err}")
  endif()
  string(FIND "${err}" "the last session crashed; its report is in ${reports}" told)
  if(launch STREQUAL "next" AND told EQUAL -1)
    message(FATAL_ERROR "the next launch did not say where the report is:\n${err}")
  elseif(launch STREQUAL "later" AND NOT told EQUAL -1)
    message(FATAL_ERROR "a later launch told of the same crash again:\n${err}")
  endif()
endforeach()
