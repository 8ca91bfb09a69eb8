#!/usr/bin/env bash
# Starts the real game binary for a number of frames and checks it boots its first scene and ends cleanly.
# Usage: game_runs.sh KINLOOM headless|window
# "window" opens a real SDL window on a virtual X display, as a player's desktop would.
set -euo pipefail
bin="$1"
mode="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
args=(--frames 120 --data-dir "$work/data")
case "$mode" in
  headless)
    "$bin" --headless "${args[@]}" >"$work/log" 2>&1 || { cat "$work/log"; exit 1; }
    expected="render backend"
    ;;
  window)
    command -v xvfb-run >/dev/null || { echo "xvfb-run is missing: run scripts/install-deps"; exit 1; }
    # SDL's X11 and D-Bus start-up keep a few small allocations until exit; the headless run checks leaks.
    SDL_VIDEODRIVER=x11 ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" \
      xvfb-run -a -s "-screen 0 1280x1024x24" "$bin" "${args[@]}" >"$work/log" 2>&1 || { cat "$work/log"; exit 1; }
    expected="render backend: window"
    ;;
  *) echo "unknown mode $mode"; exit 2 ;;
esac
grep -q "$expected" "$work/log" || { cat "$work/log"; echo "missing: $expected"; exit 1; }
grep -q "loaded BootScene" "$work/log" || { cat "$work/log"; echo "the first scene did not load"; exit 1; }
if grep -q "^E " "$work/log"; then cat "$work/log"; echo "error lines at boot"; exit 1; fi
echo "ok: $mode"
