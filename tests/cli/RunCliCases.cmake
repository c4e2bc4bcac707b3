# Runs the command-line host's cases (tests/cli/CliCases.cmake) with one
# build's ppdriver and checks each: its exit status, what it printed, the
# files it wrote. With LINUX_CLI as well (the Windows build's run), it runs
# the cases with that program too and then compares every program and table
# file the two wrote, byte for byte.
#
#   cmake -DCLI=... -DPLATFORM=posix|windows [-DLAUNCHER=wine-run] [-DLINUX_CLI=... -DDATE="2026-03-15 10:00:00"]
#         -DSOURCE=... -DWORK=... -P RunCliCases.cmake
#
# Each run starts from an empty serial counter; compared, both run on the
# same fixed date (faketime, UTC), so their programs have the same names and
# bytes. (Alone, they run on the real date: faketime's preloaded library
# would not go with a sanitized build.)
# Today's policies: "@WORK@" is text, not a variable.
cmake_minimum_required(VERSION 3.21)
foreach(required CLI PLATFORM SOURCE WORK)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "${required} is not set")
  endif()
endforeach()
set(fixed_clock)
if(DEFINED LINUX_CLI)
  if(NOT DEFINED DATE)
    message(FATAL_ERROR "DATE is not set")
  endif()
  find_program(FAKETIME faketime REQUIRED)
  set(fixed_clock NO_FAKE_STAT=1 ${FAKETIME} ${DATE})
endif()
set(failures "")

# The forms of the work folder's path the cases name (see CliCases.cmake).
function(path_forms platform folder)
  if(platform STREQUAL "windows")
    string(REPLACE "/" "\\" rooted "${folder}")
    set(separator "\\" PARENT_SCOPE)
    set(native "Z:${rooted}" PARENT_SCOPE)
    set(slashed "Z:${folder}" PARENT_SCOPE)
    set(rooted "${rooted}" PARENT_SCOPE)
  else()
    set(separator "/" PARENT_SCOPE)
    set(native "${folder}" PARENT_SCOPE)
    set(slashed "${folder}" PARENT_SCOPE)
    set(rooted "${folder}" PARENT_SCOPE)
  endif()
endfunction()

function(cli_case)
  cmake_parse_arguments(PARSE_ARGV 0 c "" "NAME;STATUS;OUTPUT;STDIN;DIR" "ARGS;FILES;ABSENT;SAME;COPY")
  set(arguments)
  foreach(argument IN LISTS c_ARGS)
    string(REPLACE "@WORK_SLASHED@" "${slashed}" argument "${argument}")
    string(REPLACE "@WORK_ROOTED@" "${rooted}" argument "${argument}")
    string(REPLACE "@WORK@" "${native}" argument "${argument}")
    string(REPLACE "@S@" "${separator}" argument "${argument}")
    list(APPEND arguments "${argument}")
  endforeach()
  set(problems "")
  while(c_COPY)
    list(POP_FRONT c_COPY from to)
    get_filename_component(to_folder ${work}/${to} DIRECTORY)
    file(MAKE_DIRECTORY ${to_folder})
    file(COPY_FILE ${work}/${from} ${work}/${to} RESULT copied)
    if(NOT copied EQUAL 0)
      string(APPEND problems "  ${from}, which the case needs, cannot be copied: ${copied}\n")
    endif()
  endwhile()
  set(input)
  if(c_STDIN)
    set(input INPUT_FILE ${work}/${c_STDIN})
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC XDG_CONFIG_HOME=${work}/config PPDRIVER_UI=
                          ${fixed_clock} ${launcher} ${cli} ${arguments}
                  WORKING_DIRECTORY ${work}/${c_DIR} ${input} TIMEOUT 120
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(said "${out}${err}")
  string(REPLACE "\r\n" "\n" said "${said}")
  if(NOT status STREQUAL c_STATUS)
    string(APPEND problems "  exit status ${status}, not ${c_STATUS}\n")
  endif()
  if(DEFINED c_OUTPUT AND NOT said MATCHES "${c_OUTPUT}")
    string(APPEND problems "  the output does not match \"${c_OUTPUT}\"\n")
  endif()
  foreach(name IN LISTS c_FILES)
    if(NOT EXISTS ${work}/${name})
      string(APPEND problems "  ${name} was not written\n")
    endif()
  endforeach()
  foreach(name IN LISTS c_ABSENT)
    if(EXISTS ${work}/${name})
      string(APPEND problems "  ${name} was written\n")
    endif()
  endforeach()
  while(c_SAME)
    list(POP_FRONT c_SAME first second)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${work}/${first} ${work}/${second} RESULT_VARIABLE differ)
    if(NOT differ EQUAL 0)
      string(APPEND problems "  ${first} and ${second} differ\n")
    endif()
  endwhile()
  if(problems)
    set(failures "${failures}${platform} ${c_NAME}: ${cli} ${arguments}\n${problems}  it said:\n${said}\n" PARENT_SCOPE)
  endif()
