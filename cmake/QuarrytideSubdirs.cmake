# qt_add_subdirectories(): adds every direct subfolder that has a CMakeLists.txt, so a
# new subsystem folder only needs its own CMakeLists.txt. Target names resolve at
# generate time, so the order does not matter.
function(qt_add_subdirectories)
  file(GLOB children RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}" CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt")
  list(SORT children)
  foreach(child ${children})
    get_filename_component(dir "${child}" DIRECTORY)
    add_subdirectory("${dir}")
  endforeach()
endfunction()
