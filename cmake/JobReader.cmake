# The command-line host's job reader (tools/JobFile.cpp and what it needs),
# for the programs besides the host that read job files the way it does: the
# golden tests, the reading benchmark and the Windows hosts of the tests.
#
#   ppdriver_add_job_reader(TARGET)   compiles the reader into TARGET, with
#                                     the quick reading where there is one
set(PPDRIVER_JOB_READER_SOURCES JobFile.cpp JobRecordFields.cpp JsonInput.cpp FileBytes.cpp Latin1Text.cpp
    NearestWord.cpp TableFileFaults.cpp)

function(ppdriver_add_job_reader target)
  if(NOT TARGET nlohmann_json::nlohmann_json)  # a cross build has it from cmake/CrossHeaderLibraries.cmake
    find_package(nlohmann_json 3 REQUIRED)
  endif()
  foreach(file IN LISTS PPDRIVER_JOB_READER_SOURCES)
    target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tools/${file})
  endforeach()
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tools)
  target_link_libraries(${target} PRIVATE nlohmann_json::nlohmann_json)
  ppdriver_use_quick_json(${target})
endfunction()
