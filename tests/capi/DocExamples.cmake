# The complete C hosts of docs/c-api.md (each ```c block with a main) compile
# and link against the build's library with the flags a strict C99 host uses,
# so that the page keeps to the header.
#
#   cmake -DCC=<C compiler> -DDOC=docs/c-api.md -DINCLUDE=<include/> -DLIBRARY=<libppdriver.so>
#         -DWORK=<scratch> -P DocExamples.cmake
cmake_minimum_required(VERSION 3.20)
foreach(required CC DOC INCLUDE LIBRARY WORK)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "${required} is not set")
  endif()
endforeach()
file(READ ${DOC} page)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
# Each block between a line "```c" and the next line "```", taken by
# position (a list would split the code at its semicolons).
set(hosts 0)
set(rest "${page}")
get_filename_component(library_dir ${LIBRARY} DIRECTORY)
while(TRUE)
  string(FIND "${rest}" "\n```c\n" start)
  if(start EQUAL -1)
    break()
  endif()
  math(EXPR start "${start} + 6")
  string(SUBSTRING "${rest}" ${start} -1 rest)
  string(FIND "${rest}" "\n```" end)
  if(end EQUAL -1)
    message(FATAL_ERROR "${DOC}: a block of C is not closed")
  endif()
  string(SUBSTRING "${rest}" 0 ${end} code)
  string(SUBSTRING "${rest}" ${end} -1 rest)
  string(FIND "${code}" "int main(" has_main)
  if(has_main EQUAL -1)
    continue()
  endif()
  math(EXPR hosts "${hosts} + 1")
  set(source ${WORK}/example-${hosts}.c)
  file(WRITE ${source} "${code}\n")
  execute_process(
    COMMAND ${CC} -std=c99 -pedantic-errors -Wall -Wextra -Werror -I${INCLUDE} ${source} -L${library_dir} -lppdriver
            -o ${WORK}/example-${hosts}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the example host ${hosts} of ${DOC} (${source}) does not build:\n${out}")
  endif()
endwhile()
if(hosts LESS 2)
  message(FATAL_ERROR "${DOC} holds ${hosts} complete C hosts; it has two")
endif()
message(STATUS "${hosts} example hosts of ${DOC} build")
