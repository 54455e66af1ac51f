#!/usr/bin/env bash
# Runs the main program on the demo installation:
#   installs what is missing, builds the program, the backup tool and the updater (without the
#   sanitizers, the large libraries in batches as the tests build them) into build-demo/, lays
#   out the demo installation in a folder of yours (once; later runs reuse it and what you did
#   in it), starts the stand-in peer when the installation names one, and starts the program on
#   it.
#
#   bash scripts/run-demo.sh [folder]      folder: default ~/velmora-demo
#   BUILD_DIR  build folder (default: build-demo)    JOBS  parallel build jobs
#
# Without a display it says so; run it under a virtual display then:
#   xvfb-run -a bash scripts/run-demo.sh
# Delete the folder to start again from the demo data.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
demo=${1:-$HOME/velmora-demo}
build=${BUILD_DIR:-build-demo}
jobs=${JOBS:-$(nproc)}

bash scripts/install-deps.sh

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run-demo: there is no display to show the program on (neither DISPLAY nor WAYLAND_DISPLAY is set)." >&2
  echo "run-demo: run it under a virtual display instead:  xvfb-run -a bash scripts/run-demo.sh ${1:-}" >&2
  exit 2
fi

export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
if [ ! -x "$build/bin/VelmoraTintwrightII" ]; then
  echo "run-demo: building the program into $build/ for the first time; this takes a while"
fi
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_SANITIZE=OFF \
  -DVELMORA_UNITY=ON -DVELMORA_TESTS=OFF -DVELMORA_BENCH=OFF >/dev/null
cmake --build "$build" -j "$jobs" --target VelmoraTintwrightII lay-out-demo zep-peer Vaultkeep Update

bin=$root/$build/bin
if [ ! -f "$demo/machine.reg" ]; then
  echo "run-demo: laying out the demo installation in $demo"
  "$bin/lay-out-demo" "$root/resources/demo" "$demo" >/dev/null
else
  echo "run-demo: using the demo installation in $demo"
fi
export VELMORA_MACHINE_HIVE=$demo/machine.reg VELMORA_USER_HIVE=$demo/user.reg

# Installation code 10: the sibling profile tool is in charge and starts the program itself, so
# its stand-in is started here and the program is given what the tool would give it.
args=()
peer_pid=
if grep -qi '^"CODE_RIP"=dword:0000000a' "$demo/machine.reg"; then
  peer_out=$(mktemp)
  "$bin/zep-peer" -log:"$demo/zep-peer.log" >"$peer_out" &
  peer_pid=$!
  trap 'kill "$peer_pid" 2>/dev/null || true; rm -f "$peer_out"' EXIT
  port=
  for _ in $(seq 100); do
    port=$(sed -n 's/^port \([0-9][0-9]*\)$/\1/p' "$peer_out")
    [ -n "$port" ] && break
    sleep 0.1
  done
  if [ -z "$port" ]; then
    echo "run-demo: the stand-in peer did not start" >&2
    exit 1
  fi
  echo "run-demo: stand-in peer on port $port (its messages go to $demo/zep-peer.log)"
  args=(-svrhost:127.0.0.1 -svrport:"$port" -myport:0 -chartdir:"$demo/Charts/" -slave)
fi

echo "run-demo: starting VelmoraTintwrightII"
status=0
"$bin/VelmoraTintwrightII" "${args[@]}" || status=$?
exit $status