endfunction()

# All cases with `cli` in a fresh work folder.
function(run_cases platform cli launcher work)
  file(REMOVE_RECURSE ${work})
  file(MAKE_DIRECTORY ${work}/job ${work}/config ${work}/browsed-native ${work}/browsed-slashed)
  foreach(name bracket-mm.json panel-inch.json tools.txt)
    file(COPY_FILE ${SOURCE}/examples/${name} ${work}/job/${name})
  endforeach()
  file(COPY ${SOURCE}/examples/tables DESTINATION ${work}/job)
  file(COPY_FILE ${SOURCE}/tests/data/golden/bracket.S1P1.PRG ${work}/recorded-program)
  path_forms(${platform} ${work})
  # The operator script chooses the first run's folder in the platform's own
  # form, the second run's with "/".
  string(REPLACE "\\" "\\\\" native_json "${native}${separator}browsed-native")
  file(WRITE ${work}/actions.json
       "{\"dialogs\": [[{\"action\": \"browse\", \"control\": 1005, \"folder\": \"${native_json}\"}, {\"action\": \"create\"}],\n"
       "  [{\"action\": \"browse\", \"control\": 1005, \"folder\": \"${slashed}/browsed-slashed\"}, {\"action\": \"create\"}]]}\n")
  if(platform STREQUAL "windows")
    # The serial counter of the build's Wine prefix starts empty, as the
    # Linux one in the fresh config folder does.
    execute_process(COMMAND ${launcher} reg delete "HKCU\\Software\\Grendavik\\QuarnelixCommon\\Default" /f
                    OUTPUT_QUIET ERROR_QUIET)
  endif()
  include(${CMAKE_CURRENT_LIST_DIR}/CliCases.cmake)
  set(failures "${failures}" PARENT_SCOPE)
endfunction()

if(DEFINED LINUX_CLI)
  run_cases(posix ${LINUX_CLI} "" ${WORK}/linux)
  run_cases(${PLATFORM} ${CLI} "${LAUNCHER}" ${WORK}/${PLATFORM})
  # The programs and table files of both, byte for byte (the sheets and the
  # JSON name the paths, which differ).
  file(GLOB_RECURSE linux_files LIST_DIRECTORIES false RELATIVE ${WORK}/linux ${WORK}/linux/*.PRG ${WORK}/linux/*.built)
  file(GLOB_RECURSE other_files LIST_DIRECTORIES false RELATIVE ${WORK}/${PLATFORM} ${WORK}/${PLATFORM}/*.PRG
       ${WORK}/${PLATFORM}/*.built)
  list(SORT linux_files)
  list(SORT other_files)
  if(NOT linux_files STREQUAL other_files)
    string(APPEND failures "the builds wrote different files:\n  Linux [${linux_files}]\n  ${PLATFORM} [${other_files}]\n")
  endif()
  foreach(name IN LISTS linux_files)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/linux/${name} ${WORK}/${PLATFORM}/${name}
                    RESULT_VARIABLE differ)
    if(NOT differ EQUAL 0)
      string(APPEND failures "${name} differs between the Linux and the ${PLATFORM} build\n")
    endif()
  endforeach()
  list(LENGTH linux_files compared)
  message(STATUS "${compared} program and table files identical")
else()
  run_cases(${PLATFORM} ${CLI} "${LAUNCHER}" ${WORK}/${PLATFORM})
endif()
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
