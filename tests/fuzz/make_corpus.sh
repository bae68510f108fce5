#!/usr/bin/env bash
# Writes the fuzzers' seed corpora from the stand-in server's replies: starts tools/dev-server on
# free ports with short rounds, logs in, bets in the three games over two draws, and saves each
# reply (REST bodies, socket.io frames and ticks) under tests/fuzz/corpus/<target>/ (or the
# folder given). The ticks' whole drawn rounds come from drawn_rounds.sh. The first round's
# printed tickets win (the card draws are set, and the Rerura Zodaru ticket holds every single),
# so that the bet histories and the unclaimed lists hold a ticket, and its claim pays.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
out="${1:-$here/tests/fuzz/corpus}"
work="$(mktemp -d)"
trap 'kill "$server" 2>/dev/null || true; rm -rf "$work"' EXIT

mkfifo "$work/in"
node "$here/tools/dev-server/server.js" --rest-port 0 --game-port 0 --presence-port 0 \
  --bet-seconds 4 --draw-seconds 3 --exit-with-stdin --quiet <"$work/in" >"$work/ready" 2>&1 &
server=$!
exec 3>"$work/in"
for _ in $(seq 100); do grep -q '"ready"' "$work/ready" 2>/dev/null && break; sleep 0.1; done
rest="http://127.0.0.1:$(grep -o '"restPort":[0-9]*' "$work/ready" | cut -d: -f2)"
game="127.0.0.1:$(grep -o '"gamePort":[0-9]*' "$work/ready" | cut -d: -f2)"

rm -rf "$out" && mkdir -p "$out"/{profile_records,rerura_records,card_records,packet,ticks,replies}
bash "$here/tests/fuzz/drawn_rounds.sh" "$out/ticks"
save() {  # save <target> <name> <curl arguments…>
  local target=$1 name=$2
  shift 2
  curl -s "$@" >"$out/$target/$name.json"
}
post() {  # post <target> <name> <route> <JSON body>
  save "$1" "$2" -X POST -H 'Content-Type: application/json' -d "$4" "$rest$3"
}
day="$(date +%Y-%m-%d)"

post profile_records login "/api/login" '{"username":"DEMO","password":"demo1234","device_id":"fuzz"}'
save profile_records profile "$rest/api/profile/101"
save profile_records games "$rest/api/main-games-list"
save profile_records unknown_profile "$rest/api/profile/7"

# socket.io frames and ticks: the handshake and a few seconds of the game-round socket
node - "$game" "$out" "$here" <<'JS'
const [host, out, here] = process.argv.slice(2);
const WebSocket = require(`${here}/tools/dev-server/node_modules/ws`);
const fs = require('fs');
let n = 0;
const ticks = [];
const ws = new WebSocket(`ws://${host}/socket.io/?EIO=4&transport=websocket`);
ws.onmessage = (m) => {
  const text = String(m.data);
  fs.writeFileSync(`${out}/packet/frame_${n++}.txt`, text);
  if (text.startsWith('0')) ws.send('40');
  if (text.startsWith('2')) ws.send('3');
  if (text.startsWith('42')) {
    // fuzz_ticks reads one tick's text a line, as the event's first argument carries it.
    const [, tick] = JSON.parse(text.slice(2));
    const line = typeof tick === 'string' ? tick : JSON.stringify(tick);
    fs.writeFileSync(`${out}/ticks/tick_${n}.json`, line);
    ticks.push(line);
  }
  if (n >= 24) done();
};
// The whole run as one input too, so a seed walks through betting, draw and the next round.
const done = () => {
  fs.writeFileSync(`${out}/ticks/rounds.txt`, ticks.join('\n'));
  ws.close();
  process.exit(0);
};
setTimeout(done, 30000);
JS

