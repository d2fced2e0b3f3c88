# The art pipeline: every SVG under assets/art/ becomes a PNG in the build tree's
# assets/Resources/ under the same relative name (assets/art/CoinSkin/jinbi_5.svg ->
# assets/Resources/CoinSkin/jinbi_5.png), and the UI font is copied next to them.
# tools/art/make_art.py writes the SVG families; rsvg-convert rasterises them.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(TUMBLE_FONT_FILE /usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf CACHE FILEPATH
    "TrueType font of the UI (Comfortaa Bold, a rounded display face)")
set(TUMBLE_FALLBACK_FONT_FILE /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf CACHE FILEPATH
    "TrueType font for the glyphs the UI font lacks (DejaVu Sans Bold)")

file(GLOB_RECURSE ART_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/art/*.svg)
set(ART_OUTPUTS)
foreach(svg ${ART_SOURCES})
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/assets/art ${svg})
  string(REGEX REPLACE "\\.svg$" ".png" rel_png ${rel})
  set(png ${CMAKE_BINARY_DIR}/assets/Resources/${rel_png})
  get_filename_component(png_dir ${png} DIRECTORY)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${png_dir}
    COMMAND ${RSVG_CONVERT} --format=png --output=${png} ${svg}
    DEPENDS ${svg}
    COMMENT "Rasterising ${rel}"
    VERBATIM)
  list(APPEND ART_OUTPUTS ${png})
endforeach()

set(FONT_OUTPUT ${CMAKE_BINARY_DIR}/assets/Fonts/Comfortaa-Bold.ttf)
set(FALLBACK_FONT_OUTPUT ${CMAKE_BINARY_DIR}/assets/Fonts/DejaVuSans-Bold.ttf)
add_custom_command(OUTPUT ${FONT_OUTPUT} ${FALLBACK_FONT_OUTPUT}
  COMMAND ${CMAKE_COMMAND} -E copy ${TUMBLE_FONT_FILE} ${FONT_OUTPUT}
  COMMAND ${CMAKE_COMMAND} -E copy ${TUMBLE_FALLBACK_FONT_FILE} ${FALLBACK_FONT_OUTPUT}
  DEPENDS ${TUMBLE_FONT_FILE} ${TUMBLE_FALLBACK_FONT_FILE}
  COMMENT "Copying the UI fonts"
  VERBATIM)

add_custom_target(art ALL DEPENDS ${ART_OUTPUTS} ${FONT_OUTPUT} ${FALLBACK_FONT_OUTPUT})
add_dependencies(tumble art)
