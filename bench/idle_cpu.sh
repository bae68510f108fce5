#!/usr/bin/env bash
# Idle figure: the share of a core the terminal uses (utime + stime from /proc over 20 s) at
# rest on the login screen, the lobby and the Rerura Zodaru game in its betting phase, in a
# 1920x1080 Xvfb against the stand-in server (a 600 s betting phase, so no draw comes between).
# Budget: the game under 2 %.
#   bash bench/idle_cpu.sh [build dir, default build-rel] [port base, default 4500]
# TAMVI_SCREENSHOT_DIR set: saves a screenshot of each stage there.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:-$here/build-rel}" && pwd)"
base="${2:-4500}"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT

exec xvfb-run -a -s "-screen 0 1920x1080x24" python3 - "$here" "$build" "$base" "$data" <<'PY'
import os, subprocess, sys, time

here, build, base, data = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
shots = os.environ.get("TAMVI_SCREENSHOT_DIR")
hz = os.sysconf("SC_CLK_TCK")

server = subprocess.Popen(
    ["node", os.path.join(here, "tools/dev-server/server.js"), "--rest-port", str(base),
     "--game-port", str(base + 1), "--presence-port", str(base + 2), "--bet-seconds", "600",
     "--quiet"], stdout=subprocess.DEVNULL)
env = dict(os.environ, QT_QPA_PLATFORM="xcb", TAMVI_DATA_DIR=data, QT_MEDIA_BACKEND="gstreamer",
           TAMVI_API_BASE=f"http://127.0.0.1:{base}",
           TAMVI_GAME_SOCKET_URL=f"http://127.0.0.1:{base + 1}",
           TAMVI_PRESENCE_SOCKET_URL=f"http://127.0.0.1:{base + 2}")
app = None
try:
    time.sleep(1.5)
    app = subprocess.Popen([os.path.join(build, "src", "tamvi_quorlo")], env=env,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def cpu_ticks():
        with open(f"/proc/{app.pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return int(fields[11]) + int(fields[12])  # utime, stime

    def xdo(*args):
        subprocess.run(["xdotool", *args], check=True)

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

    time.sleep(8)  # splash, update check, login screen
    measure("login screen")
    xdo("type", "--delay", "40", "demo")
    xdo("key", "Tab")
    xdo("type", "--delay", "40", "demo1234")
    xdo("key", "Return")
    time.sleep(6)
    measure("lobby")
    # The Rerura Zodaru tile: the first of the lobby's grid.
    xdo("mousemove", os.environ.get("TAMVI_TILE_X", "560"), os.environ.get("TAMVI_TILE_Y", "560"))
    xdo("click", "1")
    time.sleep(2)
    xdo("mousemove", "5", "1075")  # the pointer off every control
    time.sleep(6)
    measure("rerura zodaru, betting")
finally:
    if app:
        app.terminate()
        app.wait(timeout=10)
    server.terminate()
    server.wait(timeout=10)
PY
