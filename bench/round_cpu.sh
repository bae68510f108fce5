#!/usr/bin/env bash
# CPU of one Rerura Zodaru round, and the rest after it, in a 1600x900 Xvfb against the stand-in
# server: the terminal logs in, opens the game and waits in a long betting phase until its opening
# looks have ended; then the round clock is set to 3 s before the lock, and the script counts the
# terminal's CPU time (utime + stime from /proc) over 3 s of betting, the 20 s draw and 10 s of the
# next betting (budget 3 CPU-seconds). Then, the borders' breaths over, the share of a core over
# 20 s at rest after the round, and over 20 s with INFO open (budget under 2 % each).
#   bash bench/round_cpu.sh [build dir, default build-rel] [port base, default 4400]
# TAMVI_SCREENSHOT_DIR set: saves a screenshot mid-spin, landed and with INFO open there.
# TAMVI_BENCH_JACKPOT=N fixes the round's jackpot (the stand-in draws one at random one round in
# five, and a jackpot's pulse shows through the rest after the round): 1 for none.
. "$(dirname "${BASH_SOURCE[0]}")/lib/run.sh"
bench_args base 4400 "$@"
bench_run 1600x900 0 <<'PY'
import os, time
import terminal_bench as tb
from terminal_bench import log_in

bench = tb.StandInBench(600, draw_seconds=20, column=36)
# Where the lobby's first tile and the game's INFO button are at 1600x900.
first_tile = ("332", "341")
info_button = ("1271", "829")
app = None


def cpu_seconds():
    return tb.cpu_seconds(app.pid)


def click(at):
    tb.click(at, ("5", "895"))  # the pointer then off every control


def share(name):
    bench.report_share(name, app.pid)


try:
    time.sleep(1.5)
    app = tb.start_terminal(bench.build, bench.env())
    log_in()
    click(first_tile)
    time.sleep(25)  # the loading screen, the game, its buttons' borders' breaths (16 s)
    share("rerura zodaru, betting before a round")
    if os.environ.get("TAMVI_BENCH_JACKPOT"):
        bench.control("rerura_zodaru/next-draw", {"jackpot": int(os.environ["TAMVI_BENCH_JACKPOT"])})
    bench.control("round", {"timerStatus": 1, "timerBetTime": 3})
    before, start = cpu_seconds(), time.monotonic()
    time.sleep(3 + 8)
    tb.shot("round_mid_spin")
    time.sleep(max(0, 33 - (time.monotonic() - start)))
    used, wall = cpu_seconds() - before, time.monotonic() - start
    bench.report("one round (3 s + 20 s draw + 10 s)", f"{used:6.2f} CPU-seconds over {wall:.1f} s")
    tb.shot("round_landed")
    time.sleep(8)  # the borders' breaths of the new round (16 s from its start)
    share("at rest after the round")
    click(info_button)
    time.sleep(3)
    tb.shot("round_info_open")
    share("INFO open after the round")
finally:
    tb.stop(app)
    bench.stop()
PY
