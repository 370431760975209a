# Set-up shared by the benchmark scripts: a private home, configuration and
# runtime folder in $tmp (removed at exit, with every job the script
# started), and a private Xvfb of the given size as DISPLAY. Source it, then
# call bench_display WIDTHxHEIGHT [bus].
tmp=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$tmp"' EXIT
export HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/config" XDG_RUNTIME_DIR="$tmp/run" QT_QPA_PLATFORM=xcb
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset WAYLAND_DISPLAY

# bench_display WIDTHxHEIGHT [bus]: the Xvfb; with "bus" also a session bus,
# as every desktop has (without one Qt starts dbus-launch).
bench_display() {
  exec 3>"$tmp/display"
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp -noreset >/dev/null 2>&1 &
  for _ in $(seq 1 50); do [ -s "$tmp/display" ] && break; sleep 0.1; done
  exec 3>&-
  export DISPLAY=":$(head -n1 "$tmp/display")"
  if [ "${2:-}" = bus ]; then
    dbus-daemon --session --nofork --nopidfile --address="unix:path=$tmp/bus" >/dev/null 2>&1 &
    for _ in $(seq 1 50); do [ -S "$tmp/bus" ] && break; sleep 0.1; done
    export DBUS_SESSION_BUS_ADDRESS="unix:path=$tmp/bus"
  fi
}
