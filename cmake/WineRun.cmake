# A cross build runs its Windows programs (test discovery, the tests) through
# Wine, in a Wine prefix of its own inside the build folder, so nothing here
# touches the user's ~/.wine or their registry. The prefix is made once, by
# whichever run comes first; the others wait for it.
find_program(PPDRIVER_WINE NAMES wine64 wine)
find_program(PPDRIVER_WINEBOOT NAMES wineboot)
if(PPDRIVER_WINE AND PPDRIVER_WINEBOOT)
  set(PPDRIVER_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
  set(PPDRIVER_WINE_RUN ${CMAKE_BINARY_DIR}/wine-run)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.in ${PPDRIVER_WINE_RUN} @ONLY
                 FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${PPDRIVER_WINE_RUN})
else()
  message(STATUS "Wine not found: the Windows programs are built but not run")
  set(CMAKE_CROSSCOMPILING_EMULATOR "")
endif()
