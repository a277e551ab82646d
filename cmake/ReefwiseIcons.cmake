# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: Reefwise developers
#
# The program's picture at the sizes the build needs. Its own icon images (16 and 32 pixels,
# res/icons.cpp) are drawn pixel by pixel; every other size is the scalable picture,
# packaging/icons/reefwise.svg, drawn by rsvg-convert (Debian: librsvg2-bin).
#
#   reefwise_render_icon(SIZE OUTPUT)        the SVG as a SIZE x SIZE PNG
#   reefwise_icon_png(SIZE OUTPUT)           the program's own image where it has one of
#                                            SIZE, else the SVG: what hicolor, and a web
#                                            app's manifest, install
#   reefwise_embed_bytes(INPUT OUTPUT)       INPUT's bytes as the body of a C++ array
include_guard(DIRECTORY)
include(${CMAKE_CURRENT_LIST_DIR}/ReefwiseResourceTool.cmake)

find_program(REEFWISE_RSVG_CONVERT rsvg-convert REQUIRED)
set(REEFWISE_ICON_SVG ${PROJECT_SOURCE_DIR}/packaging/icons/reefwise.svg)
# The sizes res/icons.cpp holds as pictures of its own, and the icon group they belong to.
set(REEFWISE_ICON_OWN_SIZES 16 32)
set(REEFWISE_ICON_GROUP 128)

function(reefwise_render_icon size output)
  add_custom_command(OUTPUT ${output}
    COMMAND ${REEFWISE_RSVG_CONVERT} --width ${size} --height ${size} --output ${output} ${REEFWISE_ICON_SVG}
    DEPENDS ${REEFWISE_ICON_SVG}
    COMMENT "The program's picture at ${size} pixels"
    VERBATIM)
endfunction()

function(reefwise_icon_png size output)
  if(size IN_LIST REEFWISE_ICON_OWN_SIZES)
    reefwise_resource_tool(tool tool_depends)
    add_custom_command(OUTPUT ${output}
      COMMAND ${tool} png ${REEFWISE_ICON_GROUP} ${size} ${output}
      DEPENDS ${tool_depends}
      COMMENT "The program's own icon at ${size} pixels"
      VERBATIM)
  else()
    reefwise_render_icon(${size} ${output})
  endif()
endfunction()

function(reefwise_embed_bytes input output)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${input} -DOUTPUT=${output} -P ${PROJECT_SOURCE_DIR}/cmake/embed_bytes.cmake
    DEPENDS ${input} ${PROJECT_SOURCE_DIR}/cmake/embed_bytes.cmake
    VERBATIM)
endfunction()
