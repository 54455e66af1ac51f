#!/usr/bin/env bash
# Installs the dependencies, builds everything and runs the whole test suite.
#   SANITIZE=0  build without AddressSanitizer / UBSan (default: with)
#   FUZZ=1      also build the fuzzers and run each for FUZZ_SECONDS (default 20)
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

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELMORA_SANITIZE=$sanitize >/dev/null
cmake --build "$build" -j "$jobs"
ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 600

if [ "${FUZZ:-0}" = "1" ]; then
  fbuild=${build}-fuzz
  CC=clang CXX=clang++ cmake -S . -B "$fbuild" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVELMORA_FUZZ=ON -DVELMORA_TESTS=OFF -DVELMORA_BENCH=OFF >/dev/null
  cmake --build "$fbuild" -j "$jobs" --target fuzzers
  seconds=${FUZZ_SECONDS:-20}
  shopt -s nullglob
  for f in "$fbuild"/bin/fuzz_*; do
    name=$(basename "$f")
    corpus=$(mktemp -d)
    seeds="fuzz/corpus/${name#fuzz_}"
    [ -d "$seeds" ] && cp -r "$seeds"/. "$corpus"/
    echo "fuzzing $name for ${seconds}s"
    "$f" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=0 \
      "$corpus" >"$corpus.log" 2>&1 || { tail -n 60 "$corpus.log"; echo "fuzzer $name failed"; exit 1; }
    rm -rf "$corpus" "$corpus.log"
  done
fi
