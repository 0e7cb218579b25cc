# Runs one simmer-levels command on a tiny content set: the shipped content without its sounds,
# the small cooking catalogue of testdata/content over it, and optionally one case file over that.
#   TOOL, ASSETS, FIXTURE, WORK: the tool, the shipped assets, the tiny set, a scratch folder
#   CASE, TARGET: a file of testdata/content/cases and the assets path it replaces (optional)
#   ARGS: the command line after --assets; EXPECT: a pattern the output must match;
#   FAILS: set when the command must exit non-zero
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(COPY "${ASSETS}/puzzle" "${ASSETS}/levels" "${ASSETS}/cooking" "${ASSETS}/liveops" "${ASSETS}/backgrounds"
  "${ASSETS}/lives.json" "${ASSETS}/currencies.json" DESTINATION "${WORK}")
# file(COPY) skips a file whose copy has the same timestamp, as a fresh checkout gives both sets:
# the tiny set is written over the shipped one file by file.
file(GLOB_RECURSE fixtureFiles RELATIVE "${FIXTURE}" "${FIXTURE}/cooking/*" "${FIXTURE}/liveops/*")
foreach(f IN LISTS fixtureFiles)
  configure_file("${FIXTURE}/${f}" "${WORK}/${f}" COPYONLY)
endforeach()
if(CASE)
  configure_file("${FIXTURE}/cases/${CASE}" "${WORK}/${TARGET}" COPYONLY)
endif()
separate_arguments(args UNIX_COMMAND "${ARGS}")
execute_process(COMMAND "${TOOL}" --assets "${WORK}" ${args} RESULT_VARIABLE rc OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
if(FAILS AND rc EQUAL 0)
  message(FATAL_ERROR "expected a failure, the command passed:\n${out}${err}")
endif()
if(NOT FAILS AND NOT rc EQUAL 0)
  message(FATAL_ERROR "the command failed (${rc}):\n${out}${err}")
endif()
if(NOT "${out}${err}" MATCHES "${EXPECT}")
  message(FATAL_ERROR "the output does not match '${EXPECT}':\n${out}${err}")
endif()
