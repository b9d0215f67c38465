# Shared by run.sh and test.sh: dependencies and the deps prefix.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=$(nproc)
deps_prefix=$(bash "$root/scripts/deps.sh" | tail -n1)
# Where deps.sh put the reference glTF validator's node module.
gltf_validator_modules="${QUARRYTIDE_CACHE:-$HOME/.cache/quarrytide}/npm/gltf-validator-2.0.0-dev.3.10/node_modules"
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-5G}"
# Paths relative to the clone, so a clone in another folder reuses the same cache.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}"
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
