# Generates one job with the Linux build's `ppdriver run` and with dll_host
# through Wine, on the same fixed date (faketime, UTC) and from the same
# counter state (the key exists, without values), then checks that the
# programs agree byte for byte and that the registry holds the counter the
# Linux store holds.
#
#   cmake -DWINE_RUN=... -DDLL_HOST=... -DLINUX_CLI=... -DJOB=... -DWORK=... -DDATE="2026-03-15 10:00:00"
#         -P CompareWithLinux.cmake
cmake_policy(SET CMP0057 NEW)
foreach(required WINE_RUN DLL_HOST LINUX_CLI JOB WORK DATE)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "${required} is not set")
  endif()
endforeach()
find_program(FAKETIME faketime REQUIRED)

file(REMOVE_RECURSE ${WORK})
set(key_folder ${WORK}/config/Software/Grendavik/QuarnelixCommon/Default)
file(MAKE_DIRECTORY ${WORK}/linux ${WORK}/windows ${key_folder})
# NO_FAKE_STAT: file times stay real, so Wine does not take its prefix for
# out of date.
set(fixed_clock ${CMAKE_COMMAND} -E env TZ=UTC NO_FAKE_STAT=1 ${FAKETIME} ${DATE})

execute_process(COMMAND ${CMAKE_COMMAND} -E env XDG_CONFIG_HOME=${WORK}/config
                        TZ=UTC NO_FAKE_STAT=1 ${FAKETIME} ${DATE}
                        ${LINUX_CLI} run ${JOB} --ui headless --output-folder ${WORK}/linux
                RESULT_VARIABLE linux_status OUTPUT_VARIABLE linux_out ERROR_VARIABLE linux_err)
if(NOT linux_status EQUAL 0)
  message(FATAL_ERROR "the Linux build failed (${linux_status}):\n${linux_out}${linux_err}")
endif()

execute_process(COMMAND ${fixed_clock} ${WINE_RUN} ${DLL_HOST} ${JOB} ${WORK}/windows
                RESULT_VARIABLE windows_status OUTPUT_VARIABLE windows_out ERROR_VARIABLE windows_err)
if(NOT windows_status EQUAL 0)
  message(FATAL_ERROR "dll_host failed (${windows_status}):\n${windows_out}${windows_err}")
endif()
message(STATUS "dll_host:\n${windows_out}")

file(GLOB linux_programs RELATIVE ${WORK}/linux ${WORK}/linux/*.PRG)
file(GLOB windows_programs RELATIVE ${WORK}/windows ${WORK}/windows/*.PRG)
list(SORT linux_programs)
list(SORT windows_programs)
if(NOT linux_programs OR NOT linux_programs STREQUAL windows_programs)
  message(FATAL_ERROR "programs differ: Linux [${linux_programs}], Windows [${windows_programs}]")
endif()
foreach(program IN LISTS linux_programs)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/linux/${program} ${WORK}/windows/${program}
                  RESULT_VARIABLE differ)
  if(NOT differ EQUAL 0)
    message(FATAL_ERROR "${program} differs between the Linux and the Windows build")
  endif()
  file(SIZE ${WORK}/windows/${program} size)
  message(STATUS "${program}: ${size} bytes, identical")
endforeach()

# The counter: each value as REG_SZ of 3 bytes, the same bytes as the Linux
# store's files.
foreach(value "Serial Number" "Serial Month" "Serial Day")
  file(READ "${key_folder}/${value}" hex HEX)
  string(REGEX REPLACE "(..)" " \\1" spaced "${hex}")
  string(LENGTH "${hex}" digits)
  math(EXPR size "${digits} / 2")
  set(expected "${value}: REG_SZ ${size}${spaced}")
  string(FIND "${windows_out}" "${expected}\n" at)
  if(at EQUAL -1 OR NOT size EQUAL 3)
    message(FATAL_ERROR "the registry does not hold \"${expected}\" (3 bytes):\n${windows_out}")
  endif()
endforeach()
string(FIND "${windows_out}" "result: true\n" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the generation did not succeed:\n${windows_out}")
endif()
