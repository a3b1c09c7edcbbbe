#!/usr/bin/env bash
# under_x.sh TEST [ARGS...]: a widget test on a virtual X screen with a window manager, where
# windows become active as on a clerk's desktop and Qt binds the keys it binds under X11.
set -euo pipefail
for tool in xvfb-run openbox; do
  command -v "$tool" >/dev/null || { echo "under_x.sh: $tool is missing (packages.txt)" >&2; exit 1; }
done
# shellcheck disable=SC2016
exec xvfb-run -a -s "-screen 0 1366x768x24" bash -c '
  openbox --sm-disable >/dev/null 2>&1 & wm=$!
  trap "kill $wm" EXIT
  for _ in $(seq 50); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break; sleep 0.1; done
  sleep 1 # the manager names itself a moment before it gives windows the focus
  QT_QPA_PLATFORM=xcb "$@"' under_x "$@"
