# SPDX-License-Identifier: GPL-2.0-or-later
# scripts/deb.sh makes orvanta_2.5-1_amd64.deb: `cpack -G DEB` in a build configured with
# -DORVANTA_DEBIAN_PACKAGE=ON, which links the system's shared libraries (Debian wants no
# copies of them in the programs) and installs the manual pages and the changelog compressed
# as Debian wants them. The package is the standard layout under /usr, stripped, its
# dependencies computed by dpkg-shlibdeps from the programs and the modules, with the
# copyright in Debian's machine-readable form. Other builds make no package: theirs would
# carry copies of the system's libraries.
if(NOT ORVANTA_DEBIAN_PACKAGE)
  return()
endif()
if(ORVANTA_INSTALL_LAYOUT STREQUAL "folder")
  message(FATAL_ERROR "The Debian package has the standard layout: ORVANTA_INSTALL_LAYOUT=standard")
endif()

# Debian keeps the changelog compressed at the highest level, without a time stamp.
set(orv_changelog_gz ${CMAKE_BINARY_DIR}/debian/changelog.Debian.gz)
add_custom_command(
  OUTPUT ${orv_changelog_gz}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/debian
  COMMAND gzip -9 -n -c ${PROJECT_SOURCE_DIR}/desktop/changelog.Debian > ${orv_changelog_gz}
  DEPENDS ${PROJECT_SOURCE_DIR}/desktop/changelog.Debian
  COMMENT "Compressing the Debian changelog")
add_custom_target(orv_debian_changelog ALL DEPENDS ${orv_changelog_gz})
install(FILES ${orv_changelog_gz} DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_PACKAGE_NAME orvanta)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Orvanta contributors")
set(CPACK_PACKAGE_CONTACT "Orvanta contributors <dev@orvanta.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "biorhythm chart, person editor and document viewer")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${ORVANTA_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The plot module's cairo finds its fonts through fontconfig at run time, which no library
# dependency brings; dpkg-shlibdeps' dependencies are added to this one.
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-dejavu-core)
# The modules live in a private folder; dpkg-shlibdeps looks there for what they provide.
# (Below /usr/lib itself CPack would add ldconfig scripts for them, which leave the package
# half-removed until a purge; scripts/deb.sh configures the prefix /usr, for which
# GNUInstallDirs gives the multiarch library folder.)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_INSTALL_FULL_LIBDIR}/orvanta)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Orvanta shows the physical (23-day), emotional (28-day) and intellectual
(33-day) biorhythms counted from a day of birth as bar gauges for the chart
day, with the person's particulars, up to three companions and a reading of
the day, in a 640 x 350, 16-colour window, or in a terminal as a picture
(kitty, iTerm2 or sixel) or as text.

The package holds the chart (orvant25), which also writes the charts of many
days as text or JSON, the critical days as an iCalendar file, the chart as a
PNG picture and the curves of many days as PDF, SVG or PNG, tells of the
coming critical days as desktop notifications (a systemd user timer, off
until the user enables it) and in a status bar line, and compares the
persons; the text-mode person editor (orvprep); the document viewer (orvread)
and the launcher (orvauto).")
set(CPACK_GENERATOR DEB)
include(CPack)
