# Installs the build into a fresh prefix, builds a host project against it and
# runs the host, comparing its standard output with a file.
# Arguments:
#   BUILD_DIR  the build to install
#   SOURCE     the host project (a CMake project using find_package(ppdriver))
#   WORK       a scratch folder, emptied first
#   PROGRAM    the executable the host project builds
#   EXPECTED   file with the expected standard output; @WORK@ stands for WORK
#   RUN_ARGS   (optional) the host's arguments, a list
#   CHECK_MODULE (optional) ON: the host also runs with PPDRIVER_UI=tty, to see
#              the installed library load its installed terminal module
# The host runs in WORK with its own serial counter (XDG_CONFIG_HOME below
# WORK) and the headless operator interface.
foreach(required BUILD_DIR SOURCE WORK PROGRAM EXPECTED)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "check.cmake needs -D${required}=...")
  endif()
endforeach()

file(REMOVE_RECURSE "${WORK}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${WORK}/prefix"
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "install failed")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" -S "${SOURCE}" -B "${WORK}/build" "-DCMAKE_PREFIX_PATH=${WORK}/prefix"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "configuring the host failed:\n${out}\n${err}")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" --build "${WORK}/build" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "building the host failed:\n${out}\n${err}")
endif()

file(MAKE_DIRECTORY "${WORK}/config")
execute_process(COMMAND "${CMAKE_COMMAND}" -E env "LD_LIBRARY_PATH=${WORK}/prefix/lib" "XDG_CONFIG_HOME=${WORK}/config"
                        "PPDRIVER_UI=headless" "${WORK}/build/${PROGRAM}" ${RUN_ARGS}
                WORKING_DIRECTORY "${WORK}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(READ "${EXPECTED}" expected)
string(CONFIGURE "${expected}" expected @ONLY)
if(NOT rc EQUAL 0 OR NOT out STREQUAL expected)
  message(FATAL_ERROR "the host did not run as expected (${rc}):\n${out}\nexpected:\n${expected}\n${err}")
endif()

# The operator interface modules are installed in the library's folder
# ppdriver/, and the installed library finds its own: in a session without a
# terminal the terminal module loads and says why it cannot run, rather than
# being missing.
# (A host that shows no dialog does not choose an interface: CHECK_MODULE.)
file(GLOB_RECURSE installed_library "${WORK}/prefix/libppdriver.so")
list(GET installed_library 0 installed_library)
get_filename_component(libdir "${installed_library}" DIRECTORY)
if(NOT EXISTS "${libdir}/ppdriver/libppdriver-tty.so")
  message(FATAL_ERROR "ppdriver/libppdriver-tty.so is not installed beside ${installed_library}")
endif()
find_program(SETSID setsid)
if(CHECK_MODULE AND SETSID)
  execute_process(COMMAND "${SETSID}" -w "${CMAKE_COMMAND}" -E env "LD_LIBRARY_PATH=${libdir}"
                          "XDG_CONFIG_HOME=${WORK}/config" "PPDRIVER_UI=tty" "${WORK}/build/${PROGRAM}" ${RUN_ARGS}
                  WORKING_DIRECTORY "${WORK}" INPUT_FILE /dev/null
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(FIND "${out}${err}" "\"tty\" cannot run here: the process has no terminal" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "the installed library did not load its terminal module (${rc}):\n${out}\n${err}")
  endif()
endif()
