#!/usr/bin/env bash
# Runs a command the way it runs on a desktop with a screen reader: on a
# private X server, with a private D-Bus session, the AT-SPI accessibility
# bus and its registry, and Qt's accessibility switched on. Stops all of it
# afterwards; the command's exit status is this script's.
#
#   [BLGROWTH_SCREEN=WxHxDEPTH] with_accessibility_bus.sh COMMAND [ARGS...]
#
# The X server's screen is 1600x1500x24 unless BLGROWTH_SCREEN says otherwise.
set -euo pipefail

if [ -z "${BLGROWTH_IN_ACCESSIBILITY_SESSION:-}" ]; then
  export BLGROWTH_IN_ACCESSIBILITY_SESSION=1
  # dbus-run-session stops the session bus (and so what runs on it) at the end.
  exec dbus-run-session -- xvfb-run --auto-servernum \
    --server-args="-screen 0 ${BLGROWTH_SCREEN:-1600x1500x24} -nolisten tcp" "$0" "$@" 2> >(grep -v 'Failed to set fd limit' >&2)
fi

runtime=$(mktemp -d)
chmod 700 "$runtime"
export XDG_RUNTIME_DIR=$runtime
# What the program remembers between runs starts empty: it opens as a new
# user's does.
export XDG_CONFIG_HOME=$runtime/config
export QT_QPA_PLATFORM=xcb
# Qt joins the accessibility bus whether or not a screen reader has said it
# is running; a screen reader says so itself.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export NO_AT_BRIDGE=0

/usr/libexec/at-spi-bus-launcher --launch-immediately &
launcher=$!
cleanup() {
  kill "$launcher" 2>/dev/null || true
  wait "$launcher" 2>/dev/null || true
  rm -rf "$runtime"
}
trap cleanup EXIT

# The accessibility bus is up once the launcher answers with its address.
for _ in $(seq 100); do
  if dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.a11y.Bus.GetAddress >/dev/null 2>&1; then
    break
  fi
  sleep 0.1
done
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
  org.a11y.Bus.GetAddress >/dev/null || { echo "the accessibility bus did not start" >&2; exit 1; }
# Tell the desktop that assistive technology is on, as a screen reader does.
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
  org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled \
  variant:boolean:true >/dev/null

"$@"
