# The Debian package of everything installed: `cpack -G DEB` in the build
# folder (see README.md). Files install under /usr there, whatever
# CMAKE_INSTALL_PREFIX says.

set(MORVELA_PACKAGE_MAINTAINER "Morvela maintainers <maintainers@morvela.example>"
    CACHE STRING "Maintainer field of the Debian package: Name <address>")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME morvela)
set(CPACK_PACKAGE_VENDOR "The Morvela developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "written multiplication practice sheets for primary school")
set(CPACK_PACKAGE_DESCRIPTION_FILE ${PROJECT_SOURCE_DIR}/packaging/description.txt)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Folders that installing creates get the usual modes, whatever the umask.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The Debian revision: raise it for a new package of the same version, and add
# an entry to packaging/changelog.Debian.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${MORVELA_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# dpkg-shlibdeps finds the libraries the program links (Qt, the C++
# runtime); these are what it only looks up by name while running: libcups,
# opened when a run first prints to a queue, the window's Japanese face, the
# face of the answers printed on a sheet, and Qt's own Japanese translations
# for its standard dialogs.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic, fonts-dejavu-core")
if(MORVELA_WITH_CUPS)
  # Named as the package that holds the libcups found here: libcups2, or
  # libcups2t64 from Debian 13 on.
  set(cups_package libcups2)
  if(CUPS_LIBRARIES)
    file(REAL_PATH "${CUPS_LIBRARIES}" cups_library)
    execute_process(COMMAND dpkg-query -S "${cups_library}" OUTPUT_VARIABLE cups_owner RESULT_VARIABLE cups_unknown
                    ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(cups_unknown EQUAL 0 AND cups_owner MATCHES "^([^:, ]+)")
      set(cups_package ${CMAKE_MATCH_1})
    endif()
  endif()
  string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", ${cups_package} (>= 2.2)")
endif()
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")

include(CPack)
