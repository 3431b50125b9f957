#!/usr/bin/env bash
# Runs a command with a window manager on the current X display, as a user's desktop has one:
# windows get frames, stacking, placement and focus from it. The manager is stopped when the
# command ends; the command's exit status is kept.
# Usage: [ZELKON_TEST_WM=openbox|icewm] scripts/with-wm.sh COMMAND [ARGS...]
# (DISPLAY must name a running X server; openbox when no manager is named)
set -uo pipefail
: "${DISPLAY:?no X display}"
case "${ZELKON_TEST_WM:-openbox}" in
  openbox) openbox --sm-disable >/dev/null 2>&1 & ;;
  icewm) icewm >/dev/null 2>&1 & ;;
  *) echo "with-wm.sh: unknown window manager ${ZELKON_TEST_WM}" >&2; exit 2 ;;
esac
wm=$!
# Ready once it has claimed the screen (the supporting-WM window on the root window).
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
if ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
  echo "with-wm.sh: the window manager did not start" >&2
  kill "$wm" 2>/dev/null
  exit 1
fi
"$@"
status=$?
kill "$wm" 2>/dev/null
wait "$wm" 2>/dev/null
exit $status
