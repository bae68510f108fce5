#!/usr/bin/env bash
# Start-up figure: from process start to the first painted frame, for the terminal and for an
# empty full-screen Qt Widgets window that loads the same fonts (bench/startup_empty_window),
# each the median of RUNS runs (after one warm-up), under its own Xvfb at 1920x1080, in wall
# time and in CPU time (utime + stime of all its threads when the frame is reported), inside a
# session with a D-Bus bus and a sound server as a desktop has (scripts/session).
# Budget: the terminal at most 1.2 times the empty window.
#   bash bench/startup.sh [build dir, default build-rel] [runs, default 10]
. "$(dirname "${BASH_SOURCE[0]}")/lib/run.sh"
bench_args runs 10 "$@"
bench_run 1920x1080 1 <<'PY'
import os, statistics, subprocess, time
from terminal_bench import cpu_seconds, script_args, terminal_env

_, build, runs, data = script_args()
nowhere = "http://127.0.0.1:9"
env = terminal_env(data, nowhere, nowhere, nowhere, TAMVI_FIRST_FRAME_PROBE="1")

def cpu_ms(pid):
    return cpu_seconds(pid) * 1000

# (wall ms, CPU ms) from process start to the first painted frame.
def first_frame(program):
    start = time.perf_counter()
    p = subprocess.Popen([program], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env)
    for line in p.stdout:
        if line.strip() == b"first-frame":
            elapsed = (time.perf_counter() - start) * 1000
            cpu = cpu_ms(p.pid)
            break
    else:
        raise SystemExit(f"{program}: no first frame")
    p.wait(timeout=20)
    return elapsed, cpu

def medians_of(program):
    first_frame(program)  # warm-up: files in the page cache
    runs_done = [first_frame(program) for _ in range(runs)]
    return (statistics.median(r[0] for r in runs_done), statistics.median(r[1] for r in runs_done))

empty = medians_of(os.path.join(build, "bench", "startup_empty_window"))
terminal = medians_of(os.path.join(build, "src", "tamvi_quorlo"))
# On a shared machine the wall time follows the other loads; the CPU time much less.
print(f"empty window  {empty[0]:7.1f} ms wall, {empty[1]:7.1f} ms CPU (medians of {runs})")
print(f"terminal      {terminal[0]:7.1f} ms wall, {terminal[1]:7.1f} ms CPU (medians of {runs})")
print(f"ratio         {terminal[0] / empty[0]:7.2f} wall, {terminal[1] / empty[1]:7.2f} CPU "
      "(budget 1.20)")
PY
