# cmake -DSOURCE_DIR=... -DWORK_DIR=... -DGXX=g++ -DCLANGXX=clang++ -P run_determinism.cmake

file(GLOB_RECURSE sources "${SOURCE_DIR}/src/world/*.cpp")
# The table readers and the set-up from builds pull in the s-expression and pack
# libraries; the run needs none.
list(FILTER sources EXCLUDE REGEX "/(table_fields|table_rows|core_part_tables|weapon_tables|fighter_assets|fighter_motion_sets|fighter_mobility|rumble_entries)\\.cpp$")
list(APPEND sources "${SOURCE_DIR}/tests/world_determinism/determinism_main.cpp"
                    "${SOURCE_DIR}/tests/world_determinism/no_tables.cpp")
file(MAKE_DIRECTORY "${WORK_DIR}")

set(reference "")
set(reference_name "")
foreach(compiler "${GXX}" "${CLANGXX}")
  get_filename_component(cname "${compiler}" NAME)
  foreach(opt -O0 -O2)
    set(exe "${WORK_DIR}/determinism_${cname}${opt}")
    execute_process(
      COMMAND "${compiler}" -std=c++20 ${opt} -ffp-contract=off -fwrapv -I "${SOURCE_DIR}/src"
              ${sources} -o "${exe}"
      RESULT_VARIABLE rc ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "${cname} ${opt}: build failed\n${err}")
    endif()
    execute_process(COMMAND "${exe}" RESULT_VARIABLE rc OUTPUT_VARIABLE out)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "${cname} ${opt}: run failed")
    endif()
    file(WRITE "${exe}.txt" "${out}")
    if(reference_name STREQUAL "")
      set(reference "${out}")
      set(reference_name "${cname} ${opt}")
    elseif(NOT out STREQUAL reference)
      message(FATAL_ERROR "hash streams differ: ${reference_name} and ${cname} ${opt} (see ${WORK_DIR})")
    endif()
    message(STATUS "${cname} ${opt}: same hash stream")
  endforeach()
endforeach()
