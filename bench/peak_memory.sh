#!/usr/bin/env bash
# Memory figure: the terminal's resident memory through login, the lobby, a Rerura Zodaru round
# (the betting left, the 20 s draw, 10 s of the next betting) and its INFO dialog, then back in
# the lobby, in a 1920x1080 Xvfb against the stand-in server, inside a session with a D-Bus bus
# and a sound server (scripts/session). At each stage: the resident set now (anonymous and
# file-backed), its peak so far (VmHWM) and the libraries mapped; at the end the peak of the empty
# window with the same fonts (bench/startup_empty_window). Budget: peak at most 100 MB.
#   bash bench/peak_memory.sh [build dir, default build-rel] [port base, default 4500]
# TAMVI_SCREENSHOT_DIR set: saves a screenshot (xwd) and the process's smaps of each stage there.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:-$here/build-rel}" && pwd)"
base="${2:-4500}"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT

exec bash "$here/scripts/session" xvfb-run -a -s "-screen 0 1920x1080x24" \
  python3 - "$here" "$build" "$base" "$data" <<'PY'
import os, subprocess, sys, time

here, build, base, data = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
shots = os.environ.get("TAMVI_SCREENSHOT_DIR")
# Where the controls are at 1920x1080: the lobby's first tile (Rerura Zodaru), the game's INFO
# button, INFO's close, the close mark of the game's tab and the YES of its confirmation.
first_tile = ("398", "409")
info = ("1520", "994")
info_close = ("1792", "118")
game_tab_close = ("446", "38")
confirm_yes = ("1102", "630")
bet_seconds = 30

server = subprocess.Popen(
    ["node", os.path.join(here, "tools/dev-server/server.js"), "--rest-port", str(base),
     "--game-port", str(base + 1), "--presence-port", str(base + 2), "--bet-seconds",
     str(bet_seconds), "--draw-seconds", "20", "--quiet"], stdout=subprocess.DEVNULL)
env = dict(os.environ, QT_QPA_PLATFORM="xcb", TAMVI_DATA_DIR=data, QT_MEDIA_BACKEND="gstreamer",
           TAMVI_API_BASE=f"http://127.0.0.1:{base}",
           TAMVI_GAME_SOCKET_URL=f"http://127.0.0.1:{base + 1}",
           TAMVI_PRESENCE_SOCKET_URL=f"http://127.0.0.1:{base + 2}")
app = None


def status(pid):
    fields = {}
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            key, _, value = line.partition(":")
            if value.strip().endswith("kB"):
                fields[key] = int(value.split()[0]) / 1024
    return fields


def libraries(pid):
    with open(f"/proc/{pid}/maps") as f:
        return len({line.split()[-1] for line in f if ".so" in line.split()[-1]})


def report(name, pid):
    s = status(pid)
    print(f"{name:<30} {s['VmRSS']:6.1f} MB now ({s['RssAnon']:5.1f} anonymous, "
          f"{s['RssFile']:5.1f} file), peak {s['VmHWM']:6.1f} MB, {libraries(pid)} libraries",
          flush=True)
    if shots:
        os.makedirs(shots, exist_ok=True)
        stem = os.path.join(shots, name.replace(",", "").replace(" ", "_"))
        subprocess.run(["xwd", "-root", "-silent", "-out", stem + ".xwd"])
        with open(f"/proc/{pid}/smaps") as f, open(stem + ".smaps", "w") as out:
            out.write(f.read())


def xdo(*args):
    subprocess.run(["xdotool", *args], check=True)


def click(at):
    xdo("mousemove", *at)
    xdo("click", "1")
    xdo("mousemove", "5", "1075")  # off every control


try:
    time.sleep(1.5)
    app = subprocess.Popen([os.path.join(build, "src", "tamvi_quorlo")], env=env,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(8)  # splash, update check, login screen
    report("login screen", app.pid)
    xdo("type", "--delay", "40", "demo")
    xdo("key", "Tab")
    xdo("type", "--delay", "40", "demo1234")
    xdo("key", "Return")
    time.sleep(6)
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
    app.terminate()
    app.wait(timeout=10)
    app = None
    empty = subprocess.Popen([os.path.join(build, "bench", "startup_empty_window")], env=env,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(4)
    report("empty window", empty.pid)
    empty.terminate()
    empty.wait(timeout=10)
finally:
    if app:
        app.terminate()
        app.wait(timeout=10)
    server.terminate()
    server.wait(timeout=10)
PY
