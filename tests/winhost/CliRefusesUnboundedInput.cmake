# ppdriver.exe reading what is no bounded file: a device, a folder, a table
# file one byte over its limit, a missing file. Each is refused at once with
# the path and the reason, and the command fails; a job on a pipe is read.
#
#   cmake -DWINE_RUN=... -DCLI=ppdriver.exe -DWORK=... -P CliRefusesUnboundedInput.cmake
foreach(required WINE_RUN CLI WORK)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "${required} is not set")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/folder)
string(REPEAT "x" 1048577 over_limit)
file(WRITE ${WORK}/large_table ${over_limit})

# Each case: the arguments (a list in one string, "," between them), then the message.
set(cases
  "tables,dump,NUL" "ppdriver tables dump: cannot read NUL: it is not a regular file"
  "tables,dump,${WORK}/large_table" "ppdriver tables dump: cannot read ${WORK}/large_table: it is larger than 1048576 bytes"
  "run,${WORK}/folder" "ppdriver run: ${WORK}/folder: cannot be read: it is a folder, not a file"
  "run,NUL" "ppdriver run: NUL: cannot be read: it is not a regular file"
  "run,${WORK}/missing.json" "ppdriver run: ${WORK}/missing.json: cannot be read: File not found")
set(failures "")
list(LENGTH cases count)
math(EXPR last "${count} - 1")
foreach(index RANGE 0 ${last} 2)
  math(EXPR message_index "${index} + 1")
  list(GET cases ${index} arguments)
  list(GET cases ${message_index} expected)
  string(REPLACE "," ";" arguments "${arguments}")
  execute_process(COMMAND ${WINE_RUN} ${CLI} ${arguments} TIMEOUT 60
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(REGEX REPLACE "\r?\n$" "" err "${err}")
  if(status EQUAL 0 OR NOT err STREQUAL expected)
    string(APPEND failures "${arguments}: status ${status}, said\n  ${err}\nnot\n  ${expected}\n")
  endif()
endforeach()

# Standard input through a pipe is read to its end.
file(WRITE ${WORK}/empty.json "{}")
execute_process(COMMAND ${CMAKE_COMMAND} -E cat ${WORK}/empty.json
                COMMAND ${WINE_RUN} ${CLI} run - TIMEOUT 60
                RESULT_VARIABLE status ERROR_VARIABLE err)
if(NOT err MATCHES "ppdriver run: standard input: the field \"unit\" is missing")
  string(APPEND failures "run - on a pipe said\n  ${err}\n")
endif()
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
