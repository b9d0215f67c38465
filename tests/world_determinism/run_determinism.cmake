# cmake -DSOURCE_DIR=... -DSOURCES="a.cpp|b.cpp" [-DPROGRAMS="g++-O0=path|..."] -DWORK_DIR=...
#   -DGXX=g++ -DCLANGXX=clang++ -DGENERATOR=... [-DMAKE_PROGRAM=...] -DJOBS=N -P run_determinism.cmake
# SOURCES is the qt_world target's source list, joined with "|". PROGRAMS names the
# variants already built (by the project's own builds); each variant still missing is its
# own small build of program/ (kept between runs), those builds side by side.

string(REPLACE "|" ";" sources "${SOURCES}")
list(FILTER sources INCLUDE REGEX "\\.cpp$")
if(NOT sources)
  message(FATAL_ERROR "no simulation sources given")
endif()
list(APPEND sources "${SOURCE_DIR}/tests/world/support/stage_fixture.cpp"
                    "${SOURCE_DIR}/tests/world/support/world_stream_hash.cpp"
                    "${SOURCE_DIR}/tests/world/support/six_fighter_fight.cpp"
                    "${SOURCE_DIR}/tests/world_determinism/determinism_main.cpp")
list(JOIN sources "|" joined)
file(MAKE_DIRECTORY "${WORK_DIR}")
if(NOT JOBS)
  set(JOBS 1)
endif()

# The programs given, by variant.
set(given_variants "")
string(REPLACE "|" ";" given "${PROGRAMS}")
foreach(entry ${given})
  if(NOT entry MATCHES "^([^=]+)=(.+)$")
    message(FATAL_ERROR "not variant=path: ${entry}")
  endif()
  if(NOT EXISTS "${CMAKE_MATCH_2}")
    message(FATAL_ERROR "${CMAKE_MATCH_1}: no program at ${CMAKE_MATCH_2}")
  endif()
  set(program_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
  list(APPEND given_variants "${CMAKE_MATCH_1}")
endforeach()
# A program of another build is only as new as that build: one older than a file of the
# simulation would compare a stale stream.
if(given_variants)
  file(GLOB_RECURSE simulation_files "${SOURCE_DIR}/src/world/*.h" "${SOURCE_DIR}/src/world/*.cpp")
  foreach(variant ${given_variants})
    foreach(file ${simulation_files})
      if("${file}" IS_NEWER_THAN "${program_${variant}}")
        message(FATAL_ERROR "${variant}: ${program_${variant}} is older than ${file}; rebuild its build")
      endif()
    endforeach()
  endforeach()
endif()

set(variants "")
set(built "")
set(configures "")
set(builds "")
foreach(compiler "${GXX}" "${CLANGXX}")
  get_filename_component(cname "${compiler}" NAME)
  foreach(opt -O0 -O2)
    set(variant "${cname}${opt}")
    list(APPEND variants "${variant}")
    if(DEFINED program_${variant})
      continue()
    endif()
    set(dir "${WORK_DIR}/build-${variant}")
    set(program_${variant} "${dir}/determinism")
    list(APPEND built "${variant}")
    set(args -S "${SOURCE_DIR}/tests/world_determinism/program" -B "${dir}" -G "${GENERATOR}"
        -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_COMPILER=${compiler} -DQT_OPT=${opt}
        -DQT_SOURCE_DIR=${SOURCE_DIR} "-DQT_SOURCES=${joined}")
    if(MAKE_PROGRAM)
      list(APPEND args -DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM})
    endif()
    # Each command's output goes to its own log: side by side they would share one pipe.
    list(APPEND configures COMMAND sh -c "exec \"$@\" >\"$0\" 2>&1" "${dir}-configure.log"
         "${CMAKE_COMMAND}" ${args})
    list(APPEND builds COMMAND sh -c "exec \"$@\" >\"$0\" 2>&1" "${dir}-build.log"
         "${CMAKE_COMMAND}" --build "${dir}" -j ${JOBS})
  endforeach()
endforeach()

# Commands of one execute_process run at the same time; their results come back in order.
if(built)
  foreach(stage configure build)
    execute_process(${${stage}s} RESULTS_VARIABLE results)
    foreach(variant result IN ZIP_LISTS built results)
      if(NOT result EQUAL 0)
        file(READ "${WORK_DIR}/build-${variant}-${stage}.log" log)
        message(FATAL_ERROR "${variant}: ${stage} failed\n${log}")
      endif()
    endforeach()
  endforeach()
endif()

set(reference "")
set(reference_name "")
foreach(variant ${variants})
  execute_process(COMMAND "${program_${variant}}" RESULT_VARIABLE rc OUTPUT_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${variant}: run of ${program_${variant}} failed")
  endif()
  file(WRITE "${WORK_DIR}/determinism_${variant}.txt" "${out}")
  if(reference_name STREQUAL "")
    set(reference "${out}")
    set(reference_name "${variant}")
  elseif(NOT out STREQUAL reference)
    message(FATAL_ERROR "hash streams differ: ${reference_name} and ${variant} (see ${WORK_DIR})")
  endif()
  message(STATUS "${variant}: same hash stream (${program_${variant}})")
endforeach()
