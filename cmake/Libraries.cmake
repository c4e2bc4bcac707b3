# The library's code in named parts. Each part is compiled once (an object
# library) and linked into every program that needs it: libppdriver.so, the
# job-file module, the command-line host, the test programs, the fuzz
# targets and the benchmarks. Outside the library a part's functions are the
# program's own copy (libppdriver.so keeps its own hidden).
#
#   ppdriver_progfile           progfile/: the program file format
#   ppdriver_tableformat        the table file format and what makes a table
#                               file well-formed (benddata/TableFile*.cpp)
#   ppdriver_platform_services  the platform's file layer: reading an input
#                               file or standard input, writing files, and
#                               the texts and places of its messages
#   ppdriver_input              input/: reading inputs from elsewhere (files
#                               and standard input, JSON with the places of
#                               its faults) and the library's Latin-1 texts
#   ppdriver_job                job/: a job's records and what they must
#                               agree on before it is generated
#   ppdriver_jobfile            jobfile/: the job-file reader, with the quick
#                               reading on simdjson where it is installed
#
# A program links a part with target_link_libraries, and each part it needs
# by name: the objects of a part reach only the program that names it.
# PPDRIVER_LIBRARY_PART_SOURCES lists their sources, which the library's
# other code (ppdriver_objects) leaves out.
#
#   ppdriver_library_code(TARGET)   compiles TARGET as code of the library:
#                                   its include folders, its floating-point
#                                   rules, inlining across its files

function(ppdriver_library_code target)
  target_compile_definitions(${target} PUBLIC PPDRIVER_BUILDING)
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/include)
  # Calls inside the library go straight to its own functions, exported ones
  # included (nothing may replace them), and optimised builds inline across
  # the library's files: the generation runs through many small accessors.
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(${target} PRIVATE -fno-semantic-interposition)
  endif()
  # The bend data in the programs are the same bits on every platform only
  # when each floating-point operation is rounded as written: the compiler
  # forms no fused multiply-add on its own (GCC and Clang may, where the
  # processor has them), nothing is kept in x87 extended precision (x86-64
  # uses SSE2; a 32-bit x86 build is told to), and nothing is reordered (no
  # -ffast-math anywhere). The elementary functions are the library's own
  # (benddata/PortableMath.h).
  if(PPDRIVER_GNU_FLAGS)
    target_compile_options(${target} PRIVATE -ffp-contract=off)
    if(CMAKE_SIZEOF_VOID_P EQUAL 4 AND CMAKE_SYSTEM_PROCESSOR MATCHES "^(i.86|x86|X86|AMD64|x86_64)$")
      target_compile_options(${target} PRIVATE -msse2 -mfpmath=sse)
    endif()
  elseif(MSVC)
    # /fp:precise forms no contractions since Visual Studio 2022; clang-cl is
    # told as Clang is.
    target_compile_options(${target} PRIVATE /fp:precise)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
      target_compile_options(${target} PRIVATE /clang:-ffp-contract=off)
    endif()
  endif()
  if(ppdriver_ipo)
    set_target_properties(${target} PROPERTIES
      INTERPROCEDURAL_OPTIMIZATION_RELEASE ON INTERPROCEDURAL_OPTIMIZATION_RELWITHDEBINFO ON)
  endif()
endfunction()

# (Not for the sanitizer and fuzz builds: clang's archives would then hold
# bitcode that the system linker cannot read.)
set(ppdriver_ipo OFF)
if(NOT PPDRIVER_SANITIZE AND NOT PPDRIVER_FUZZ)
  include(CheckIPOSupported)
  check_ipo_supported(RESULT ppdriver_ipo LANGUAGES CXX)
endif()

if(WIN32)
  set(ppdriver_os windows)
  set(ppdriver_os_files platform/windows/RegularFileRead.cpp platform/windows/InputFileRead.cpp
      platform/windows/WindowsError.cpp platform/windows/WindowsFileSystem.cpp platform/windows/NativeFileSystem.cpp)
