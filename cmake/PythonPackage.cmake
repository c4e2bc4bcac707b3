# The Python package ppdriver (python/ppdriver/: pure Python over the C
# interface, with ctypes), installed into <prefix>/lib/python3/dist-packages/
# in the install component "python". The build writes _location.py beside
# it, which names the library of its own prefix: a path relative to the
# package's folder, so that the package finds it without LD_LIBRARY_PATH
# wherever the prefix is, or with PPDRIVER_PYTHON_LIBRARY_BY_NAME the
# library's file name alone (libppdriver.so.0), which the system's loader
# finds: for a distribution package, which is the same for every
# architecture and so cannot name the library's folder. PPDRIVER_LIBRARY
# names another library when the package is used.
set(PPDRIVER_PYTHON_DIR lib/python3/dist-packages CACHE STRING
    "Where the Python package ppdriver is installed (relative to the prefix)")
option(PPDRIVER_PYTHON_LIBRARY_BY_NAME "The installed Python package loads the library by its file name alone" OFF)

if(WIN32)
  set(ppdriver_python_library_dir ${CMAKE_INSTALL_BINDIR})
  set(ppdriver_python_library ppdriver.dll)
else()
  set(ppdriver_python_library_dir ${CMAKE_INSTALL_LIBDIR})
  set(ppdriver_python_library ${CMAKE_SHARED_LIBRARY_PREFIX}ppdriver${CMAKE_SHARED_LIBRARY_SUFFIX}.${PROJECT_VERSION_MAJOR})
endif()
if(PPDRIVER_PYTHON_LIBRARY_BY_NAME)
  set(PPDRIVER_PYTHON_LIBRARY_LOCATION ${ppdriver_python_library})
else()
  # Both folders relative to the same prefix, whatever it is at install time.
  foreach(dir ppdriver_python_library_dir PPDRIVER_PYTHON_DIR)
    if(IS_ABSOLUTE "${${dir}}")
      set(${dir}_full "${${dir}}")
    else()
      set(${dir}_full "/prefix/${${dir}}")
    endif()
  endforeach()
  file(RELATIVE_PATH PPDRIVER_PYTHON_LIBRARY_LOCATION "${PPDRIVER_PYTHON_DIR_full}/ppdriver"
       "${ppdriver_python_library_dir_full}/${ppdriver_python_library}")
endif()
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/cmake/ppdriver_location.py.in
               ${CMAKE_CURRENT_BINARY_DIR}/python/ppdriver/_location.py @ONLY)

file(GLOB ppdriver_python_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/python/ppdriver/*.py)
install(FILES ${ppdriver_python_sources} ${CMAKE_CURRENT_SOURCE_DIR}/python/ppdriver/py.typed
              ${CMAKE_CURRENT_BINARY_DIR}/python/ppdriver/_location.py
        DESTINATION ${PPDRIVER_PYTHON_DIR}/ppdriver COMPONENT python)
