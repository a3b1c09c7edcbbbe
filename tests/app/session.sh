#!/usr/bin/env bash
# session.sh BIN: the built zop on a virtual screen, in an installation zop-setup makes: the first
# start asks for the company's name, then a wrong password ends the run; the next start goes straight
# to the login, the right password typed by keyboard reaches the main window under the company's
# name, and "Konec" answered "Da" ends it. Without a display zop says so and ends.
set -euo pipefail
bin=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
# Under the sanitizers: what the system's display libraries keep is theirs.
export LSAN_OPTIONS="suppressions=$here/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
for tool in xvfb-run xdotool xprop openbox; do
  command -v "$tool" >/dev/null || { echo "session.sh: $tool is missing (packages.txt)" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo GESLO | "$bin/zop-setup" "$work/firma" >/dev/null

# No display: a message on standard error and a non-zero end.
if env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$bin/zop" 2>"$work/err"; then
  echo "zop started without a display" >&2; exit 1
fi
grep -q "Ni zaslona" "$work/err" || { echo "no word about the missing display" >&2; exit 1; }

cat >"$work/session" <<'SESSION'
#!/usr/bin/env bash
set -euo pipefail
bin=$1 firma=$2
unset QT_QPA_PLATFORM
# The times are generous: a loaded machine, or a run under the sanitizers, starts slowly.
find() { timeout 60 xdotool search --sync --onlyvisible --name "$1" | head -1; }
# Waits for zop to end and gives its exit code; 124 when it does not end.
ends() {
  for _ in $(seq 600); do kill -0 "$1" 2>/dev/null || { wait "$1" && return 0 || return $?; }; sleep 0.1; done
  kill "$1"; return 124
}
# The manager holds the screen once it names itself on the root window.
managed() {
  for _ in $(seq 600); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    sleep 0.1
  done
  echo "the window manager did not start" >&2; return 1
}
# The window made active through the manager, as a click would, so that the manager starting up
# cannot take the focus back from under the keys; then a moment for the program to take it.
focus() {
  managed
  xdotool windowactivate --sync "$1" || xdotool windowfocus --sync "$1"
  sleep 0.3
}
login() {
  local w; w=$(find '^Vnos Uporabnika$')
  focus "$w"
  xdotool key Return       # from the list of users to the password
  xdotool type "$1"        # small letters: they arrive in capitals
  xdotool key Return       # on to "V redu"
  xdotool key Return       # and press it
}
cd "$firma"

openbox --sm-disable >/dev/null 2>&1 & wm=$!
trap 'kill $wm 2>/dev/null' EXIT
"$bin/zop" & pid=$!
c=$(find '^Nastavitev $')   # no company name yet: the company-data window first
focus "$c"
xdotool type 'TRGOVINA TEST' # typed at once: the focus is on its first field, "Naziv"
xdotool key Escape          # writes the field it leaves, and closes
login napak
code=0; ends $pid || code=$?
[ "$code" = 1 ] || { echo "a wrong password ended with $code" >&2; exit 1; }

"$bin/zop" & pid=$!
login geslo
m=$(find '^Zop ')
title=$(xdotool getwindowname "$m")
case "$title" in
  "Zop TRGOVINA TEST ($firma/"*"/zop.dbc)") ;;
  *) echo "the main window reads: $title" >&2; exit 1 ;;
esac
focus "$m"
xdotool key alt+k        # "Konec"
q=$(find '^Opozorilo$')
focus "$q"
xdotool key shift+Tab space # from "Ne", the default, to "Da"
code=0; ends $pid || code=$?
[ "$code" = 0 ] || { echo "Konec answered Da ended with $code" >&2; exit 1; }
SESSION
chmod +x "$work/session"
xvfb-run -a -s "-screen 0 1366x768x24" "$work/session" "$bin" "$work/firma"
echo "session: wrong password refused, logged in, ended through Konec"