else()
  set(ppdriver_os posix)
  set(ppdriver_os_files platform/posix/RegularFileRead.cpp platform/posix/InputFileRead.cpp
      platform/posix/PosixFileSystem.cpp platform/posix/NativeFileSystem.cpp)
endif()

set(PPDRIVER_LIBRARY_PART_SOURCES)
# ppdriver_library_part(NAME FILES...): the part NAME of the files named
# relative to the source folder.
function(ppdriver_library_part name)
  set(sources)
  foreach(file IN LISTS ARGN)
    list(APPEND sources ${PROJECT_SOURCE_DIR}/${file})
  endforeach()
  add_library(${name} OBJECT ${sources})
  ppdriver_library_code(${name})
  set(PPDRIVER_LIBRARY_PART_SOURCES ${PPDRIVER_LIBRARY_PART_SOURCES} ${sources} PARENT_SCOPE)
endfunction()

file(GLOB progfile_files RELATIVE ${PROJECT_SOURCE_DIR} CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/progfile/*.cpp)
ppdriver_library_part(ppdriver_progfile ${progfile_files})
ppdriver_library_part(ppdriver_tableformat benddata/TableFileFormat.cpp benddata/TableFileFaults.cpp)
ppdriver_library_part(ppdriver_platform_services platform/EscapedText.cpp platform/TextPosition.cpp platform/Status.cpp
                      ${ppdriver_os_files})

file(GLOB input_files RELATIVE ${PROJECT_SOURCE_DIR} CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/input/*.cpp)
ppdriver_library_part(ppdriver_input ${input_files})
target_link_libraries(ppdriver_input PUBLIC nlohmann_json::nlohmann_json)

file(GLOB job_files RELATIVE ${PROJECT_SOURCE_DIR} CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/job/*.cpp)
ppdriver_library_part(ppdriver_job ${job_files})
target_link_libraries(ppdriver_job PUBLIC nlohmann_json::nlohmann_json)

# The job-file reader, with the entry point of its module
# (jobfile/JobFileModule.cpp), which test programs on ppdriver_static make
# the reader they use (capi/JobFileReader.h).
file(GLOB jobfile_files RELATIVE ${PROJECT_SOURCE_DIR} CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/jobfile/*.cpp)
list(FILTER jobfile_files EXCLUDE REGEX "/QuickJson\\.cpp$")
# The quick reading of large job files on simdjson from the system. The
# Windows build has none and reads every job carefully; so does a build of
# its own without simdjson (a project that builds ppdriver inside itself).
if(NOT WIN32)
  if(PROJECT_IS_TOP_LEVEL)
    find_package(simdjson CONFIG REQUIRED)
  else()
    find_package(simdjson CONFIG QUIET)
  endif()
endif()
if(TARGET simdjson::simdjson)
  list(APPEND jobfile_files jobfile/QuickJson.cpp)
endif()
ppdriver_library_part(ppdriver_jobfile ${jobfile_files})
target_link_libraries(ppdriver_jobfile PUBLIC nlohmann_json::nlohmann_json)
if(TARGET simdjson::simdjson)
  target_compile_definitions(ppdriver_jobfile PRIVATE PPDRIVER_QUICK_JSON=1)
  target_link_libraries(ppdriver_jobfile PUBLIC simdjson::simdjson)
endif()
list(APPEND PPDRIVER_LIBRARY_PART_SOURCES ${PROJECT_SOURCE_DIR}/jobfile/QuickJson.cpp)

# The parts the library itself is made of, besides its own code. On Windows
# the job-file reader is part of ppdriver.dll (capi/JobFileReader.cpp calls
# it directly); elsewhere it is the module libppdriver-jobfile.so
# (cmake/JobFileModule.cmake).
set(PPDRIVER_CORE_PARTS ppdriver_progfile ppdriver_tableformat ppdriver_platform_services ppdriver_input ppdriver_job)
if(WIN32)
  list(APPEND PPDRIVER_CORE_PARTS ppdriver_jobfile)
endif()
