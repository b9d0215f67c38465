# cmake -DSOURCE_DIR=... -DWORK_DIR=... -DGXX_PROGRAM=<the test build's program> -DPACK_WRITER=...
#   -DCLANG=clang -DCLANGXX=clang++ -DGENERATOR=... -DMAKE_PROGRAM=... -DDEPS_PREFIX=... -DJOBS=N
#   -DLSAN_SUPPRESSIONS=... [-DCLANG_PROGRAM=<a clang++ build's program>] -P run_viewer_determinism.cmake
#
# Without CLANG_PROGRAM, builds the program a second time with clang++ in WORK_DIR/clang (-O2
# like the run script's build, without debug information or sanitizers). Then runs viewer
# fights on synthetic packs: twice with the g++ program, once with the clang++ one. Every run
# must print the same hash, trace and line-up lines.

foreach(name SOURCE_DIR WORK_DIR GXX_PROGRAM PACK_WRITER CLANG CLANGXX GENERATOR JOBS)
  if("${${name}}" STREQUAL "")
    message(FATAL_ERROR "viewer determinism: ${name} not given")
  endif()
endforeach()
if("$ENV{DISPLAY}" STREQUAL "")
  message(FATAL_ERROR "viewer determinism: the runs need an X display (DISPLAY is not set)")
endif()
file(MAKE_DIRECTORY "${WORK_DIR}")

# --- the clang++ program --------------------------------------------------------------
if(CLANG_PROGRAM)
  if(NOT EXISTS "${CLANG_PROGRAM}")
    message(FATAL_ERROR "viewer determinism: no clang++ program at ${CLANG_PROGRAM} (build the clang build's "
                        "quarrytide target first)")
  endif()
  message(STATUS "clang++ program: ${CLANG_PROGRAM}")
else()
  set(clang_build "${WORK_DIR}/clang")
  set(configure_args -S "${SOURCE_DIR}" -B "${clang_build}" -G "${GENERATOR}"
      -DCMAKE_BUILD_TYPE=Release "-DCMAKE_C_FLAGS_RELEASE=-O2 -DNDEBUG" "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG"
      -DCMAKE_C_COMPILER=${CLANG} -DCMAKE_CXX_COMPILER=${CLANGXX}
      -DQUARRYTIDE_TESTS=OFF -DQUARRYTIDE_BENCH=OFF -DQUARRYTIDE_FUZZ=OFF -DQUARRYTIDE_SANITIZE=OFF)
  if(MAKE_PROGRAM)
    list(APPEND configure_args -DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM})
  endif()
  if(DEPS_PREFIX)
    list(APPEND configure_args -DQUARRYTIDE_DEPS_PREFIX=${DEPS_PREFIX})
  endif()
  string(TIMESTAMP started "%s")
  execute_process(COMMAND "${CMAKE_COMMAND}" ${configure_args}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "viewer determinism: configuring the clang++ build failed\n${out}${err}")
  endif()
  execute_process(COMMAND "${CMAKE_COMMAND}" --build "${clang_build}" --target quarrytide -j ${JOBS}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "viewer determinism: building the program with clang++ failed\n${out}${err}")
  endif()
  string(TIMESTAMP built "%s")
  math(EXPR build_seconds "${built} - ${started}")
  message(STATUS "clang++ program ready in ${build_seconds} s")
  set(CLANG_PROGRAM "${clang_build}/src/app/quarrytide")
  if(NOT EXISTS "${CLANG_PROGRAM}")
    message(FATAL_ERROR "viewer determinism: no program at ${CLANG_PROGRAM} after the clang++ build")
  endif()
endif()

# --- the fights' inputs -----------------------------------------------------------------
set(inputs "${WORK_DIR}/inputs")
file(REMOVE_RECURSE "${inputs}")
execute_process(COMMAND "${PACK_WRITER}" "${inputs}" RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "viewer determinism: writing the packs failed\n${err}")
endif()

# Walk, turn, aim and press each of the first buttons in turn: 300 steps.
file(WRITE "${inputs}/pad.txt"
  "# steps lx ly rx ry buttons\n"
  "40 0 1 0 0 0\n"
  "30 0.5 1 0.25 0 0x0001\n"
  "30 -1 0 0 0.5 0x0002\n"
  "30 0 -1 -0.5 0 0x0004\n"
  "30 0.7 0.7 0 -0.5 0x0008\n"
  "30 0 0 1 0 0x0010\n"
  "30 0 1 0 0 0x0020\n"
  "30 -0.3 0.9 0 0 0x0041\n"
  "50 0 0 0 0 0\n")
set(script_steps 300)

file(WRITE "${inputs}/scene.txt"
  "seed 11\n"
  "fighter 0 1.5 2 90\n"
  "fighter 0 -4 6 180 pad\n"
  "fighter 0 6 -3 270 ai\n"
  "fighter 0 0 9 0 still 2\n"
  "pad 0 60 0 1 0.5 0 0x0001\n"
  "pad 0 60 1 0 0 0 0x0002\n"
  "pad 1 90 -1 0.5 0 0.25 0x0004\n"
  "durability 3 100\n")
set(pose_frames 180)

