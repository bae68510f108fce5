#!/usr/bin/env bash
# Start-up figure: from process start to the first painted frame, for the terminal and for an
# empty full-screen Qt Widgets window that loads the same fonts (bench/startup_empty_window),
# each the median of RUNS runs (after one warm-up), under its own Xvfb at 1920x1080.
# Budget: the terminal at most 1.2 times the empty window.
#   bash bench/startup.sh [build dir, default build-rel] [runs, default 10]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:-$here/build-rel}" && pwd)"
runs="${2:-10}"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT

exec xvfb-run -a -s "-screen 0 1920x1080x24" python3 - "$build" "$runs" "$data" <<'PY'
import os, statistics, subprocess, sys, time

build, runs, data = sys.argv[1], int(sys.argv[2]), sys.argv[3]
env = dict(os.environ, TAMVI_FIRST_FRAME_PROBE="1", QT_QPA_PLATFORM="xcb",
           TAMVI_DATA_DIR=data, TAMVI_API_BASE="http://127.0.0.1:9",
           TAMVI_GAME_SOCKET_URL="http://127.0.0.1:9", TAMVI_PRESENCE_SOCKET_URL="http://127.0.0.1:9",
           QT_MEDIA_BACKEND="gstreamer")

def first_frame_ms(program):
    start = time.perf_counter()
    p = subprocess.Popen([program], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env)
    for line in p.stdout:
        if line.strip() == b"first-frame":
            elapsed = (time.perf_counter() - start) * 1000
            break
    else:
        raise SystemExit(f"{program}: no first frame")
    p.wait(timeout=20)
    return elapsed

def median_of(program):
    first_frame_ms(program)  # warm-up: files in the page cache
    return statistics.median(first_frame_ms(program) for _ in range(runs))

empty = median_of(os.path.join(build, "bench", "startup_empty_window"))
terminal = median_of(os.path.join(build, "src", "tamvi_quorlo"))
print(f"empty window  {empty:7.1f} ms (median of {runs})")
print(f"terminal      {terminal:7.1f} ms (median of {runs})")
print(f"ratio         {terminal / empty:7.2f} (budget 1.20)")
PY
