# The quick reading of large job files (tools/QuickJson.cpp) on simdjson
# from the system. The Windows build has no simdjson and reads every job
# carefully (tools/JsonInput.cpp).
#
#   ppdriver_use_quick_json(TARGET)   compiles the quick reading into TARGET
if(NOT WIN32)
  find_package(simdjson CONFIG REQUIRED)
endif()

function(ppdriver_use_quick_json target)
  if(WIN32)
    return()
  endif()
  target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tools/QuickJson.cpp)
  target_compile_definitions(${target} PRIVATE PPDRIVER_QUICK_JSON=1)
  target_link_libraries(${target} PRIVATE simdjson::simdjson)
endfunction()
