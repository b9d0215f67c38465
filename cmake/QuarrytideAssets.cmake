# The files the program reads from its assets folder at run time (the UI anchors), copied
# beside a target's program as the shaders are.

set(QT_ASSET_FILES "ui/anchors.sexp")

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
  add_custom_target(${target}_assets DEPENDS ${outputs})
  add_dependencies(${target} ${target}_assets)
endfunction()
