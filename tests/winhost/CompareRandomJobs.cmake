# Generates the golden tests' random jobs (tests/support/RandomJob.h, 16,400
# steps) with the Linux build's random_jobs_host and with the Windows build's
# through Wine, on the same fixed date (faketime, UTC) and each from an empty
# serial counter, then compares the two output folders: the same files, each
# program byte for byte, and each job's record (every message box with its
# style and text, every dialog closed, every program written, the result and
# the counter values) byte for byte.
#
#   cmake -DWINE_RUN=... -DWINDOWS_HOST=... -DLINUX_HOST=... -DTABLES=... -DWORK=... -DDATE="2026-03-15 10:00:00"
#         -P CompareRandomJobs.cmake
foreach(required WINE_RUN WINDOWS_HOST LINUX_HOST TABLES WORK DATE)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "${required} is not set")
  endif()
endforeach()
find_program(FAKETIME faketime REQUIRED)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/linux ${WORK}/windows ${WORK}/config)
# NO_FAKE_STAT: file times stay real, so Wine does not take its prefix for
# out of date.
set(fixed_clock ${CMAKE_COMMAND} -E env TZ=UTC NO_FAKE_STAT=1 ${FAKETIME} ${DATE})

execute_process(COMMAND ${CMAKE_COMMAND} -E env XDG_CONFIG_HOME=${WORK}/config
                        TZ=UTC NO_FAKE_STAT=1 ${FAKETIME} ${DATE} ${LINUX_HOST} ${WORK}/linux ${TABLES}
                RESULT_VARIABLE linux_status OUTPUT_VARIABLE linux_out ERROR_VARIABLE linux_err)
if(NOT linux_status EQUAL 0)
  message(FATAL_ERROR "the Linux build's random_jobs_host failed (${linux_status}):\n${linux_out}${linux_err}")
endif()
execute_process(COMMAND ${fixed_clock} ${WINE_RUN} ${WINDOWS_HOST} ${WORK}/windows ${TABLES}
                RESULT_VARIABLE windows_status OUTPUT_VARIABLE windows_out ERROR_VARIABLE windows_err)
if(NOT windows_status EQUAL 0)
  message(FATAL_ERROR "the Windows build's random_jobs_host failed (${windows_status}):\n${windows_out}${windows_err}")
endif()

file(GLOB_RECURSE linux_files LIST_DIRECTORIES false RELATIVE ${WORK}/linux ${WORK}/linux/*)
file(GLOB_RECURSE windows_files LIST_DIRECTORIES false RELATIVE ${WORK}/windows ${WORK}/windows/*)
list(SORT linux_files)
list(SORT windows_files)
if(NOT linux_files STREQUAL windows_files)
  message(FATAL_ERROR "the builds wrote different files:\nLinux [${linux_files}]\nWindows [${windows_files}]")
endif()

set(programs 0)
set(program_bytes 0)
set(messages 0)
set(differing)
foreach(name IN LISTS linux_files)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/linux/${name} ${WORK}/windows/${name}
                  RESULT_VARIABLE differ)
  if(NOT differ EQUAL 0)
    list(APPEND differing ${name})
  endif()
  if(name MATCHES "\\.PRG$")
    math(EXPR programs "${programs} + 1")
    file(SIZE ${WORK}/linux/${name} size)
    math(EXPR program_bytes "${program_bytes} + ${size}")
  elseif(name MATCHES "record\\.txt$")
    file(STRINGS ${WORK}/linux/${name} boxes REGEX "^message box ")
    list(LENGTH boxes count)
    math(EXPR messages "${messages} + ${count}")
    file(STRINGS ${WORK}/linux/${name} results REGEX "^result: true$")
    if(NOT results)
      message(FATAL_ERROR "${name}: the generation did not succeed")
    endif()
  endif()
endforeach()
if(differing)
  message(FATAL_ERROR "these differ between the Linux and the Windows build: ${differing}")
endif()
if(programs EQUAL 0)
  message(FATAL_ERROR "no programs were written")
endif()
message(STATUS "identical: ${programs} programs (${program_bytes} bytes), ${messages} messages, the records and counters of every job")