# The card bets name the time as the terminal does (its day and minute), which the history's day
# filter reads.
now="$(date '+%Y-%m-%d %H:%M')"
singles="$(for d in 0 1 2 3 4 5 6 7 8 9; do printf '{"game_id":"%d","amount":1,"wheel_no":1},' "$d"; done)"
for round in 1 2; do
  printed=false lines=""
  if [ "$round" = 1 ]; then printed=true lines="$singles"; fi
  post rerura_records "bet_$round" "/api/rerura_zodaru/bet" "{\"user_id\":\"101\",\"bets\":[$lines{\"game_id\":\"7\",\"amount\":10,\"wheel_no\":1},{\"game_id\":\"07\",\"amount\":5,\"wheel_no\":2},{\"game_id\":\"007\",\"amount\":1,\"wheel_no\":3}],\"type\":\"rerurazodaru\",\"isprinter\":$printed,\"drawtime\":\"10:00 AM\"}"
  post card_records "ruror12_bet_$round" "/api/ruror12/bet" "{\"user_id\":\"101\",\"bets\":[{\"game_id\":3,\"amount\":10}],\"ticket_time\":\"$now\",\"drawtime\":\"$now\",\"isprinter\":true}"
  post card_records "quorlo_bet_$round" "/api/zodiridiz/bet" "{\"user_id\":\"101\",\"bets\":[{\"game_id\":12,\"amount\":20}],\"ticket_time\":\"$now\",\"drawtime\":\"$now\",\"isprinter\":$printed}"
  if [ "$round" = 1 ]; then
    curl -s -X POST -H 'Content-Type: application/json' -d '{"win_number":3}' "$rest/__control/ruror12/next-draw" >/dev/null
    curl -s -X POST -H 'Content-Type: application/json' -d '{"win_number":12}' "$rest/__control/quorloJoker/next-draw" >/dev/null
  fi
  sleep 8
done
# A refusal whatever the timing (the second round's bets are refused only when they come late).
post card_records ruror12_bet_refused "/api/ruror12/bet" "{\"user_id\":\"101\",\"bets\":[{\"game_id\":13,\"amount\":10}],\"ticket_time\":\"$now\",\"drawtime\":\"$now\",\"isprinter\":true}"
q="user_id=101&limit=6&offset=0"
save rerura_records result "$rest/api/rerura_zodaru/result?$q&date=null"
save rerura_records result_day "$rest/api/rerura_zodaru/result?$q&date=$day"
save rerura_records history "$rest/api/rerura_zodaru/bet_history?$q&from_date=$day&to_date=$day"
post rerura_records report "/api/rerura_zodaru/user-bets" "{\"user_id\":\"101\",\"start_date\":\"$day\",\"end_date\":\"$day\"}"
post rerura_records unclaimed "/api/rerurazodaru_uncailm_history" "{\"user_id\":\"101\",\"limit\":10,\"offset\":0,\"from_date\":\"$day\",\"to_date\":\"$day\"}"
for g in ruror12 zodiridiz; do
  save card_records "${g}_result" "$rest/api/$g/result?$q&date=$day"
  save card_records "${g}_history" "$rest/api/$g/bet_history?$q&from_date=$day&to_date=$day"
  post card_records "${g}_report" "/api/$g/user-bets" "{\"user_id\":\"101\",\"start_date\":\"$day\",\"end_date\":\"$day\"}"
  post card_records "${g}_unclaimed" "/api/$g/unclaimd_history" "{\"user_id\":\"101\",\"limit\":10,\"offset\":0,\"from_date\":\"$day\",\"to_date\":\"$day\"}"
done
# The replies the bet, claim, login and update holders read themselves.
cp "$out/profile_records/login.json" "$out/replies/login.json"
post replies login_refused "/api/login" '{"username":"DEMO","password":"wrong","device_id":"fuzz"}'
save replies update "$rest/api/app/version?platform=windows"
cp "$out/rerura_records/history.json" "$out/replies/rerura_history.json"
cp "$out/card_records/ruror12_history.json" "$out/replies/ruror12_history.json"
cp "$out/card_records/ruror12_bet_refused.json" "$out/replies/ruror12_bet_refused.json"
for round in 1 2; do
  cp "$out/rerura_records/bet_$round.json" "$out/replies/rerura_bet_$round.json"
  cp "$out/card_records/ruror12_bet_$round.json" "$out/replies/ruror12_bet_$round.json"
  cp "$out/card_records/quorlo_bet_$round.json" "$out/replies/quorlo_bet_$round.json"
done
ticket="$(grep -o '"ticket_id":"[^"]*"' "$out/card_records/ruror12_bet_1.json" | head -1 | cut -d'"' -f4)"
post replies ruror12_claim "/api/ruror12/check-ticket" "{\"user_id\":\"101\",\"ticket_id\":\"$ticket\"}"
post replies ruror12_claim_again "/api/ruror12/check-ticket" "{\"user_id\":\"101\",\"ticket_id\":\"$ticket\"}"
rerura_ticket="$(grep -o '"ticket_id":"[^"]*"' "$out/rerura_records/bet_1.json" | head -1 | cut -d'"' -f4)"
post replies rerura_claim "/api/rerura_zodaru/check-ticket" "{\"user_id\":\"101\",\"ticket_id\":\"$rerura_ticket\"}"
post replies rerura_claim_unknown "/api/rerura_zodaru/check-ticket" '{"user_id":"101","ticket_id":"none"}'
ls "$out"/* | head -100
