# Sourced by the bench scripts: runs the Python program of a script in a fresh X server of the
# given size, optionally inside a private desktop session (scripts/session: a D-Bus bus and a
# sound server), with bench/lib importable. The program gets its arguments after its name.
#   bench_run SIZE SESSION(0|1) PROGRAM_FILE ARGS...
bench_run() {
  local size="$1" session="$2" program="$3"
  shift 3
  local lib
  lib="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
  local cmd=(xvfb-run -a -s "-screen 0 ${size}x24" env PYTHONPATH="$lib${PYTHONPATH:+:$PYTHONPATH}"
    python3 "$program" "$@")
  if [ "$session" = 1 ]; then
    bash "$lib/../../scripts/session" "${cmd[@]}"
  else
    "${cmd[@]}"
  fi
}
