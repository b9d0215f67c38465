# The renderer's shader programs: GLSL in shaders/, compiled at build time into SPIR-V files
# that the renderer loads from the shaders folder beside the program.

find_program(QT_GLSLC glslc REQUIRED)
find_program(QT_SPIRV_VAL spirv-val REQUIRED)
file(GLOB QT_SHADER_SOURCES CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/shaders/*.vert"
     "${PROJECT_SOURCE_DIR}/shaders/*.frag")
file(GLOB QT_SHADER_HEADERS CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/shaders/*.glsl")

# Each shader is compiled and checked once, into spirv/ under the build root; every program
# that loads shaders gets copies of those files (six programs compiled them each before).
set(QT_SHADER_BINARIES "")
foreach(source ${QT_SHADER_SOURCES})
  get_filename_component(name "${source}" NAME)
  set(out "${PROJECT_BINARY_DIR}/spirv/${name}.spv")
  add_custom_command(OUTPUT "${out}"
    COMMAND "${QT_GLSLC}" --target-env=vulkan1.1 -Werror -o "${out}" "${source}"
    COMMAND "${QT_SPIRV_VAL}" --target-env vulkan1.1 "${out}"
    DEPENDS "${source}" ${QT_SHADER_HEADERS}
    COMMENT "shader ${name}" VERBATIM)
  list(APPEND QT_SHADER_BINARIES "${out}")
endforeach()
add_custom_target(qt_shader_binaries DEPENDS ${QT_SHADER_BINARIES})

# qt_shaders(target): every shader as NAME.spv in the shaders folder beside the target's
# program (the current binary folder), made before the target.
function(qt_shaders target)
  set(folder "${CMAKE_CURRENT_BINARY_DIR}/shaders")
  set(outputs "")
  foreach(binary ${QT_SHADER_BINARIES})
    get_filename_component(name "${binary}" NAME)
    list(APPEND outputs "${folder}/${name}")
  endforeach()
  # One copy command for the whole folder: a cmake start per file cost more than the copies.
  add_custom_command(OUTPUT ${outputs}
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${folder}"
    COMMAND "${CMAKE_COMMAND}" -E copy ${QT_SHADER_BINARIES} "${folder}/"
    DEPENDS ${QT_SHADER_BINARIES} qt_shader_binaries
    COMMENT "shaders for ${target}" VERBATIM)
  add_custom_target(${target}_shaders DEPENDS ${outputs})
  add_dependencies(${target}_shaders qt_shader_binaries)
  add_dependencies(${target} ${target}_shaders)
endfunction()
