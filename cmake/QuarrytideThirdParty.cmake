# The libraries the program links. SDL3, SDL3_image and SDL3_ttf come from the prefix
# that scripts/deps.sh builds; Dear ImGui is compiled here from the sources it keeps.

find_package(SDL3 REQUIRED CONFIG)
find_package(SDL3_image REQUIRED CONFIG)
find_package(SDL3_ttf REQUIRED CONFIG)
find_package(Vulkan REQUIRED)
find_package(CURL REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(LZ4 REQUIRED IMPORTED_TARGET liblz4)
find_path(HTTPLIB_INCLUDE_DIR httplib.h REQUIRED)
find_path(CGLTF_INCLUDE_DIR cgltf.h REQUIRED)
find_path(IMGUI_SOURCE_DIR imgui.cpp PATHS ${CMAKE_PREFIX_PATH} PATH_SUFFIXES src/imgui REQUIRED NO_DEFAULT_PATH)

add_library(qt_httplib INTERFACE)
target_include_directories(qt_httplib SYSTEM INTERFACE "${HTTPLIB_INCLUDE_DIR}")
target_link_libraries(qt_httplib INTERFACE Threads::Threads)

add_library(qt_cgltf INTERFACE)
target_include_directories(qt_cgltf SYSTEM INTERFACE "${CGLTF_INCLUDE_DIR}")

add_library(qt_imgui STATIC
  "${IMGUI_SOURCE_DIR}/imgui.cpp" "${IMGUI_SOURCE_DIR}/imgui_draw.cpp"
  "${IMGUI_SOURCE_DIR}/imgui_tables.cpp" "${IMGUI_SOURCE_DIR}/imgui_widgets.cpp"
  "${IMGUI_SOURCE_DIR}/imgui_demo.cpp"
  "${IMGUI_SOURCE_DIR}/backends/imgui_impl_sdl3.cpp"
  "${IMGUI_SOURCE_DIR}/backends/imgui_impl_sdlrenderer3.cpp")
target_include_directories(qt_imgui SYSTEM PUBLIC "${IMGUI_SOURCE_DIR}" "${IMGUI_SOURCE_DIR}/backends")
target_link_libraries(qt_imgui PUBLIC SDL3::SDL3)
