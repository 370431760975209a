# Set-up shared by the benchmark scripts: a private home, configuration and
# runtime folder in $tmp (removed at exit, with every job the script
# started), and a private Xvfb of the given size as DISPLAY. Source it, then
# call bench_need with the programs the script runs and bench_display
# WIDTHxHEIGHT [bus]. A benchmark that cannot measure what it names ends
# with a message and exit status 1 (bench_fail), never with a figure.
tmp=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$tmp"' EXIT
export HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/config" XDG_RUNTIME_DIR="$tmp/run" QT_QPA_PLATFORM=xcb
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset WAYLAND_DISPLAY

# bench_fail MESSAGE...: the script ends, saying why.
bench_fail() {
  echo "$(basename "$0"): $*" >&2
  exit 1
}

# bench_need PROGRAM...: each a command on PATH or an executable file, or the
# script ends naming the first one missing.
bench_need() {
  local p
  for p in "$@"; do
    command -v "$p" >/dev/null 2>&1 || bench_fail "$p is missing (make bench builds the benchmarks)"
  done
}

# bench_alive PID WHAT: the script ends when the process ended by itself.
bench_alive() {
  kill -0 "$1" 2>/dev/null || bench_fail "$2 ended before it was measured"
}

# bench_stop PID: ends a process this script started and waits for it.
bench_stop() {
  kill "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}

# bench_display WIDTHxHEIGHT [bus]: the Xvfb; with "bus" also a session bus,
# as every desktop has (without one Qt starts dbus-launch).
bench_display() {
  exec 3>"$tmp/display"
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp -noreset >/dev/null 2>&1 &
  for _ in $(seq 1 50); do [ -s "$tmp/display" ] && break; sleep 0.1; done
  exec 3>&-
  [ -s "$tmp/display" ] || bench_fail "Xvfb did not start"
  export DISPLAY=":$(head -n1 "$tmp/display")"
  if [ "${2:-}" = bus ]; then
    dbus-daemon --session --nofork --nopidfile --address="unix:path=$tmp/bus" >/dev/null 2>&1 &
    for _ in $(seq 1 50); do [ -S "$tmp/bus" ] && break; sleep 0.1; done
    [ -S "$tmp/bus" ] || bench_fail "the session bus did not start"
    export DBUS_SESSION_BUS_ADDRESS="unix:path=$tmp/bus"
  fi
}
