# Runs one benchmark briefly (ctest's bench smoke cases): it fails when the benchmark ends with an
# error (a run that failed, a peer whose results differ from ours) or does not end with its figure,
# a last line "ratio: X".
#   cmake -DBENCH=<program> -DARGS=<arguments, separated by |> -P SmokeRun.cmake
# A folder argument given as @TEMP@ is the folder the benchmark takes by default (/dev/shm where it
# exists, else the system's temporary folder), so that the run is not slowed by the disk.
if(EXISTS /dev/shm)
    set(folder /dev/shm)
elseif(DEFINED ENV{TMPDIR})
    set(folder $ENV{TMPDIR})
else()
    set(folder /tmp)
endif()
string(REPLACE "@TEMP@" "${folder}" ARGS "${ARGS}")
string(REPLACE "|" ";" arguments "${ARGS}")
execute_process(COMMAND ${BENCH} ${arguments}
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
string(STRIP "${out}" stripped)
string(REGEX REPLACE "^.*\n" "" last "${stripped}")
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${BENCH} ${arguments} ended with status ${status}\n${out}\n${err}")
endif()
if(NOT last MATCHES "^ratio: [0-9]+(\\.[0-9]+)?$")
    message(FATAL_ERROR "${BENCH} ${arguments} did not end with its figure (\"ratio: X\"): its last line is \"${last}\"\n${out}\n${err}")
endif()
message(STATUS "${last}")
