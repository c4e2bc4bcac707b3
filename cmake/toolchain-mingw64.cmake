# Cross-builds the Windows DLL and programs with mingw-w64 (x86_64, the posix
# thread model, which std::mutex and std::thread need; libwinpthread is linked
# in statically like the rest of the runtime). Programs built for the build
# machine (the resource script writer) are not affected.
#   cmake -S . -B build-mingw -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(PPDRIVER_MINGW_TRIPLET x86_64-w64-mingw32)

find_program(CMAKE_C_COMPILER NAMES ${PPDRIVER_MINGW_TRIPLET}-gcc-posix ${PPDRIVER_MINGW_TRIPLET}-gcc REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${PPDRIVER_MINGW_TRIPLET}-g++-posix ${PPDRIVER_MINGW_TRIPLET}-g++ REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${PPDRIVER_MINGW_TRIPLET}-windres REQUIRED)

set(CMAKE_FIND_ROOT_PATH /usr/${PPDRIVER_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Test programs run through Wine. The prefix is made once per build folder
# (see cmake/WinePrefix.cmake); WINEDEBUG keeps Wine's own chatter out of the
# test output.
find_program(PPDRIVER_WINE NAMES wine64 wine)
if(PPDRIVER_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${PPDRIVER_WINE})
endif()
