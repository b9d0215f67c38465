#!/usr/bin/env bash
# Sets up, builds and runs Quarrytide. Arguments are passed to the program.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
build="$root/build/release"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUARRYTIDE_TESTS=OFF -DQUARRYTIDE_DEPS_PREFIX="$deps_prefix" >/dev/null
cmake --build "$build" -j "$jobs" --target quarrytide
exec "$build/src/app/quarrytide" "$@"
