"""What the bench scripts share: the stand-in server on a port base, the terminal pointed at it,
the pointer and keyboard through xdotool, figures read from /proc, screenshots.

The scripts run under an X server (xvfb-run) that bench/lib/run.sh starts; this module only
drives what runs in it."""
import json, os, struct, subprocess, sys, time, urllib.request, zlib

HZ = os.sysconf("SC_CLK_TCK")
SHOTS = os.environ.get("TAMVI_SCREENSHOT_DIR")  # where a script saves its screenshots, if set


def script_args():
    """What bench_run passes: the checkout, the build folder, the script's second argument (a
    number), the temporary data folder, then the script's own extra arguments."""
    here, build, second, data, *extra = sys.argv[1:]
    return (here, build, int(second), data, *extra)


def start_server(here, base, bet_seconds, draw_seconds=None):
    """The stand-in REST and socket.io server on base, base + 1 and base + 2."""
    args = ["node", os.path.join(here, "tools/dev-server/server.js"), "--rest-port", str(base),
            "--game-port", str(base + 1), "--presence-port", str(base + 2), "--bet-seconds",
            str(bet_seconds)]
    if draw_seconds is not None:
        args += ["--draw-seconds", str(draw_seconds)]
    return subprocess.Popen(args + ["--quiet"], stdout=subprocess.DEVNULL)


class StandInBench:
    """A bench run against the stand-in server: the script's arguments (script_args), the server
    started on their port base, its control requests, and the figures printed in one column."""

    def __init__(self, bet_seconds, draw_seconds=None, column=28):
        self.here, self.build, self.base, self.data, *self.extra = script_args()
        self.server = start_server(self.here, self.base, bet_seconds, draw_seconds)
        self.column = column

    def env(self, data=None):
        return server_env(data or self.data, self.base)

    def control(self, path, body):
        """A POST to the server's fault and clock controls; its JSON answer."""
        request = urllib.request.Request(f"http://127.0.0.1:{self.base}/__control/{path}",
                                         data=json.dumps(body).encode(), method="POST",
                                         headers={"Content-Type": "application/json"})
        with urllib.request.urlopen(request, timeout=5) as reply:
            return json.load(reply)

    def report(self, name, figure):
        print(f"{name:<{self.column}} {figure}", flush=True)

    def report_share(self, name, pid, seconds=20):
        self.report(name, f"{core_share(pid, seconds):6.2f} % of a core")

    def stop(self):
        stop(self.server)


def terminal_env(data, rest, game, presence, **extra):
    """The terminal's environment: the X display, its own data folder, the three addresses."""
    return dict(os.environ, QT_QPA_PLATFORM="xcb", TAMVI_DATA_DIR=data,
                QT_MEDIA_BACKEND="gstreamer", TAMVI_API_BASE=rest, TAMVI_GAME_SOCKET_URL=game,
                TAMVI_PRESENCE_SOCKET_URL=presence, **extra)


def server_env(data, base):
    url = lambda port: f"http://127.0.0.1:{port}"
    return terminal_env(data, url(base), url(base + 1), url(base + 2))


def start_terminal(build, env):
    app = subprocess.Popen([os.path.join(build, "src", "tamvi_quorlo")], env=env,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(8)  # splash, update check, login screen
    return app


def stop(process):
    if process:
        process.terminate()
        process.wait(timeout=10)


def cpu_ticks(pid):
    """utime + stime of every thread, in clock ticks."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])


def cpu_seconds(pid):
    return cpu_ticks(pid) / HZ


def core_share(pid, seconds=20):
    """The share of a core, in per cent, the process uses over the next `seconds`."""
    before, start = cpu_seconds(pid), time.monotonic()
    time.sleep(seconds)
    return (cpu_seconds(pid) - before) / (time.monotonic() - start) * 100


def status_mb(pid):
    """The memory lines of /proc/PID/status, in MB."""
    fields = {}
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            key, _, value = line.partition(":")
            if value.strip().endswith("kB"):
                fields[key] = int(value.split()[0]) / 1024
    return fields


def peak_rss_mb(pid):
    return status_mb(pid).get("VmHWM", 0.0)


def xdo(*args):
    subprocess.run(["xdotool", *args], check=True)


def click(at, rest_at=None):
    """A click at `at`, then the pointer parked at `rest_at` (off every control) if given."""
    xdo("mousemove", *at)
    xdo("click", "1")
    if rest_at:
        xdo("mousemove", *rest_at)


def log_in(settle=6):
    xdo("type", "--delay", "40", "demo")
    xdo("key", "Tab")
    xdo("type", "--delay", "40", "demo1234")
    xdo("key", "Return")
    time.sleep(settle)


def screenshot_png(path):
    """The root window through xwd (a 32-bit ZPixmap), written as a PNG without other tools."""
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
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(rows, 6)) + chunk(b"IEND", b""))


def shot(name):
    """A screenshot of the screen as SHOTS/name.png, if SHOTS is set."""
    if SHOTS:
        os.makedirs(SHOTS, exist_ok=True)
        screenshot_png(os.path.join(SHOTS, name + ".png"))
