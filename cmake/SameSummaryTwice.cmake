# Runs the game twice headless with the same seed and fails unless both runs exit 0 and print
# the same summary line. Called by CTest with -DGAME=<path to lanebound> -DDATA=<scratch folder>.
foreach(run 1 2)
  execute_process(
    COMMAND "${GAME}" --headless --frames 600 --seed 1 --data-dir "${DATA}/run${run}"
    RESULT_VARIABLE code OUTPUT_VARIABLE out${run} ERROR_QUIET)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "run ${run} exited with ${code}")
  endif()
endforeach()
if(NOT out1 STREQUAL out2)
  message(FATAL_ERROR "summaries differ:\n${out1}\n${out2}")
endif()
if(NOT out1 MATCHES "lanebound: frames=600")
  message(FATAL_ERROR "no summary line: ${out1}")
endif()
message(STATUS "${out1}")
