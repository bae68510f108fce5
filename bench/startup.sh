#!/usr/bin/env bash
# Start-up figure: from process start to the first painted frame, for the terminal and for an
# empty full-screen Qt Widgets window that loads the same fonts (bench/startup_empty_window),
# each the median of RUNS runs (after one warm-up), taken in turn (the empty window, a later
# start, a first start), under its own Xvfb at 1920x1080, in wall time and in CPU time (utime +
# stime of all its threads, as the program reads it when it reports the frame), inside a session with a D-Bus bus and a
# sound server as a desktop has (scripts/session). A later start keeps its data folder (the
# splash's logo kept there by the start before); a first start has a new, empty one each time.
# Budget: the terminal, either start, at most 1.2 times the empty window.
#   bash bench/startup.sh [build dir, default build-rel] [runs, default 10]
. "$(dirname "${BASH_SOURCE[0]}")/lib/run.sh"
bench_args runs 10 "$@"
bench_run 1920x1080 1 <<'PY'
import os, statistics, subprocess, tempfile, time
from terminal_bench import cpu_seconds, script_args, terminal_env

_, build, runs, data = script_args()
nowhere = "http://127.0.0.1:9"

def env_of(folder):
    return terminal_env(folder, nowhere, nowhere, nowhere, TAMVI_FIRST_FRAME_PROBE="1")

def cpu_ms(pid):
    return cpu_seconds(pid) * 1000

# (wall ms, CPU ms) from process start to the first painted frame.
def first_frame(program, env):
    start = time.perf_counter()
    p = subprocess.Popen([program], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env)
    for line in p.stdout:
        words = line.split()
        if words[:1] == [b"first-frame"]:
            elapsed = (time.perf_counter() - start) * 1000
            # The program's own reading at the frame; read from /proc, it would be in clock ticks
            # and take in what the program goes on to do meanwhile.
            cpu = float(words[1]) if len(words) > 1 else cpu_ms(p.pid)
            break
    else:
        raise SystemExit(f"{program}: no first frame")
    p.wait(timeout=20)
    return elapsed, cpu

empty_program = os.path.join(build, "bench", "startup_empty_window")
terminal = os.path.join(build, "src", "tamvi_quorlo")
kept = os.path.join(data, "kept")
os.makedirs(kept)

def fresh():
    return env_of(tempfile.mkdtemp(dir=data))

kinds = {
    "empty window": lambda: first_frame(empty_program, env_of(kept)),
    "later start": lambda: first_frame(terminal, env_of(kept)),
    "first start": lambda: first_frame(terminal, fresh()),
}
for measure in kinds.values():
    measure()  # warm-up: files in the page cache, the logo kept for the later starts
taken = {name: [] for name in kinds}
for _ in range(runs):
    for name, measure in kinds.items():
        taken[name].append(measure())

def medians(name):
    return tuple(statistics.median(r[i] for r in taken[name]) for i in (0, 1))

empty = medians("empty window")
# On a shared machine the wall time follows the other loads; the CPU time much less.
print(f"{'empty window':<13} {empty[0]:7.1f} ms wall, {empty[1]:7.1f} ms CPU (medians of {runs})")
for name in ("later start", "first start"):
    wall, cpu = medians(name)
    print(f"{name:<13} {wall:7.1f} ms wall, {cpu:7.1f} ms CPU, ratio {wall / empty[0]:5.2f} wall, "
          f"{cpu / empty[1]:5.2f} CPU (budget 1.20)")
PY
