# SPDX-License-Identifier: GPL-2.0-or-later
# The installed package is one folder, as the launcher expects it: the programs and the
# documents side by side, so `cmake --install build --prefix DIR` makes DIR the package
# directory and `DIR/orvauto DIR` runs the chart there. Programs that are not built yet
# and documents that are not written yet are left out.
foreach(program orvant25 orvprep orvread orvauto)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION .)
  endif()
endforeach()
# The modules (the window and the sound; the calendar; the plot; the terminal's pictures)
# are loaded from the programs' folder.
foreach(module orvanta_media orvanta_ical orvanta_plot orvanta_pictures)
  if(TARGET ${module})
    install(TARGETS ${module} LIBRARY DESTINATION .)
  endif()
endforeach()
set(ORVANTA_DOCUMENTS README.TXT HISTORY.DOC VENDOR.DOC FONTS.TXT)
foreach(document ${ORVANTA_DOCUMENTS})
  install(FILES ${PROJECT_SOURCE_DIR}/docs/${document} DESTINATION . OPTIONAL)
endforeach()
