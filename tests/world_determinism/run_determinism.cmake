# cmake -DSOURCE_DIR=... -DSOURCES="a.cpp|b.cpp" -DWORK_DIR=... -DGXX=g++ -DCLANGXX=clang++
#   -P run_determinism.cmake
# SOURCES is the qt_world target's source list, joined with "|".

string(REPLACE "|" ";" sources "${SOURCES}")
list(FILTER sources INCLUDE REGEX "\\.cpp$")
if(NOT sources)
  message(FATAL_ERROR "no simulation sources given")
endif()
list(APPEND sources "${SOURCE_DIR}/tests/world/stage/stage_fixture.cpp"
                    "${SOURCE_DIR}/tests/world/support/world_stream_hash.cpp"
                    "${SOURCE_DIR}/tests/world/support/six_fighter_fight.cpp"
                    "${SOURCE_DIR}/tests/world_determinism/determinism_main.cpp")
file(MAKE_DIRECTORY "${WORK_DIR}")

set(reference "")
set(reference_name "")
foreach(compiler "${GXX}" "${CLANGXX}")
  get_filename_component(cname "${compiler}" NAME)
  foreach(opt -O0 -O2)
    set(exe "${WORK_DIR}/determinism_${cname}${opt}")
    execute_process(
      COMMAND "${compiler}" -std=c++20 ${opt} -ffp-contract=off -fwrapv -I "${SOURCE_DIR}/src" -I "${SOURCE_DIR}/tests"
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
