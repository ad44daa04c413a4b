# SPDX-License-Identifier: GPL-2.0-or-later
# What `cmake --install build --prefix P` puts where (`--strip` strips the programs and
# modules). The standard layout (GNUInstallDirs): P/bin the programs, P/lib/orvanta the
# modules, P/share/doc/orvanta the documents and the copyright, P/share the manual pages, the
# completion, the desktop entries, the icons and the AppStream metadata. The folder layout
# (-DORVANTA_INSTALL_LAYOUT=folder) is the one package folder that the launcher expects: the
# programs, the modules and the documents side by side, so that `P/orvauto P` runs the chart
# there; the manual pages and the completion still go to P/share. Programs that are not built
# yet and documents that are not written yet are left out.
if(ORVANTA_INSTALL_LAYOUT STREQUAL "folder")
  set(orv_program_dir .)
  set(orv_module_dir .)
  set(orv_document_dir .)
else()
  set(orv_program_dir ${CMAKE_INSTALL_BINDIR})
  set(orv_module_dir ${CMAKE_INSTALL_LIBDIR}/orvanta)
  set(orv_document_dir ${CMAKE_INSTALL_DOCDIR})
endif()
foreach(program orvant25 orvprep orvread orvauto)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${orv_program_dir})
  endif()
endforeach()
# The modules (the window and the sound; the calendar), found from the programs' folder.
foreach(module orvanta_media orvanta_ical)
  if(TARGET ${module})
    install(TARGETS ${module} LIBRARY DESTINATION ${orv_module_dir})
  endif()
endforeach()
set(ORVANTA_DOCUMENTS README.TXT HISTORY.DOC VENDOR.DOC FONTS.TXT)
foreach(document ${ORVANTA_DOCUMENTS})
  install(FILES ${PROJECT_SOURCE_DIR}/docs/${document} DESTINATION ${orv_document_dir} OPTIONAL)
endforeach()
if(NOT ORVANTA_INSTALL_LAYOUT STREQUAL "folder")
  # The copyright in Debian's machine-readable form, which a package keeps beside its
  # documents.
  install(FILES ${PROJECT_SOURCE_DIR}/desktop/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()
