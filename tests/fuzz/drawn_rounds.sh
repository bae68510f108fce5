#!/usr/bin/env bash
# Writes fuzz_ticks' seeds of whole rounds whose draw runs on an answered result (the stand-in
# server's short rounds that make_corpus.sh records end before the wheels' window): each file
# holds the card games' and Rerura Zodaru's result replies, then the betting phase's last
# seconds, the draw and the next round's first tick, a line a second.
#   drawn_round <name> <games_no> <card id> <jackpot> <card win> <wheels "a b c"> <wheel win>
#               <betting from> <draw from> [<result round>]
# <result round> is the round the card result names (the drawn one, games_no + 1, when absent).
# Served from the start, Rerura Zodaru's result is already shown when its wheels start, so the
# draw takes it as stale and credits nothing: drawn_win.txt serves the drawn round's result at the
# wheel start instead, as the server publishes it, so that its win is credited and celebrated.
set -euo pipefail
out="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/corpus/ticks}"
mkdir -p "$out"

tick() { printf '{"timerBetTime":%d,"timerStatus":%d,"games_no":%d}\n' "$1" "$2" "$3"; }
round() {  # round <games_no> <betting from> <draw from>
  local t
  for ((t = $2; t >= 1; t--)); do tick "$t" 1 "$1"; done
  for ((t = $3; t >= 0; t--)); do tick "$t" 2 "$1"; done
}
results() {  # results <games_no> <card id> <jackpot> <card win> <wheels> <wheel win> [<round>]
  local games=$1 card=$2 jackpot=$3 win=$4 wheels=($5) wheelWin=$6 period=${7:-$(($1 + 1))}
  printf '{"success":true,"message":"Result list","win_amount":%d,"result_16":[' "$win"
  printf '{"id":%d,"period_no":%d,"win_number":%d,"jackpot":%d,"status":1,' \
    "$period" "$period" "$card" "$jackpot"
  printf '"time":"10:02:00","drawtime":"10:02","win_card":""},'
  printf '{"id":%d,"period_no":%d,"win_number":5,"jackpot":1,"status":1,' "$games" "$games"
  printf '"time":"10:00:00","drawtime":"10:00","win_card":"KH"}]}\n'
  printf '{"success":true,"win_amount":%d,"result_rerura_zodaru":[{"id":%d,"games_no":%d,' \
    "$wheelWin" "$games" "$games"
  printf '"wheel1_index":%d,"wheel1_result":%d,"wheel2_index":%d,"wheel2_result":%d,' \
    "${wheels[0]}" "${wheels[0]}" "${wheels[1]}" "${wheels[1]}"
  printf '"wheel3_index":%d,"wheel3_result":%d,"jackpot":1,"drawtime":"10:02 AM"}]}\n' \
    "${wheels[2]}" "${wheels[2]}"
}
# A Rerura Zodaru result as the stand-in server writes it, the newest draw first:
#   rerura_result <games_no> <wheels "a b c"> <triple win> <the round before's wheels>
rerura_result() {
  local games=$1 wheels=($2) win=$3 before=($4)
  printf '{"success":true,"message":"Result list","win_amount":%d,"first_wheel_amount":0,' "$win"
  printf '"second_wheel_amount":0,"third_wheel_amount":%d,"result_rerura_zodaru":[' "$win"
  rerura_row "$games" "${wheels[@]}"
  printf ','
  rerura_row $((games - 1)) "${before[@]}"
  printf ']}\n'
}
rerura_row() {  # rerura_row <games_no> <a> <b> <c>, drawn at 10:<games_no mod 60>
  local at
  at="$(printf '10:%02d' $(($1 % 60)))"
  printf '{"id":%d,"games_no":%d,"wheel1_index":%d,"wheel1_result":%d,' "$1" "$1" "$2" "$2"
  printf '"wheel2_index":%d,"wheel2_result":%d,"wheel3_index":%d,"wheel3_result":%d,' \
    "$3" "$3" "$4" "$4"
  printf '"jackpot":1,"status":1,"time":"2026-12-16 %s:00","drawtime":"%s AM",' "$at" "$at"
  printf '"wheel1win_result":"%d","wheel2win_result":"%d%d","wheel3win_result":"%d%d%d"}' \
    "$2" "$2" "$3" "$2" "$3" "$4"
}
drawn_round() {
  local name=$1 games=$2
  {
    results "$games" "$3" "$4" "$5" "$6" "$7" "${10:-}"
    round "$games" "$8" "$9"
    tick 60 1 $((games + 1))
  } >"$out/$name.txt"
}

drawn_round drawn_round 2000 3 1 0 "1 2 3" 0 12 22
# A win, a jackpot and a Rerura Zodaru win big enough for the celebration.
drawn_round drawn_jackpot 2010 12 9 500 "9 0 7" 1500 12 22
# The draw joined late: the first draw tick comes after the wheels' start window.
drawn_round drawn_late 2020 7 1 0 "4 4 4" 0 6 15
# The result is of the round before: the engines fetch again, then spin to what they hold.
drawn_round drawn_stale 2030 8 1 0 "0 5 9" 0 12 22 2030
# A result without a card: the wheel waits.
drawn_round drawn_no_card 2040 0 1 0 "2 7 1" 0 12 22
# Two rounds back to back, each drawn.
{
  results 2050 4 1 0 "3 3 8" 0
  round 2050 6 21
  results 2051 10 2 200 "6 1 0" 40
  round 2051 6 21
} >"$out/drawn_two_rounds.txt"
# A Rerura Zodaru win as the server publishes it: the round before is the latest result until the
# wheels start, when the drawn round's result comes, with a triple won (10 points, 9000), big
# enough for the celebration.
{
  results 2060 9 1 0 "0 0 0" 0 | head -n 1
  rerura_result 2060 "6 2 7" 0 "3 1 4"
  for ((t = 12; t >= 1; t--)); do tick "$t" 1 2060; done
  for ((t = 22; t >= 21; t--)); do tick "$t" 2 2060; done
  rerura_result 2061 "5 0 8" 9000 "6 2 7"
  for ((t = 20; t >= 0; t--)); do tick "$t" 2 2060; done
  tick 60 1 2061
} >"$out/drawn_win.txt"
