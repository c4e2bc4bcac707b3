# ppdriver_add_operator_module(NAME [INCLUDES dir...] [LIBRARIES lib...])
#
# Builds the operator interface operator/NAME/*.cpp as
#   ppdriver-NAME          the module libppdriver-NAME.so that the library
#                          loads when NAME is chosen; built into and
#                          installed in the folder ppdriver/ beside
#                          libppdriver.so (operator/OperatorModuleLoader.cpp),
#                          in the install component operator-NAME
#   ppdriver_NAME_static   the same code as a static library on top of
#                          ppdriver_static, for programs that link the
#                          interface in (they call SetBuiltInOperatorModule)
# INCLUDES and LIBRARIES are what the interface's own code needs (its
# toolkit); the core library never links them.
function(ppdriver_add_operator_module name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "INCLUDES;LIBRARIES")
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/operator/${name}/*.cpp)

  set(objects ppdriver_${name}_objects)
  add_library(${objects} OBJECT ${sources})
  target_include_directories(${objects} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/include)
  target_include_directories(${objects} SYSTEM PRIVATE ${arg_INCLUDES})
  # For the toolkit's compile flags and include folders (imported targets).
  target_link_libraries(${objects} PRIVATE ${arg_LIBRARIES})

  set(module ppdriver-${name})
  add_library(${module} MODULE $<TARGET_OBJECTS:${objects}>)
  set_target_properties(${module} PROPERTIES
    OUTPUT_NAME ppdriver-${name}
    PREFIX lib
    LIBRARY_OUTPUT_DIRECTORY $<TARGET_FILE_DIR:ppdriver>/ppdriver)
  # The framework comes from the loaded libppdriver.so (its module node).
  target_link_libraries(${module} PRIVATE ppdriver ${arg_LIBRARIES})
  if(NOT PPDRIVER_SANITIZE AND NOT WIN32 AND NOT APPLE)
    # A framework symbol the library does not lend fails the build, not the load.
    target_link_options(${module} PRIVATE -Wl,-z,defs)
  endif()
  install(TARGETS ${module} LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/ppdriver COMPONENT operator-${name})

  add_library(ppdriver_${name}_static STATIC $<TARGET_OBJECTS:${objects}>)
  target_link_libraries(ppdriver_${name}_static PUBLIC ppdriver_static ${arg_LIBRARIES})
  target_include_directories(ppdriver_${name}_static SYSTEM PUBLIC ${arg_INCLUDES})
endfunction()
