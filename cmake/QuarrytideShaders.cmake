# The renderer's shader programs: GLSL in shaders/, compiled at build time into SPIR-V files
# that the renderer loads from the shaders folder beside the program.

find_program(QT_GLSLC glslc REQUIRED)
find_program(QT_SPIRV_VAL spirv-val REQUIRED)
file(GLOB QT_SHADER_SOURCES CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/shaders/*.vert"
     "${PROJECT_SOURCE_DIR}/shaders/*.frag")
file(GLOB QT_SHADER_HEADERS CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/shaders/*.glsl")

# qt_shaders(target): every shader as NAME.spv in the shaders folder beside the target's
# program (the current binary folder), each checked by spirv-val, made before the target.
function(qt_shaders target)
  set(outputs "")
  foreach(source ${QT_SHADER_SOURCES})
    get_filename_component(name "${source}" NAME)
    set(out "${CMAKE_CURRENT_BINARY_DIR}/shaders/${name}.spv")
    add_custom_command(OUTPUT "${out}"
      COMMAND "${QT_GLSLC}" --target-env=vulkan1.1 -Werror -o "${out}" "${source}"
      COMMAND "${QT_SPIRV_VAL}" --target-env vulkan1.1 "${out}"
      DEPENDS "${source}" ${QT_SHADER_HEADERS}
      COMMENT "shader ${name}" VERBATIM)
    list(APPEND outputs "${out}")
  endforeach()
  add_custom_target(${target}_shaders DEPENDS ${outputs})
  add_dependencies(${target} ${target}_shaders)
endfunction()
