# The Windows build's own tests, run through Wine (cmake/WineRun.cmake).
# Included from tests/CMakeLists.txt.

# test_windows (tests/windows/): the registry store, Windows files and the
# clock; the registry tests drive the program dialog's counter.
if(TARGET test_windows)
  target_sources(test_windows PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/dialog/DialogFixture.cpp)
endif()
