# Debian packages with CPack (`cpack -G DEB` in a build folder):
#   libppdriver<major>  the library and its operator modules   (component runtime)
#   libppdriver-dev     headers, CMake package, .pc, example host (component development)
#   ppdriver            the command-line host, manual pages, completion, examples (component cli)
# Binaries are stripped; their debug symbols go into -dbgsym packages.
# Dependencies on system libraries come from dpkg-shlibdeps (package dpkg-dev).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ppdriver)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_VENDOR "The ppdriver developers")
set(CPACK_PACKAGE_CONTACT "The ppdriver developers <ppdriver@localhost>")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The library of this build, for the command-line host's dependency on it.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${PROJECT_BINARY_DIR})
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_DEBUGINFO_PACKAGE ON)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
set(CPACK_COMPONENTS_ALL runtime development cli)

set(PPDRIVER_RUNTIME_PACKAGE libppdriver${PROJECT_VERSION_MAJOR})
set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME ${PPDRIVER_RUNTIME_PACKAGE})
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libppdriver-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_CLI_PACKAGE_NAME ppdriver)
set(CPACK_DEBIAN_CLI_PACKAGE_SECTION utils)
# The library's own package, exactly this version, for what is built on it.
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS "${PPDRIVER_RUNTIME_PACKAGE} (= ${PROJECT_VERSION})")
set(CPACK_DEBIAN_CLI_PACKAGE_DEPENDS "${PPDRIVER_RUNTIME_PACKAGE} (= ${PROJECT_VERSION})")

set(CPACK_COMPONENT_RUNTIME_DESCRIPTION "The ppdriver library: turns a planned bending job into press-brake programs.")
set(CPACK_COMPONENT_DEVELOPMENT_DESCRIPTION "Headers, CMake package and pkg-config file for hosts of the ppdriver library.")
set(CPACK_COMPONENT_CLI_DESCRIPTION "ppdriver: command-line host, program and table tools for the ppdriver library.")
include(CPack)
