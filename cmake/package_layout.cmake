# SPDX-License-Identifier: GPL-2.0-or-later
# What `cmake --install build --prefix P` puts where (`--strip` strips the programs and the
# modules). The standard layout (GNUInstallDirs): P/bin the programs, P/lib/orvanta the
# modules, P/share/doc/orvanta the documents and the copyright, and in P/share the desktop
# entries, the icon and the AppStream metadata. The folder layout (-DORVANTA_INSTALL_LAYOUT=
# folder) is the one package folder that the launcher expects: the programs, the modules and
# the documents side by side, so that `P/orvauto P` runs the chart there. Both put the manual
# pages and the completion into P/share (docs/man). Programs that are not built yet and
# documents that are not written yet are left out.
#
# The programs are the same for both layouts, so the layout is also taken from
# ORVANTA_INSTALL_LAYOUT in the environment of `cmake --install`: the install tests lay out
# one build both ways.
install(CODE "
  set(orv_layout \"${ORVANTA_INSTALL_LAYOUT}\")
  if(DEFINED ENV{ORVANTA_INSTALL_LAYOUT})
    set(orv_layout \"\$ENV{ORVANTA_INSTALL_LAYOUT}\")
  endif()
  if(orv_layout STREQUAL \"folder\")
    set(orv_program_dir .)
    set(orv_module_dir .)
    set(orv_document_dir .)
  elseif(orv_layout STREQUAL \"standard\")
    set(orv_program_dir \"${CMAKE_INSTALL_BINDIR}\")
    set(orv_module_dir \"${CMAKE_INSTALL_LIBDIR}/orvanta\")
    set(orv_document_dir \"${CMAKE_INSTALL_DOCDIR}\")
  else()
    message(FATAL_ERROR \"ORVANTA_INSTALL_LAYOUT is standard or folder, not \${orv_layout}\")
  endif()")

# orv_programs builds what the install holds and nothing else (no test, no benchmark): the
# programs, their modules and the documents copied beside them; scripts/run.sh builds it.
add_custom_target(orv_programs)
foreach(program orvant25 orvprep orvread orvauto)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION "\${orv_program_dir}")
    add_dependencies(orv_programs ${program})
  endif()
endforeach()
# The modules (the window and the sound; the calendar; the plot; the notices; the terminal's pictures),
# found from the programs' folder.
foreach(module orvanta_media orvanta_ical orvanta_plot orvanta_notify orvanta_pictures)
  if(TARGET ${module})
    install(TARGETS ${module} LIBRARY DESTINATION "\${orv_module_dir}")
    add_dependencies(orv_programs ${module})
  endif()
endforeach()
set(ORVANTA_DOCUMENTS README.TXT HISTORY.DOC VENDOR.DOC FONTS.TXT)
foreach(document ${ORVANTA_DOCUMENTS})
  install(FILES ${PROJECT_SOURCE_DIR}/docs/${document} DESTINATION "\${orv_document_dir}" OPTIONAL)
endforeach()

# Files of the standard layout alone, into DESTINATION under the prefix.
function(orv_install_standard destination)
  foreach(file ${ARGN})
    install(CODE "
      if(NOT orv_layout STREQUAL \"folder\")
        file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${destination}\" TYPE FILE
             FILES \"${file}\")
      endif()")
  endforeach()
endfunction()
# The copyright in Debian's machine-readable form, which a package keeps beside its documents.
orv_install_standard(${CMAKE_INSTALL_DOCDIR} ${PROJECT_SOURCE_DIR}/desktop/copyright)
# The menu entries, the metadata and the icon (desktop/, tools/icon.cmake).
orv_install_standard(${CMAKE_INSTALL_DATADIR}/applications
                     ${PROJECT_SOURCE_DIR}/desktop/${ORVANTA_APP_ID}.desktop
                     ${PROJECT_SOURCE_DIR}/desktop/${ORVANTA_APP_ID}.Persons.desktop)
orv_install_standard(${CMAKE_INSTALL_DATADIR}/metainfo ${ORVANTA_METAINFO})
foreach(size ${ORVANTA_ICON_SIZES})
  orv_install_standard(${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
                       ${ORVANTA_ICON_DIR}/${size}x${size}/${ORVANTA_APP_ID}.png)
endforeach()
orv_install_standard(${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
                     ${ORVANTA_ICON_DIR}/${ORVANTA_APP_ID}.svg)

# The reminders' systemd user units (standard layout alone). The user manager looks in
# P/lib/systemd/user for the prefixes /usr and /usr/local only, and in P/share/systemd/user
# for ~/.local and every prefix whose share folder is in XDG_DATA_DIRS. The service names the
# installed program by its path under the prefix of this install: a package build installs
# with the prefix /usr into a staging DESTDIR, so its unit names /usr/bin/orvant25.
install(CODE "
  if(NOT orv_layout STREQUAL \"folder\")
    set(ORV_REMIND_PROGRAM \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/orvant25\")
    # systemd's quoting: % starts a specifier, and a path with a space is quoted.
    string(REPLACE \"%\" \"%%\" ORV_REMIND_PROGRAM \"\${ORV_REMIND_PROGRAM}\")
    string(REPLACE \"\\\\\" \"\\\\\\\\\" ORV_REMIND_PROGRAM \"\${ORV_REMIND_PROGRAM}\")
    string(REPLACE \"\\\"\" \"\\\\\\\"\" ORV_REMIND_PROGRAM \"\${ORV_REMIND_PROGRAM}\")
    set(ORV_REMIND_PROGRAM \"\\\"\${ORV_REMIND_PROGRAM}\\\"\")
    if(CMAKE_INSTALL_PREFIX STREQUAL \"/usr\" OR CMAKE_INSTALL_PREFIX STREQUAL \"/usr/local\")
      set(orv_units_folder \"\${CMAKE_INSTALL_PREFIX}/lib/systemd/user\")
    else()
      set(orv_units_folder \"\${CMAKE_INSTALL_PREFIX}/share/systemd/user\")
    endif()
    set(orv_units \"\$ENV{DESTDIR}\${orv_units_folder}\")
    configure_file(\"${PROJECT_SOURCE_DIR}/desktop/orvanta-remind.service.in\"
                   \"\${orv_units}/orvanta-remind.service\" @ONLY)
    message(STATUS \"Installing: \${orv_units}/orvanta-remind.service\")
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${orv_units}/orvanta-remind.service\")
    file(INSTALL DESTINATION \"\${orv_units_folder}\" TYPE FILE
         FILES \"${PROJECT_SOURCE_DIR}/desktop/orvanta-remind.timer\")
  endif()")
