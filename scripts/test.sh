#!/usr/bin/env bash
# Installs the dependencies, builds everything and runs the whole test suite.
#   SANITIZE=0  build without AddressSanitizer / UBSan (default: with)
#   FUZZ=1      also build the fuzzers and run each for FUZZ_SECONDS (default 20), within a
#               memory limit of its own (rss_limit below)
#   BUILD_DIR   build folder (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

bash scripts/install-deps.sh

# One compiler cache for every checkout of the project.
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-8G}

build=${BUILD_DIR:-build}
sanitize=ON
[ "${SANITIZE:-1}" = "0" ] && sanitize=OFF
jobs=${JOBS:-$(nproc)}

# The large libraries compile in batches (cmake/Velmora.cmake): a small machine builds in half the time.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELMORA_SANITIZE=$sanitize -DVELMORA_UNITY=ON >/dev/null
cmake --build "$build" -j "$jobs"
ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 600

if [ "${FUZZ:-0}" = "1" ]; then
  fbuild=${build}-fuzz
  # Line tables are all a fuzzer's report needs, and -O1 is the usual fuzzing level: both
  # compile faster than the full debug information at -O2.
  CC=clang CXX=clang++ cmake -S . -B "$fbuild" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only -DNDEBUG" \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only -DNDEBUG" \
    -DVELMORA_FUZZ=ON -DVELMORA_TESTS=OFF -DVELMORA_BENCH=OFF -DVELMORA_UNITY=ON >/dev/null
  cmake --build "$fbuild" -j "$jobs" --target fuzzers
  seconds=${FUZZ_SECONDS:-20}
  # The memory a fuzzer may take (MB). A reader whose input must not make it hold more than the
  # input holds gets less, so that a seed declaring far more than it holds is caught.
  rss_limit() {
    case $1 in
      fuzz_modeldata) echo 640 ;;
      *) echo 2048 ;;
    esac
  }
  # One fuzzer per core at a time; each runs for its fixed time.
  run_fuzzer() {
    local f=$1 name corpus seeds
    name=$(basename "$f")
    corpus=$(mktemp -d)
    seeds="fuzz/corpus/${name#fuzz_}"
    [ -d "$seeds" ] && cp -r "$seeds"/. "$corpus"/
    echo "fuzzing $name for ${seconds}s"
    if ! "$f" -max_total_time="$seconds" -timeout=10 -rss_limit_mb="$(rss_limit "$name")" -print_final_stats=0 \
      "$corpus" >"$corpus.log" 2>&1; then
      tail -n 60 "$corpus.log"
      echo "fuzzer $name failed"
      return 1
    fi
    rm -rf "$corpus" "$corpus.log"
  }
  export -f run_fuzzer rss_limit
  export seconds
  shopt -s nullglob
  fuzzers=("$fbuild"/bin/fuzz_*)
  if [ ${#fuzzers[@]} -gt 0 ]; then
    printf '%s\0' "${fuzzers[@]}" | xargs -0 -n 1 -P "$jobs" bash -c 'run_fuzzer "$1"' _ ||
      { echo "fuzzing failed"; exit 1; }
  fi
fi
