#!/usr/bin/env bash
# Builds the benchmark (Release, the project's own flags) and prints its
# report, which it also writes to <build folder>/report.txt.
# Usage: tools/bench.sh [build folder] [rays per side of the whole-day lattices]
# Installs Debian's libembree-dev when CMake cannot find Embree 3 (and
# python3 when missing) if this runs as root; without Embree the report has
# the grid's figures only.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build-bench}
lattice=${2:-200}
jobs=$(nproc 2>/dev/null || echo 2)
# Started from make: keep the inner build from announcing every directory.
unset MAKEFLAGS MFLAGS MAKELEVEL

apt_install() {
  if [ "$(id -u)" -eq 0 ] && command -v apt-get > /dev/null; then
    [ -n "${apt_updated:-}" ] || apt-get update
    apt_updated=1
    apt-get install -y "$@"
  fi
}

configure() {
  mkdir -p "$build"
  cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCANOPYPS_WERROR=ON -DCANOPYPS_TESTS=OFF \
    -DCANOPYPS_BENCH=ON > "$build/configure.log"
}

embree_missing() { grep -q '^embree_DIR:PATH=.*NOTFOUND' "$build/CMakeCache.txt"; }

# The canopies come from the examples' generator.
if ! command -v python3 > /dev/null; then
  echo "bench: python3 not found; installing it"
  apt_install python3
fi

configure
if embree_missing; then
  echo "bench: Embree 3 not found; installing libembree-dev"
  apt_install libembree-dev
  configure
  if embree_missing; then echo "bench: still no Embree 3; the report has the grid's figures only"; fi
fi
cmake --build "$build" -j "$jobs" --target canopyps_bench
"$build/canopyps_bench" --work "$build" --lattice "$lattice"
