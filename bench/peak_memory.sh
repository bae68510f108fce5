#!/usr/bin/env bash
# Memory figure: the terminal's resident memory through login, the lobby, a Rerura Zodaru round
# (the betting left, the 20 s draw, 10 s of the next betting) and its INFO dialog, then back in
# the lobby, in a 1920x1080 Xvfb against the stand-in server, inside a session with a D-Bus bus
# and a sound server (scripts/session). At each stage: the resident set now (anonymous and
# file-backed), its peak so far (VmHWM) and the libraries mapped; at the end the peak of the empty
# window with the same fonts (bench/startup_empty_window). Budget: peak at most 100 MB.
#   bash bench/peak_memory.sh [build dir, default build-rel] [port base, default 4500]
#                             [screen size, default 1920x1080]
# TAMVI_SCREENSHOT_DIR set: saves a screenshot (xwd) and the process's smaps of each stage there.
. "$(dirname "${BASH_SOURCE[0]}")/lib/run.sh"
bench_args base 4500 "$@"
screen="${3:-1920x1080}"
bench_run "$screen" 1 "$screen" <<'PY'
import os, subprocess, time
from terminal_bench import (SHOTS, click as click_at, log_in, script_args, server_env,
                            start_server, start_terminal, status_mb, stop)

here, build, base, data, screen = script_args()
width, height = (int(n) for n in screen.split("x"))
# Where the controls are at 1920x1080: the lobby's first tile (Rerura Zodaru), the game's INFO
# button, INFO's close, the close mark of the game's tab and the YES of its confirmation. The
# screens are laid out in fractions of the window, so another size scales them.
def at(x, y):
    return (str(round(x * width / 1920)), str(round(y * height / 1080)))


first_tile = at(398, 409)
info = at(1520, 994)
info_close = at(1792, 118)
game_tab_close = at(446, 38)
confirm_yes = at(1102, 630)
bet_seconds = 30

server = start_server(here, base, bet_seconds, draw_seconds=20)
env = server_env(data, base)
app = None


def libraries(pid):
    with open(f"/proc/{pid}/maps") as f:
        return len({line.split()[-1] for line in f if ".so" in line.split()[-1]})


def report(name, pid):
    s = status_mb(pid)
    print(f"{name:<30} {s['VmRSS']:6.1f} MB now ({s['RssAnon']:5.1f} anonymous, "
          f"{s['RssFile']:5.1f} file), peak {s['VmHWM']:6.1f} MB, {libraries(pid)} libraries",
          flush=True)
    if SHOTS:
        os.makedirs(SHOTS, exist_ok=True)
        stem = os.path.join(SHOTS, name.replace(",", "").replace(" ", "_"))
        subprocess.run(["xwd", "-root", "-silent", "-out", stem + ".xwd"])
        with open(f"/proc/{pid}/smaps") as f, open(stem + ".smaps", "w") as out:
            out.write(f.read())


def click(where):
    click_at(where, ("5", str(height - 5)))  # the pointer then off every control


try:
    time.sleep(1.5)
    app = start_terminal(build, env)
    report("login screen", app.pid)
    log_in()
    report("lobby", app.pid)
    click(first_tile)
    time.sleep(8)
    report("rerura zodaru, betting", app.pid)
    # The rest of the betting (the server's rounds began with it, about 27 s ago), the 20 s draw,
    # 10 s of the next betting.
    time.sleep(bet_seconds - 27 + 20 + 10)
    report("after a round", app.pid)
    click(info)
    time.sleep(5)
    report("INFO open", app.pid)
    click(info_close)
    time.sleep(2)
    click(game_tab_close)
    time.sleep(1.5)
    click(confirm_yes)
    time.sleep(6)
    report("lobby again", app.pid)
    stop(app)
    app = None
    empty = subprocess.Popen([os.path.join(build, "bench", "startup_empty_window")], env=env,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(4)
    report("empty window", empty.pid)
    stop(empty)
finally:
    stop(app)
    stop(server)
PY
