# Sourced by the bench scripts, first thing; it sets -euo pipefail for them.
#   bench_args NAME DEFAULT "$@"   the script's own arguments: here (this checkout), build (the
#                                  first, default build-rel, made absolute), NAME (the second,
#                                  default DEFAULT) and data (a temporary folder, removed on exit)
#   bench_run SIZE SESSION(0|1) [EXTRA...] <<'PY'
#                                  runs the Python program on stdin in a fresh X server of SIZE,
#                                  inside a private desktop session (scripts/session: a D-Bus bus
#                                  and a sound server) if SESSION is 1, with bench/lib importable;
#                                  terminal_bench.script_args() gives it here, build, NAME, data
#                                  and the EXTRA arguments
set -euo pipefail
bench_lib="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
here="$(cd "$bench_lib/../.." && pwd)"

bench_args() {
  local name="$1" default="$2"
  shift 2
  build="$(cd "${1:-$here/build-rel}" && pwd)"
  printf -v "$name" '%s' "${2:-$default}"
  bench_second="${2:-$default}"
  data="$(mktemp -d)"
  trap 'rm -rf "$data"' EXIT
}

bench_run() {
  local size="$1" session="$2"
  shift 2
  local cmd=(xvfb-run -a -s "-screen 0 ${size}x24"
    env PYTHONPATH="$bench_lib${PYTHONPATH:+:$PYTHONPATH}"
    python3 - "$here" "$build" "$bench_second" "$data" "$@")
  if [ "$session" = 1 ]; then
    bash "$here/scripts/session" "${cmd[@]}"
  else
    "${cmd[@]}"
  fi
}
