#!/usr/bin/env bash
# The desktop program as a player or a parent meets it; the window cases under a private Xvfb:
#   nodata      a headless script without --data plays in a fresh temporary folder, named on
#               stderr, never in the player's own saves nor, without HOME, the current folder
#   nodisplay   no display: one line naming --headless, exit code 2
#   baddata     a damaged level table: a message box with file, line and reason, then exit 2
#   nosaves     no folder for saves: said in a box and on stderr; the game then plays; F11
#               and Alt+Enter switch full screen; no sound library chatter
#   nospace     Space, the scripts' shortcut that finishes a station, does nothing in a window
# Skipped (exit 77) where Xvfb, xdotool or xwininfo is not installed.
#   desktop-check.sh PINEWANDER ASSETS CASE
set -u
exe=$(realpath "$1") assets=$2 case=$3
work=$(mktemp -d)
xvfb_pid="" game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill -9 "$game_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; echo "--- stderr ---"; grep -v '^\[info\]' "$work/err" | tail -n 20; echo "--- windows ---"; xwininfo -root -tree 2>/dev/null | grep '"' | head; exit 1; }

if [ "$case" = nodata ]; then
  mkdir -p "$work/home"
  printf 'pref set Marker int 7\nexpect pref Marker 7\n' >"$work/mark.play"
  HOME=$work/home XDG_DATA_HOME= "$exe" --headless --script "$work/mark.play" 2>"$work/err"
  code=$?
  [ $code = 0 ] || fail "exit code $code"
  folder=$(sed -n 's/.*this run keeps its saves in //p' "$work/err")
  [ -n "$folder" ] || fail "the temporary folder is not named"
  grep -q "Marker" "$folder/preferences.txt" 2>/dev/null || fail "$folder holds no store with the marker"
  rm -rf "$folder"
  [ -z "$(ls -A "$work/home")" ] || fail "the home folder was written: $(find "$work/home" | head)"
  # Without HOME either: never a folder under the current one.
  mkdir -p "$work/here"
  (cd "$work/here" && env -u HOME -u XDG_DATA_HOME "$exe" --headless --script "$work/mark.play" 2>"$work/err") ||
    fail "without HOME the script failed"
  folder=$(sed -n 's/.*this run keeps its saves in //p' "$work/err")
  [ -n "$folder" ] && rm -rf "$folder"
  [ -z "$(ls -A "$work/here")" ] || fail "saves went under the current folder: $(find "$work/here" | head)"
  echo "ok: played in $folder"
  exit 0
fi

if [ "$case" = nodisplay ]; then
  env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 10 "$exe" --mute --data "$work/data" 2>"$work/err"
  code=$?
  [ $code = 2 ] || fail "exit code $code, expected 2"
  [ "$(wc -l <"$work/err")" = 1 ] || fail "expected one line on stderr"
  grep -q "no display found: use --headless" "$work/err" || fail "no clear line"
  echo "ok: $(cat "$work/err")"
  exit 0
fi

for tool in Xvfb xdotool xwininfo; do
  command -v $tool >/dev/null || { echo "SKIPPED: $tool is not installed (tools/install-deps.sh window)"; exit 77; }
done
Xvfb -displayfd 3 -screen 0 1024x768x24 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "SKIPPED: Xvfb did not start"; exit 77; }
export DISPLAY=:$(cat "$work/display")
# SDL's own software drawing: the emulated OpenGL of a virtual display leaks on exit (Mesa,
# not ours), which the sanitizer tree would report; the desktop bus's leak is suppressed.
export SDL_RENDER_DRIVER=software
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")" && pwd)/lsan-desktop.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

# Waits up to 20 s for a window of that title; prints its id.
window() {
  for _ in $(seq 200); do
    local w
    w=$(xwininfo -root -tree 2>/dev/null | awk -v t="\"$1\":" 'index($0, t) {print $1; exit}')
    [ -n "$w" ] && { echo "$w"; return 0; }
    kill -0 "$game_pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}
# Waits up to 10 s for the game to end; sets code to its exit code.
ended() {
  code=timeout
  for _ in $(seq 100); do
    kill -0 "$game_pid" 2>/dev/null || { wait "$game_pid"; code=$?; game_pid=""; return 0; }
    sleep 0.1
  done
}

case "$case" in
  baddata)
    cp -r "$assets" "$work/assets"
    head -c 300 "$assets/data/LevelTable.json" >"$work/assets/data/LevelTable.json"
    "$exe" --mute --assets "$work/assets" --data "$work/data" 2>"$work/err" &
    game_pid=$!
    box=$(window "Pinewander cannot go on") || fail "no message box"
    grep -q "data/LevelTable.json:5:" "$work/err" || fail "stderr does not name the file and line"
    xdotool key --window "$box" Return
    ended
    [ "$code" = 2 ] || fail "exit code $code after the box, expected 2"
    echo "ok: a message box, then exit code 2"
    ;;
  nosaves)
    XDG_DATA_HOME=/proc/no-such-folder "$exe" 2>"$work/err" &
    game_pid=$!
    box=$(window "Pinewander: saves") || fail "no message box about saves"
    grep -q "will not be kept" "$work/err" || fail "stderr does not say saves are not kept"
    temporary=$(sed -n 's/.*until then it is in \(.*\))$/\1/p' "$work/err")
    [ -d "$temporary" ] || fail "stderr does not say where this session's saves are"
    xdotool key --window "$box" Return
    game=$(window "Pinewander") || fail "no game window after the box"
    for _ in $(seq 100); do grep -q "Scene loaded: Splash" "$work/err" && break; sleep 0.1; done
    grep -q "Scene loaded: Splash" "$work/err" || fail "the game did not start after the box"
    xdotool key --window "$game" F11
    for _ in $(seq 50); do grep -qE "Full screen (on|cannot)" "$work/err" && break; sleep 0.1; done
    grep -q "Full screen on" "$work/err" || fail "F11 did not switch to full screen"
    xdotool key --window "$game" alt+Return
    for _ in $(seq 50); do grep -qE "Full screen (off|cannot)" "$work/err" && break; sleep 0.1; done
    grep -q "Full screen off" "$work/err" || fail "Alt+Enter did not leave full screen"
    # Sound library chatter, where there is no sound card, stays out of the player's way.
    ! grep -q "^ALSA lib" "$work/err" || fail "the sound library's own lines reached stderr"
    kill -TERM "$game_pid"  # a closed window
    ended
    [ "$code" = 0 ] || fail "exit code $code after closing, expected 0"
    rm -rf "$temporary"
    echo "ok: saves said to be lost, the game played, F11 and Alt+Enter switched full screen"
    ;;
  nospace)
    "$exe" --mute --start CarWash --data "$work/data" 2>"$work/err" &
    game_pid=$!
    game=$(window "Pinewander") || fail "no game window"
    for _ in $(seq 100); do grep -q "Scene loaded: CarWash" "$work/err" && break; sleep 0.1; done
    sleep 1
    xdotool key --window "$game" space
    sleep 1
    xdotool key --window "$game" Escape
    for _ in $(seq 50); do grep -q "Back pressed" "$work/err" && break; sleep 0.1; done
    grep -q "Back pressed" "$work/err" || fail "keys do not reach the game"
    ! grep -q "SubLevelIndex" "$work/err" || fail "Space finished the station in a player's window"
    echo "ok: Space does not finish a station in a window; Escape still goes back"
    ;;
  *) echo "unknown case $case"; exit 2 ;;
esac
