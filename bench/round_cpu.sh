#!/usr/bin/env bash
# CPU of one Rerura Zodaru round, and the rest after it, in a 1600x900 Xvfb against the stand-in
# server: the terminal logs in, opens the game and waits in a long betting phase until its opening
# looks have ended; then the round clock is set to 3 s before the lock, and the script counts the
# terminal's CPU time (utime + stime from /proc) over 3 s of betting, the 20 s draw and 10 s of the
# next betting (budget 3 CPU-seconds). Then, the borders' breaths over, the share of a core over
# 20 s at rest after the round, and over 20 s with INFO open (budget under 2 % each).
#   bash bench/round_cpu.sh [build dir, default build-rel] [port base, default 4400]
# TAMVI_SCREENSHOT_DIR set: saves a screenshot mid-spin, landed and with INFO open there.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:-$here/build-rel}" && pwd)"
base="${2:-4400}"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT

exec xvfb-run -a -s "-screen 0 1600x900x24" python3 - "$here" "$build" "$base" "$data" <<'PY'
import json, os, struct, subprocess, sys, time, urllib.request, zlib

here, build, base, data = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
shots = os.environ.get("TAMVI_SCREENSHOT_DIR")
hz = os.sysconf("SC_CLK_TCK")
# Where the lobby's first tile and the game's INFO button are at 1600x900.
first_tile = ("332", "341")
info_button = ("1271", "829")

server = subprocess.Popen(
    ["node", os.path.join(here, "tools/dev-server/server.js"), "--rest-port", str(base),
     "--game-port", str(base + 1), "--presence-port", str(base + 2), "--bet-seconds", "600",
     "--draw-seconds", "20", "--quiet"], stdout=subprocess.DEVNULL)
env = dict(os.environ, QT_QPA_PLATFORM="xcb", TAMVI_DATA_DIR=data, QT_MEDIA_BACKEND="gstreamer",
           TAMVI_API_BASE=f"http://127.0.0.1:{base}",
           TAMVI_GAME_SOCKET_URL=f"http://127.0.0.1:{base + 1}",
           TAMVI_PRESENCE_SOCKET_URL=f"http://127.0.0.1:{base + 2}")
app = None


def control(path, body):
    request = urllib.request.Request(f"http://127.0.0.1:{base}/__control/{path}",
                                     data=json.dumps(body).encode(), method="POST",
                                     headers={"Content-Type": "application/json"})
    with urllib.request.urlopen(request, timeout=5) as reply:
        return json.load(reply)


def cpu_seconds():
    with open(f"/proc/{app.pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / hz  # utime, stime


def xdo(*args):
    subprocess.run(["xdotool", *args], check=True)


def click(at):
    xdo("mousemove", *at)
    xdo("click", "1")
    xdo("mousemove", "5", "895")  # off every control


def shot(name):
    # The root window through xwd (a 32-bit ZPixmap), written as a PNG.
    if not shots:
        return
    os.makedirs(shots, exist_ok=True)
    raw = subprocess.run(["xwd", "-root", "-silent"], capture_output=True, check=True).stdout
    header = struct.unpack(">25I", raw[:100])
    size, w, h, line = header[0], header[4], header[5], header[12]
    ncolors = header[19]
    pixels = raw[size + ncolors * 12:]
    rows = bytearray()
    for y in range(h):
        row, rgb = pixels[y * line: y * line + w * 4], bytearray(w * 3)
        rgb[0::3], rgb[1::3], rgb[2::3] = row[2::4], row[1::4], row[0::4]  # from BGRX
        rows += b"\0" + rgb
    chunk = lambda kind, body: (struct.pack(">I", len(body)) + kind + body +
                                struct.pack(">I", zlib.crc32(kind + body)))
    with open(os.path.join(shots, name + ".png"), "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(rows, 6)) + chunk(b"IEND", b""))


def share(name, seconds=20):
    before, start = cpu_seconds(), time.monotonic()
    time.sleep(seconds)
    used = (cpu_seconds() - before) / (time.monotonic() - start) * 100
    print(f"{name:<36} {used:6.2f} % of a core", flush=True)


try:
    time.sleep(1.5)
    app = subprocess.Popen([os.path.join(build, "src", "tamvi_quorlo")], env=env,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(8)  # splash, update check, login screen
    xdo("type", "--delay", "40", "demo")
    xdo("key", "Tab")
    xdo("type", "--delay", "40", "demo1234")
    xdo("key", "Return")
    time.sleep(6)
    click(first_tile)
    time.sleep(25)  # the loading screen, the game, its buttons' borders' breaths (16 s)
    share("rerura zodaru, betting before a round")
    control("round", {"timerStatus": 1, "timerBetTime": 3})
    before, start = cpu_seconds(), time.monotonic()
    time.sleep(3 + 8)
    shot("round_mid_spin")
    time.sleep(max(0, 33 - (time.monotonic() - start)))
    used, wall = cpu_seconds() - before, time.monotonic() - start
    print(f"{'one round (3 s + 20 s draw + 10 s)':<36} {used:6.2f} CPU-seconds over {wall:.1f} s",
          flush=True)
    shot("round_landed")
    time.sleep(8)  # the borders' breaths of the new round (16 s from its start)
    share("at rest after the round")
    click(info_button)
    time.sleep(3)
    shot("round_info_open")
    share("INFO open after the round")
finally:
    if app:
        app.terminate()
        app.wait(timeout=10)
    server.terminate()
    server.wait(timeout=10)
PY