# The compared lines come from the simulation, not the picture: a small window draws and
# presents a sixteenth of the default one's pixels (the fights took 4 times as long at 1280x960).
set(folders --data "${inputs}/data" --cooked "${inputs}/packs" --viewer --size 320x240)
set(scripted_args ${folders} --script "${inputs}/pad.txt" --hash 1 --trace 10 --opponents 0,o0,0 --seed 5)
set(pose_args ${folders} --pose "${inputs}/scene.txt" --frames ${pose_frames} --hash 1 --trace 15)

# --- runs ----------------------------------------------------------------------------------
# run_viewer(out_var program name args...): the lines of the run's standard output that do
# not depend on timing, in order.
function(run_viewer out_var program name)
  set(home "${WORK_DIR}/home-${name}")
  file(REMOVE_RECURSE "${home}")
  file(MAKE_DIRECTORY "${home}")
  # The renderer needs a window it can present to, so the runs go to the test script's X
  # server (DISPLAY and the Vulkan driver come from its environment). The sanitizers'
  # link-order check is off as in the other program tests.
  # libX11 and the test's Vulkan driver stay loaded as in the other program tests, so what
  # they keep for the process is matched by name or stays reachable.
  # A capture run (--frames) hands its sound to the device update by update: the dummy driver
  # takes it in real time and would hold the run to that, the disk driver at no time scale
  # takes it as fast as the run mixes.
  list(FIND ARGN "--frames" frames_at)
  if(frames_at GREATER -1)
    set(audio SDL_AUDIO_DRIVER=disk SDL_AUDIO_DISK_OUTPUT_FILE=/dev/null SDL_AUDIO_DISK_TIMESCALE=0)
  else()
    set(audio SDL_AUDIO_DRIVER=dummy)
  endif()
  set(environment HOME=${home} XDG_DATA_HOME=${home}/xdg SDL_VIDEO_DRIVER=x11 ${audio}
      "ASAN_OPTIONS=$ENV{ASAN_OPTIONS}:verify_asan_link_order=0" LD_PRELOAD=libX11.so.6:libvulkan_lvp.so)
  if(LSAN_SUPPRESSIONS)
    list(APPEND environment "LSAN_OPTIONS=suppressions=${LSAN_SUPPRESSIONS}:print_suppressions=0")
  endif()
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env ${environment} "${program}" ${ARGN}
                  RESULT_VARIABLE rc OUTPUT_FILE "${WORK_DIR}/${name}.out" ERROR_FILE "${WORK_DIR}/${name}.err"
                  TIMEOUT 300)
  if(NOT rc EQUAL 0)
    file(READ "${WORK_DIR}/${name}.err" err)
    message(FATAL_ERROR "viewer determinism: ${name} ended with ${rc}\n${err}")
  endif()
  file(STRINGS "${WORK_DIR}/${name}.out" lines REGEX "^(hash|step|slot|pose:|fighter:) ")
  set(${out_var} "${lines}" PARENT_SCOPE)
endfunction()

# expect_same(fight reference reference_name lines name): fails naming the first differing line.
function(expect_same fight reference reference_name lines name)
  list(LENGTH reference count_a)
  list(LENGTH lines count_b)
  set(index 0)
  while(index LESS count_a AND index LESS count_b)
    list(GET reference ${index} a)
    list(GET lines ${index} b)
    if(NOT a STREQUAL b)
      math(EXPR line "${index} + 1")
      message(FATAL_ERROR "viewer determinism: ${fight} fight: ${name} differs from ${reference_name} first "
                          "at compared line ${line}:\n  ${reference_name}: ${a}\n  ${name}: ${b}\n"
                          "(outputs in ${WORK_DIR})")
    endif()
    math(EXPR index "${index} + 1")
  endwhile()
  if(NOT count_a EQUAL count_b)
    message(FATAL_ERROR "viewer determinism: ${fight} fight: ${reference_name} printed ${count_a} compared "
                        "lines, ${name} ${count_b} (outputs in ${WORK_DIR})")
  endif()
endfunction()

# expect_hashes(lines count name): the run printed one hash line a step for count steps.
function(expect_hashes lines count name)
  set(hashes ${lines})
  list(FILTER hashes INCLUDE REGEX "^hash ")
  list(LENGTH hashes found)
  if(NOT found EQUAL count)
    message(FATAL_ERROR "viewer determinism: ${name} printed ${found} hash lines, not ${count}")
  endif()
  list(GET hashes -1 last)
  if(NOT last MATCHES "^hash ${count} [0-9a-f]+ [0-9a-f]+$")
    message(FATAL_ERROR "viewer determinism: ${name} ends on '${last}', not on step ${count}'s hash")
  endif()
endfunction()

foreach(fight scripted pose)
  if(fight STREQUAL "scripted")
    set(args ${scripted_args})
    math(EXPR steps "${script_steps} + 1") # the script's steps and one last frame
  else()
    set(args ${pose_args})
    set(steps ${pose_frames})
  endif()
  run_viewer(first "${GXX_PROGRAM}" ${fight}-g++-1 ${args})
  expect_hashes("${first}" ${steps} "the g++ program's ${fight} fight")
  run_viewer(second "${GXX_PROGRAM}" ${fight}-g++-2 ${args})
  expect_same(${fight} "${first}" "g++ run 1" "${second}" "g++ run 2")
  run_viewer(clang "${CLANG_PROGRAM}" ${fight}-clang++ ${args})
  expect_same(${fight} "${first}" "g++" "${clang}" "clang++")
  message(STATUS "${fight} fight: ${steps} steps, the same lines from both g++ runs and clang++")
endforeach()
