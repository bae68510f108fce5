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
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:-$here/build-rel}" && pwd)"
base="${2:-4500}"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT

exec xvfb-run -a -s "-screen 0 1920x1080x24" python3 - "$here" "$build" "$base" "$data" <<'PY'
import os, signal, subprocess, sys, time

here, build, base, data = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
shots = os.environ.get("TAMVI_SCREENSHOT_DIR")
hz = os.sysconf("SC_CLK_TCK")
# Where the lobby's controls are at 1920x1080: the first and second tile of a tab, the tabs.
first_tile = ("398", "409")
second_tile = ("398", "686")
cards_tab = ("1085", "950")

server = subprocess.Popen(
    ["node", os.path.join(here, "tools/dev-server/server.js"), "--rest-port", str(base),
     "--game-port", str(base + 1), "--presence-port", str(base + 2), "--bet-seconds", "600",
     "--quiet"], stdout=subprocess.DEVNULL)
app = None
runs = 0


def start_terminal():
    global app, runs
    runs += 1
    own = os.path.join(data, str(runs))
    os.makedirs(own)
    env = dict(os.environ, QT_QPA_PLATFORM="xcb", TAMVI_DATA_DIR=own,
               QT_MEDIA_BACKEND="gstreamer", TAMVI_API_BASE=f"http://127.0.0.1:{base}",
               TAMVI_GAME_SOCKET_URL=f"http://127.0.0.1:{base + 1}",
               TAMVI_PRESENCE_SOCKET_URL=f"http://127.0.0.1:{base + 2}")
    app = subprocess.Popen([os.path.join(build, "src", "tamvi_quorlo")], env=env,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(8)  # splash, update check, login screen


def stop_terminal():
    global app
    if app:
        app.terminate()
        app.wait(timeout=10)
        app = None


def cpu_ticks():
    with open(f"/proc/{app.pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime, stime


def xdo(*args):
    subprocess.run(["xdotool", *args], check=True)


def click(at):
    xdo("mousemove", *at)
    xdo("click", "1")


def rest_pointer():
    xdo("mousemove", "5", "1075")  # off every control


def shot(name):
    if shots:
        os.makedirs(shots, exist_ok=True)
        subprocess.run(["import", "-window", "root", os.path.join(shots, name + ".png")])


def measure(name, seconds=20):
    shot(name)
    before, start = cpu_ticks(), time.monotonic()
    time.sleep(seconds)
    used = (cpu_ticks() - before) / hz / (time.monotonic() - start) * 100
    print(f"{name:<28} {used:6.2f} % of a core", flush=True)


def peak_rss_mb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024
    return 0.0


def log_in():
    xdo("type", "--delay", "40", "demo")
    xdo("key", "Tab")
    xdo("type", "--delay", "40", "demo1234")
    xdo("key", "Return")
    time.sleep(6)


try:
    time.sleep(1.5)
    start_terminal()
    measure("login screen")
    log_in()
    measure("lobby")
    # The server stopped, the loading screen waits for its first answer (it gives up after
    # 25 s, so the 20 s end before that).
    server.send_signal(signal.SIGSTOP)
    click(first_tile)  # Rerura Zodaru
    rest_pointer()
    time.sleep(1.5)
    measure("rerura zodaru, loading")
    server.send_signal(signal.SIGCONT)
    time.sleep(20)  # the game opens, its buttons' borders take their breaths (16 s)
    measure("rerura zodaru, betting")
    print(f"{'peak RSS, rerura zodaru':<28} {peak_rss_mb(app.pid):6.1f} MB", flush=True)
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
    empty = subprocess.Popen([os.path.join(build, "bench", "startup_empty_window")],
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(4)
    print(f"{'peak RSS, empty window':<28} {peak_rss_mb(empty.pid):6.1f} MB", flush=True)
    empty.terminate()
    empty.wait(timeout=10)
finally:
    stop_terminal()
    server.send_signal(signal.SIGCONT)
    server.terminate()
    server.wait(timeout=10)
PY
