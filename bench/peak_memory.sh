#!/usr/bin/env bash
# Memory figure: the terminal's resident memory through login, the lobby, a Rerura Zodaru round
# (the betting left, the 20 s draw, 10 s of the next betting) and its INFO dialog, then back in
# the lobby, in a 1920x1080 Xvfb against the stand-in server, inside a session with a D-Bus bus
# and a sound server (scripts/session). With `cards` the path is the card games' instead: the
# lobby, a Ruror12 round (3 s of betting, the 20 s draw, 10 s of the next) and its INFO, the lobby,
# the same in QuorloJoker, the lobby. At each stage: the resident set now (anonymous and
# file-backed), its peak so far (VmHWM) and the libraries mapped; at the end the peak of the empty
# window with the same fonts (bench/startup_empty_window). Budget: peak at most 100 MB.
#   bash bench/peak_memory.sh [build dir, default build-rel] [port base, default 4500]
#                             [screen size, default 1920x1080] [rerura (default) | cards]
# TAMVI_SCREENSHOT_DIR set: saves a screenshot (xwd) and the process's smaps of each stage there.
. "$(dirname "${BASH_SOURCE[0]}")/lib/run.sh"
bench_args base 4500 "$@"
screen="${3:-1920x1080}"
bench_run "$screen" 1 "$screen" "${4:-rerura}" <<'PY'
import json, os, subprocess, time, urllib.request
from terminal_bench import (SHOTS, click as click_at, log_in, script_args, server_env,
                            start_server, start_terminal, status_mb, stop)

here, build, base, data, screen, path = script_args()
width, height = (int(n) for n in screen.split("x"))
# Where the controls are at 1920x1080: the lobby's first and second tile (Rerura Zodaru; on the
# cards tab Ruror12 and QuorloJoker), the cards tab, each game's INFO button, INFO's close, the
# close mark of the game's tab and the YES of its confirmation. The screens are laid out in
# fractions of the window, so another size scales them.
def at(x, y):
    return (str(round(x * width / 1920)), str(round(y * height / 1080)))


first_tile = at(398, 409)
second_tile = at(398, 686)
cards_tab = at(1085, 950)
info = at(1520, 994)
# The card games' INFO button and tab close (their wheel sits right in Ruror12, left in
# QuorloJoker, their tab names differ in length) and their INFO's close; leaving a card game
# without a bet asks nothing.
card_controls = {"ruror12": (at(1880, 117), at(377, 40)), "quorloJoker": (at(32, 116), at(323, 40))}
card_info_close = at(1735, 183)
info_close = at(1792, 118)
game_tab_close = at(446, 38)
confirm_yes = at(1102, 630)
# The card path sets the round clock itself, from a long betting phase.
bet_seconds = 30 if path == "rerura" else 600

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


def round_clock(bet_time):
    """The running round's betting set to end in `bet_time` seconds."""
    request = urllib.request.Request(
        f"http://127.0.0.1:{base}/__control/round", method="POST",
        data=json.dumps({"timerStatus": 1, "timerBetTime": bet_time}).encode(),
        headers={"Content-Type": "application/json"})
    urllib.request.urlopen(request, timeout=5).close()


def close_game():
    click(game_tab_close)
    time.sleep(1.5)
    click(confirm_yes)
    time.sleep(6)


def card_game(name, tile):
    info_button, tab_close = card_controls[name]
    click(cards_tab)
    time.sleep(1.5)
    click(tile)
    time.sleep(8)
    report(f"{name}, betting", app.pid)
    round_clock(3)
    time.sleep(3 + 20 + 10)
    report(f"{name}, after a round", app.pid)
    click(info_button)
    time.sleep(5)
    report(f"{name}, INFO open", app.pid)
    click(card_info_close)
    time.sleep(2)
    click(tab_close)
    time.sleep(6)
    report(f"lobby after {name}", app.pid)


try:
    time.sleep(1.5)
    app = start_terminal(build, env)
    report("login screen", app.pid)
    log_in()
    report("lobby", app.pid)
    if path == "cards":
        card_game("ruror12", first_tile)
        card_game("quorloJoker", second_tile)
    else:
        click(first_tile)
        time.sleep(8)
        report("rerura zodaru, betting", app.pid)
        # The rest of the betting (the server's rounds began with it, about 27 s ago), the 20 s
        # draw, 10 s of the next betting.
        time.sleep(bet_seconds - 27 + 20 + 10)
        report("after a round", app.pid)
        click(info)
        time.sleep(5)
        report("INFO open", app.pid)
        click(info_close)
        time.sleep(2)
        close_game()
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
