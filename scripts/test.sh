#!/usr/bin/env bash
# Sets up, builds and runs every test: the unit and window tests under sanitizers,
# then the fuzz targets for a short bounded time.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

# Each phase's wall time, printed at the end (also when a phase fails).
phase_names=()
phase_seconds=()
phase_start=$(date +%s)
phase_done() {
  local now
  now=$(date +%s)
  phase_names+=("$1")
  phase_seconds+=($((now - phase_start)))
  phase_start=$now
}
print_phases() {
  local i total=0
  echo "test: phase times"
  for i in "${!phase_names[@]}"; do
    printf 'test:   %-28s %5d s\n' "${phase_names[$i]}" "${phase_seconds[$i]}"
    total=$((total + phase_seconds[i]))
  done
  printf 'test:   %-28s %5d s\n' "all" "$total"
}

# The tree follows its own .clang-format.
(cd "$root" && git ls-files -- src brindle tests bench fuzz tools | grep -E '\.(h|cpp)$' |
  xargs clang-format --dry-run --Werror) || { echo "test: run clang-format -i on the files above" >&2; exit 1; }
phase_done "format check"
trap print_phases EXIT

# The clang build serves the fuzz targets and, with its program, the viewer determinism check
# of the test build, so the program is compiled with clang once. The world determinism check
# runs the test build's simulation (g++ -O0) beside the clang build's (-O2) and the thread
# check build's (g++ -O2), and compiles only clang -O0 itself.
# On a small machine the builds and the tests run a job more than there are cores, so that the
# cores stay busy while a job waits on the disk, the compiler cache or the display server (a
# large one has memory for no more). A fuzz run searches for a set time: it gets a core alone.
busy_jobs=$((jobs < 4 ? jobs + 1 : jobs))
# On four cores or fewer each library and test program compiles as one batch: every batch
# parses the shared headers and generates their templates again, so one batch a target takes
# about a third less compile time in all, and the many targets still keep a few cores busy.
# More cores finish sooner with the smaller batches, which spread a large target over them;
# -U gives back the project's own batch sizes to a build folder that had one batch.
if [ "$jobs" -le 4 ]; then
  unity_batches=(-DQUARRYTIDE_LIBRARY_UNITY_BATCH=0 -DQUARRYTIDE_TEST_UNITY_BATCH=0)
else
  unity_batches=(-UQUARRYTIDE_LIBRARY_UNITY_BATCH -UQUARRYTIDE_TEST_UNITY_BATCH)
fi
build="$root/build/test"
fuzz_build="$root/build/fuzz"
tsan_build="$root/build/tsan"
determinism_program=tests/world_determinism/program/qt_world_determinism
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug "${unity_batches[@]}" \
  -DQUARRYTIDE_SANITIZE=ON -DQUARRYTIDE_BENCH=ON -DQUARRYTIDE_DEPS_PREFIX="$deps_prefix" \
  -DQUARRYTIDE_GLTF_VALIDATOR_MODULES="$gltf_validator_modules" \
  -DQUARRYTIDE_CLANG_PROGRAM="$fuzz_build/src/app/quarrytide" \
  -DQUARRYTIDE_WORLD_DETERMINISM_PROGRAMS="clang++-O2=$fuzz_build/$determinism_program|g++-O2=$tsan_build/$determinism_program" \
  -DQUARRYTIDE_THREAD_CHECK_BUILD="$tsan_build" \
  >/dev/null
cmake --build "$build" -j "$busy_jobs"
phase_done "test build"

# Each fuzz target runs its seeds and then searches for a bounded time, two seconds per core
# up to twenty: on a small machine the phase stays a few minutes rather than growing with it.
fuzz_seconds=$((jobs * 2 < 20 ? jobs * 2 : 20))
fuzz_seconds=$((fuzz_seconds < 4 ? 4 : fuzz_seconds))
CC=clang CXX=clang++ cmake -S "$root" -B "$fuzz_build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  "${unity_batches[@]}" -DQUARRYTIDE_TESTS=OFF -DQUARRYTIDE_FUZZ=ON -DQT_FUZZ_SECONDS="$fuzz_seconds" \
  -DQUARRYTIDE_DEPS_PREFIX="$deps_prefix" >/dev/null
