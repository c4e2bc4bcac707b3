# The Windows resource script (dialog templates and string table), written at
# build time from resources/ by a small program built for the build machine.
# Sets PPDRIVER_RESOURCE_SCRIPT to the generated .rc file.
set(PPDRIVER_RESOURCE_SCRIPT ${CMAKE_CURRENT_BINARY_DIR}/ppdriver.rc)
set(rc_writer_sources
  ${CMAKE_CURRENT_SOURCE_DIR}/operator/win32/generator/WriteResourceScript.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/resources/DialogTemplate.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/resources/StringTable.cpp)
if(CMAKE_CROSSCOMPILING)
  # The cross compiler's programs cannot run here: the build machine's
  # compiler makes the writer.
  find_program(PPDRIVER_HOST_CXX NAMES c++ g++ clang++ REQUIRED)
  set(rc_writer ${CMAKE_CURRENT_BINARY_DIR}/write_resource_script)
  add_custom_command(OUTPUT ${rc_writer}
    COMMAND ${PPDRIVER_HOST_CXX} -std=c++17 -O1 -I${CMAKE_CURRENT_SOURCE_DIR} ${rc_writer_sources} -o ${rc_writer}
    DEPENDS ${rc_writer_sources} ${CMAKE_CURRENT_SOURCE_DIR}/resources/DialogTemplate.h
            ${CMAKE_CURRENT_SOURCE_DIR}/resources/StringTable.h
    COMMENT "Building the resource script writer for the build machine" VERBATIM)
else()
  add_executable(write_resource_script ${rc_writer_sources})
  target_include_directories(write_resource_script PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  set(rc_writer write_resource_script)
endif()
add_custom_command(OUTPUT ${PPDRIVER_RESOURCE_SCRIPT}
  COMMAND ${rc_writer} ${PPDRIVER_RESOURCE_SCRIPT}
  DEPENDS ${rc_writer}
  COMMENT "Writing ppdriver.rc from resources/" VERBATIM)
add_custom_target(ppdriver_resource_script DEPENDS ${PPDRIVER_RESOURCE_SCRIPT})
