#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time on
# its seed corpus; fails when any input crashes a reader. Installs clang's
# fuzzer runtime (Debian's libclang-rt-<version>-dev) when it is missing.
# Usage: tools/run-fuzz.sh build-folder [seconds-per-target]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$1
seconds=${2:-20}
targets="ParameterFileFuzz CanopyFileFuzz WeatherFileFuzz FacetTableFuzz PlantFileFuzz"

command -v clang++ >/dev/null || { echo "run-fuzz: clang++ is needed" >&2; exit 1; }

links_fuzzer() {
  local dir
  dir=$(mktemp -d)
  printf 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }\n' >"$dir/t.cpp"
  local ok=0
  clang++ -fsanitize=fuzzer,address,undefined "$dir/t.cpp" -o "$dir/t" >/dev/null 2>&1 || ok=1
  rm -rf "$dir"
  return $ok
}

if ! links_fuzzer; then
  major=$(clang++ -dumpversion | cut -d. -f1)
  package=libclang-rt-$major-dev
  echo "run-fuzz: installing $package (clang's fuzzer runtime)"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo -n"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get install -y -qq "$package" >/dev/null 2>&1 ||
    { $sudo apt-get update -qq >/dev/null && $sudo apt-get install -y -qq "$package" >/dev/null; }
  links_fuzzer || { echo "run-fuzz: clang cannot link -fsanitize=fuzzer even with $package" >&2; exit 1; }
fi

CC=clang CXX=clang++ cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCANOPYPS_WERROR=ON \
  -DCANOPYPS_FUZZ=ON -DCANOPYPS_TESTS=OFF >/dev/null
cmake --build "$build" -j "${JOBS:-$(nproc)}" --target $targets

export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
for t in $targets; do
  # New inputs go to a working corpus in the build folder; the seeds in the
  # source tree stay as they are.
  work=$build/corpus/$t
  artifacts=$build/artifacts/$t
  mkdir -p "$work" "$artifacts"
  echo "run-fuzz: $t for $seconds s"
  if ! "$build/$t" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 -close_fd_mask=3 \
      -artifact_prefix="$artifacts/" -print_final_stats=0 "$work" "$here/fuzz/corpus/$t" \
      >"$build/$t.log" 2>&1; then
    tail -n 60 "$build/$t.log" >&2
    echo "run-fuzz: $t found a failing input, kept under $artifacts/" >&2
    exit 1
  fi
  tail -n 1 "$build/$t.log"
done
