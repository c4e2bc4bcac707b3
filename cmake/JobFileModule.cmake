# The job-file reader as a module, libppdriver-jobfile.so, which the C
# interface loads when a host first reads a job file (capi/JobFileReader.h):
# built into and installed in the folder ppdriver/ beside libppdriver.so, as
# the operator interface modules are (the library finds it by the same
# rule), in the install component "jobfile". It holds the reader and the
# parts of the library it needs, and links simdjson where the quick reading
# has it; libppdriver.so lends it the record classes. On Windows the reader
# is part of ppdriver.dll instead (cmake/Libraries.cmake).
if(NOT WIN32)
  set(parts ppdriver_jobfile ppdriver_job ppdriver_input ppdriver_tableformat ppdriver_platform_services)
  set(objects)
  foreach(part IN LISTS parts)
    list(APPEND objects $<TARGET_OBJECTS:${part}>)
  endforeach()
  add_library(ppdriver-jobfile MODULE ${objects})
  target_link_libraries(ppdriver-jobfile PRIVATE ${parts} ppdriver)
  set_target_properties(ppdriver-jobfile PROPERTIES
    OUTPUT_NAME ppdriver-jobfile
    PREFIX lib
    LIBRARY_OUTPUT_DIRECTORY $<TARGET_FILE_DIR:ppdriver>/ppdriver)
  if(NOT PPDRIVER_SANITIZE AND NOT APPLE)
    # A symbol the library does not lend fails the build, not the load.
    target_link_options(ppdriver-jobfile PRIVATE -Wl,-z,defs)
  endif()
  install(TARGETS ppdriver-jobfile LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/ppdriver COMPONENT jobfile)
endif()
