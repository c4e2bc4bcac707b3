# Header-only libraries for a cross build: CLI11 and nlohmann/json are taken
# from the build machine's Debian packages, but only their own headers, never
# the rest of /usr/include, so the target's C library headers stay in force.
function(ppdriver_header_library target folder)
  if(TARGET ${target})
    return()
  endif()
  set(include_root ${CMAKE_BINARY_DIR}/cross-headers/${folder})
  if(NOT EXISTS ${include_root}/${folder})
    file(MAKE_DIRECTORY ${include_root})
    file(CREATE_LINK /usr/include/${folder} ${include_root}/${folder} SYMBOLIC)
  endif()
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${include_root})
endfunction()

ppdriver_header_library(CLI11::CLI11 CLI)
ppdriver_header_library(nlohmann_json::nlohmann_json nlohmann)