cmake --build "$fuzz_build" -j "$busy_jobs" --target fuzz_all quarrytide qt_world_determinism
phase_done "clang build"

# The sound engine's rings and mixer, the cook's two passes, the setup job, the background
# machine loads of the scene and the menu stand and the room-server worker under
# ThreadSanitizer: a build of its own, those tests only, which run among the test build's.
cmake -S "$root" -B "$tsan_build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${unity_batches[@]}" \
  -DQUARRYTIDE_TSAN=ON -DQUARRYTIDE_DEPS_PREFIX="$deps_prefix" >/dev/null
cmake --build "$tsan_build" -j "$busy_jobs" --target qt_thread_checks qt_world_determinism
phase_done "thread-check build"

# Window and GPU tests need an X display: start a private Xvfb when there is none.
xvfb_pid=""
stop_xvfb() { [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true; }
trap 'stop_xvfb; print_phases' EXIT
if [ -z "${DISPLAY:-}" ]; then
  for n in $(seq 90 140); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    # The server writes its display number to fd 3 once it takes clients; many window
    # tests connect at once, so it may hold more clients than its default. By default it
    # resets when its last client leaves and drops any connection still in its handshake,
    # which fails a test that starts just as another ends: -noreset keeps it up.
    ready="$(mktemp)"
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp -maxclients 512 -noreset -displayfd 3 3>"$ready" >/dev/null 2>&1 &
    xvfb_pid=$!
    # A busy machine can take a while to bring the server up: wait until it says so.
    for _ in $(seq 300); do [ -s "$ready" ] && break; kill -0 "$xvfb_pid" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$xvfb_pid" 2>/dev/null && [ -s "$ready" ]; then rm -f "$ready"; export DISPLAY=":$n"; break; fi
    rm -f "$ready"
    stop_xvfb
    xvfb_pid=""
  done
  [ -n "${DISPLAY:-}" ] || { echo "test: can't start Xvfb" >&2; exit 1; }
fi
export SDL_AUDIO_DRIVER=dummy
export SDL_VIDEO_DRIVER=x11
# No session bus here: without an address libdbus autolaunches one by forking inside
# SDL_Init, and a fork from a sanitized program whose report threads already run has been
# seen to leave that start blocked for good. An address that can't connect fails at once.
export DBUS_SESSION_BUS_ADDRESS="${DBUS_SESSION_BUS_ADDRESS:-unix:path=/nonexistent/quarrytide-test-session-bus}"
# Mesa's software Vulkan driver, so GPU tests run on machines without a GPU.
export VK_ICD_FILENAMES=/usr/share/vulkan/icd.d/lvp_icd.x86_64.json
# Mesa's software rasteriser without worker threads: a worker still running when a
# window test exits can crash the leak checker's final scan.
export LP_NUM_THREADS="${LP_NUM_THREADS:-0}"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export TSAN_OPTIONS="${TSAN_OPTIONS:-halt_on_error=1}"
[ -f "$root/tests/lsan.supp" ] && export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$root/tests/lsan.supp:print_suppressions=0}"

# ctest starts the longest tests first once it has timed them; a fresh build folder has no
# times yet, so it takes those of a measured run (a test missing there starts last).
costs="$build/Testing/Temporary/CTestCostData.txt"
if [ ! -f "$costs" ]; then
  mkdir -p "$(dirname "$costs")"
  cp "$root/scripts/test_times.txt" "$costs"
fi
status=0
(cd "$build" && ctest --output-on-failure -j "$busy_jobs") || status=1
phase_done "tests"
(cd "$fuzz_build" && ctest --output-on-failure -j "$jobs") || status=1
phase_done "fuzz runs"
exit $status
