#!/usr/bin/env bash
# Idle figure: the share of a core the terminal uses (utime + stime from /proc over 20 s) at
# rest on the login screen, the lobby, the Rerura Zodaru loading screen (held there by stopping
# the stand-in server while it loads), the Rerura Zodaru game in its betting phase and the two
# card games in theirs (each in a fresh terminal), in a 1920x1080 Xvfb against the stand-in
# server (a 600 s betting phase, so no draw comes between). Budget: each game under 2 %.
# Each game is measured once its opening looks have ended (the Rerura Zodaru buttons' borders
# breathe for their first 16 s).
#   bash bench/idle_cpu.sh [build dir, default build-rel] [port base, default 4500]
# Also prints the peak RSS of the terminal after the Rerura Zodaru game and of the empty window
# of bench/startup_empty_window (the memory budget: 1.5 times that plus the game's decoded art).
# TAMVI_SCREENSHOT_DIR set: saves a screenshot of each stage there.
. "$(dirname "${BASH_SOURCE[0]}")/lib/run.sh"
bench_args base 4500 "$@"
bench_run 1920x1080 0 <<'PY'
import os, signal, subprocess, time
import terminal_bench as tb
from terminal_bench import click, log_in, peak_rss_mb, xdo

bench = tb.StandInBench(600)
# Where the lobby's controls are at 1920x1080: the first and second tile of a tab, the tabs.
first_tile = ("398", "409")
second_tile = ("398", "686")
cards_tab = ("1085", "950")
app = None
runs = 0


def start_terminal():
    global app, runs
    runs += 1
    own = os.path.join(bench.data, str(runs))
    os.makedirs(own)
    app = tb.start_terminal(bench.build, bench.env(own))


def stop_terminal():
    global app
    tb.stop(app)
    app = None


def rest_pointer():
    xdo("mousemove", "5", "1075")  # off every control


def measure(name):
    tb.shot(name)
    bench.report_share(name, app.pid)


try:
    time.sleep(1.5)
    start_terminal()
    measure("login screen")
    log_in()
    measure("lobby")
    # The server stopped, the loading screen waits for its first answer (it gives up after
    # 25 s, so the 20 s end before that).
    bench.server.send_signal(signal.SIGSTOP)
    click(first_tile)  # Rerura Zodaru
    rest_pointer()
    time.sleep(1.5)
    measure("rerura zodaru, loading")
    bench.server.send_signal(signal.SIGCONT)
    time.sleep(20)  # the game opens, its buttons' borders take their breaths (16 s)
    measure("rerura zodaru, betting")
    bench.report("peak RSS, rerura zodaru", f"{peak_rss_mb(app.pid):6.1f} MB")
    stop_terminal()
    for name, tile in (("ruror12, betting", first_tile), ("quorloJoker, betting", second_tile)):
        start_terminal()
        log_in()
        click(cards_tab)
        time.sleep(1.5)
        click(tile)
        rest_pointer()
        time.sleep(8)
        measure(name)
        stop_terminal()
    # The memory reference: an empty full-screen window with the same fonts.
    empty = subprocess.Popen([os.path.join(bench.build, "bench", "startup_empty_window")],
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(4)
    bench.report("peak RSS, empty window", f"{peak_rss_mb(empty.pid):6.1f} MB")
    tb.stop(empty)
finally:
    stop_terminal()
    bench.server.send_signal(signal.SIGCONT)
    bench.stop()
PY
