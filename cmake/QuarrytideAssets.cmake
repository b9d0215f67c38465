# The files the program reads from its assets folder at run time (the UI anchors, the setup
# window's fonts), copied beside a target's program as the shaders are.

set(QT_ASSET_FILES "ui/anchors.sexp")

# The setup window looks its fonts up by role names; Debian's DejaVu Sans faces (packages
# fonts-dejavu-core and fonts-dejavu-extra) are copied under them, with their licence. The
# headline and button face is the condensed bold: in the full-width one the consent question
# wraps into the text laid out under it.
set(QT_SETUP_FONT_DIR "/usr/share/fonts/truetype/dejavu" CACHE PATH "Folder of the DejaVu Sans font files")
set(QT_SETUP_FONT_LICENSE "/usr/share/doc/fonts-dejavu-core/copyright" CACHE FILEPATH
    "The DejaVu fonts' licence, copied beside them")
set(QT_SETUP_FONTS
  "DejaVuSans-BoldOblique.ttf=SetupSans-ExtraBoldItalic.ttf"
  "DejaVuSansCondensed-Bold.ttf=SetupSans-Bold.ttf"
  "DejaVuSans.ttf=SetupSans-Medium.ttf")

# qt_assets(target): every asset under assets/ in the target's binary folder, before the target.
function(qt_assets target)
  set(outputs "")
  foreach(name ${QT_ASSET_FILES})
    set(source "${PROJECT_SOURCE_DIR}/assets/${name}")
    set(out "${CMAKE_CURRENT_BINARY_DIR}/assets/${name}")
    add_custom_command(OUTPUT "${out}"
      COMMAND "${CMAKE_COMMAND}" -E copy_if_different "${source}" "${out}"
      DEPENDS "${source}"
      COMMENT "asset ${name}" VERBATIM)
    list(APPEND outputs "${out}")
  endforeach()
  set(fonts "${CMAKE_CURRENT_BINARY_DIR}/assets/fonts")
  foreach(pair ${QT_SETUP_FONTS})
    string(REPLACE "=" ";" names "${pair}")
    list(GET names 0 face)
    list(GET names 1 name)
    set(out "${fonts}/${name}")
    add_custom_command(OUTPUT "${out}"
      COMMAND "${CMAKE_COMMAND}" -E copy_if_different "${QT_SETUP_FONT_DIR}/${face}" "${out}"
      DEPENDS "${QT_SETUP_FONT_DIR}/${face}"
      COMMENT "font ${name}" VERBATIM)
    list(APPEND outputs "${out}")
  endforeach()
  set(out "${fonts}/LICENSE-DejaVu.txt")
  add_custom_command(OUTPUT "${out}"
    COMMAND "${CMAKE_COMMAND}" -E copy_if_different "${QT_SETUP_FONT_LICENSE}" "${out}"
    DEPENDS "${QT_SETUP_FONT_LICENSE}"
    COMMENT "font licence" VERBATIM)
  list(APPEND outputs "${out}")
  add_custom_target(${target}_assets DEPENDS ${outputs})
  add_dependencies(${target} ${target}_assets)
endfunction()
