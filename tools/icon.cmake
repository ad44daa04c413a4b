# SPDX-License-Identifier: GPL-2.0-or-later
# The icon, drawn at build time by a host tool: the hicolor PNGs and SVG that the install puts
# under share/icons, and the RGBA header that the media module gives its window. Included
# from the top CMakeLists.txt before the folders that use it.
find_package(PNG REQUIRED)
add_executable(orv_icon_maker ${PROJECT_SOURCE_DIR}/tools/icon_maker.cpp)
target_link_libraries(orv_icon_maker PRIVATE PNG::PNG)
set_target_properties(orv_icon_maker PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)

set(ORVANTA_ICON_SIZES 16 22 24 32 48 64 128 256)
set(ORVANTA_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
set(ORVANTA_WINDOW_ICON_HEADER ${ORVANTA_ICON_DIR}/window_icon.h)
set(orv_icon_outputs ${ORVANTA_WINDOW_ICON_HEADER} ${ORVANTA_ICON_DIR}/${ORVANTA_APP_ID}.svg)
foreach(size ${ORVANTA_ICON_SIZES})
  list(APPEND orv_icon_outputs ${ORVANTA_ICON_DIR}/${size}x${size}/${ORVANTA_APP_ID}.png)
endforeach()
add_custom_command(
  OUTPUT ${orv_icon_outputs}
  COMMAND orv_icon_maker ${ORVANTA_ICON_DIR} ${ORVANTA_APP_ID} ${ORVANTA_WINDOW_ICON_HEADER} 64
          ${ORVANTA_ICON_SIZES}
  DEPENDS orv_icon_maker
  COMMENT "Drawing the icon"
  VERBATIM)
add_custom_target(orv_icons ALL DEPENDS ${orv_icon_outputs})
