# SPDX-License-Identifier: GPL-2.0-or-later
# The font arrays of the graphics library, made at build time: a host converter reads the
# Hershey fonts (Debian package hershey-fonts-data) and the PC console font (Debian
# package console-data) and writes one C++ source into the build tree, compiled into
# orv_graphics. Nothing is read at run time. Included from platform/graphics.
set(ORVANTA_HERSHEY_DIR /usr/share/hershey-fonts CACHE PATH
    "Folder of the Hershey .jhf fonts (hershey-fonts-data)")
set(ORVANTA_PC_FONT /usr/share/consolefonts/default8x9.psf.gz CACHE FILEPATH
    "PC console font, 8 dots wide, in PC character order (console-data)")

set(orv_font_sources
    ${ORVANTA_PC_FONT}
    ${ORVANTA_HERSHEY_DIR}/gothiceng.jhf  # Gothic
    ${ORVANTA_HERSHEY_DIR}/futural.jhf    # SansSerif
    ${ORVANTA_HERSHEY_DIR}/rowmans.jhf    # Small
    ${ORVANTA_HERSHEY_DIR}/rowmant.jhf)   # Triplex
foreach(font_file ${orv_font_sources})
  if(NOT EXISTS ${font_file})
    message(FATAL_ERROR "Font file ${font_file} is missing: install the Debian packages "
                        "hershey-fonts-data and console-data")
  endif()
endforeach()

# A cross build (the web page's) cannot run what it compiles: it names a converter built
# for the host instead.
set(ORVANTA_FONT_TOOL "" CACHE FILEPATH "A host build of tools/hershey_to_cpp.cpp to use")
if(ORVANTA_FONT_TOOL)
  set(orv_font_tool ${ORVANTA_FONT_TOOL})
else()
  find_package(ZLIB REQUIRED)
  add_executable(orv_hershey_to_cpp ${PROJECT_SOURCE_DIR}/tools/hershey_to_cpp.cpp)
  target_link_libraries(orv_hershey_to_cpp PRIVATE ZLIB::ZLIB)
  target_include_directories(orv_hershey_to_cpp PRIVATE ${PROJECT_SOURCE_DIR})
  set(orv_font_tool orv_hershey_to_cpp)
endif()

set(orv_font_data_cpp ${CMAKE_CURRENT_BINARY_DIR}/font_data_generated.cpp)
add_custom_command(
  OUTPUT ${orv_font_data_cpp}
  COMMAND ${orv_font_tool} ${orv_font_data_cpp} ${orv_font_sources}
  DEPENDS ${orv_font_tool} ${orv_font_sources}
  COMMENT "Converting the fonts into C++ arrays"
  VERBATIM)
target_sources(orv_graphics PRIVATE ${orv_font_data_cpp})
