#!/usr/bin/env bash
# Many copies of the game on one data folder: starts COPIES copies at once, headless, each
# playing a while and quitting, for ROUNDS rounds. Exactly one copy of a round may run; every
# other one must be refused with the "already running" message and exit code 4, and the
# progress stored before the first round (level 5, five badges) must still be there after
# each round, in a well-formed store, with no file set aside and no temporary left. Last, a
# copy killed mid-run must not keep the next one out.
#
# usage: tools/copies-test.sh [COPIES] [ROUNDS] [BINARY] [--hold SECONDS]
#   COPIES   copies started at once (default 50)
#   ROUNDS   rounds (default 3)
#   BINARY   the game (default build/release/app/pinewander)
#   --hold   game seconds each copy plays before it quits (default: measured, so that a copy
#            plays about 2 s plus 60 ms a copy, long enough for the whole round to try the
#            folder, on a fast build or a sanitizer one alike)
set -u

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo=$(cd "$here/.." && pwd)

hold=auto
positional=()
while [ $# -gt 0 ]; do
  case "$1" in
    --hold) hold=$2; shift 2 ;;
    -h|--help) sed -n '2,13p' "$0"; exit 0 ;;
    *) positional+=("$1"); shift ;;
  esac
done
copies=${positional[0]:-50}
rounds=${positional[1]:-3}
exe=${positional[2]:-$repo/build/release/app/pinewander}
for n in "$copies" "$rounds" "${hold/#auto/0}"; do
  case "$n" in ''|*[!0-9]*) echo "copies-test: COPIES, ROUNDS and --hold must be numbers" >&2; exit 2 ;; esac
done
[ -x "$exe" ] || { echo "copies-test: no game binary at $exe" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/copies-test.XXXXXX")
trap 'rm -rf "$work"' EXIT
data=$work/data
badges="true#true#true#false#true#false#true#false"

# The progress a player earned, stored the way the game stores it.
cat >"$work/setup.play" <<EOF
pref set LastLevelUnlocked int 5
pref set Badges string $badges
app quit
EOF
"$exe" --headless --script "$work/setup.play" --data "$data" --seed 1 >/dev/null 2>"$work/setup.err" ||
  { echo "copies-test: setting up the progress failed:" >&2; cat "$work/setup.err" >&2; exit 1; }
if [ "$hold" = auto ]; then
  # Game seconds per real second: a run of 1000 game seconds against one of none, each the
  # quicker of two, so that a busy moment can make the hold neither too short nor far too
  # long (a slow empty run once made it 250,000 game seconds).
  ms() { local t0 t1; t0=$(date +%s%N); "$exe" --headless --script "$1" --data "$work/calibrate" >/dev/null 2>&1; t1=$(date +%s%N); echo $(((t1 - t0) / 1000000)); }
  quicker() { local a b; a=$(ms "$1") b=$(ms "$1"); echo $((a < b ? a : b)); }
  printf 'app quit\n' >"$work/none.play"
  printf 'wait 1000\napp quit\n' >"$work/some.play"
  per1000=$(($(quicker "$work/some.play") - $(quicker "$work/none.play")))
  [ "$per1000" -ge 20 ] || per1000=20
  hold=$((1000 * (2000 + 60 * copies) / per1000))
fi
printf 'wait %s\nexpect pref LastLevelUnlocked 5\napp quit\n' "$hold" >"$work/copy.play"

failed=0
fail() { echo "copies-test: round $round: $*" >&2; failed=1; }

for ((round = 1; round <= rounds; round++)); do
  pids=()
  for ((i = 0; i < copies; i++)); do
    "$exe" --headless --script "$work/copy.play" --data "$data" --seed 1 >/dev/null 2>"$work/err.$i" &
    pids+=($!)
  done
  ran=0 refused=0 other=0
  for ((i = 0; i < copies; i++)); do
    wait "${pids[$i]}"
    code=$?
    if [ $code = 0 ]; then
      ran=$((ran + 1))
    elif [ $code = 4 ] && grep -q "already running with the data folder" "$work/err.$i"; then
      refused=$((refused + 1))
    else
      other=$((other + 1))
      fail "copy $i ended with $code: $(tail -n 2 "$work/err.$i" | tr '\n' ' ')"
    fi
  done
  [ $ran = 1 ] || fail "$ran copies ran, expected exactly 1"
  store=$data/preferences.txt kept=yes
  lose() { kept=no; fail "$@"; }
  grep -qx $'i\tLastLevelUnlocked\t5' "$store" || lose "the level is lost"
  grep -qx $'s\tBadges\t'"$badges" "$store" || lose "the badges are lost"
  [ "$(head -n1 "$store")" = $'pinewander-prefs\t1' ] && tail -n1 "$store" | grep -q $'^end\t' ||
    lose "the store is not whole"
  leftovers=$(cd "$data" && ls -A | grep -vx 'preferences.txt')
  [ -z "$leftovers" ] || lose "files left in the data folder: $(echo $leftovers)"
  saves=$(cat "$work"/err.* | grep -c "preferences not saved")
  echo "copies-test: round $round: $copies copies playing $hold game seconds, $ran ran, $refused refused with the message, $other otherwise; $saves failed saves; progress kept: $kept"
done
# A killed copy leaves no lock behind: the next copy starts at once, on the same progress.
round=kill
"$exe" --headless --script "$work/copy.play" --data "$data" --seed 1 >/dev/null 2>&1 &
holder=$!
sleep 0.3
kill -KILL $holder 2>/dev/null
wait $holder 2>/dev/null
printf 'expect pref LastLevelUnlocked 5\nexpect pref Badges "%s"\napp quit\n' "$badges" >"$work/after.play"
"$exe" --headless --script "$work/after.play" --data "$data" --seed 1 >/dev/null 2>"$work/after.err" ||
  fail "the copy after a killed one did not run: $(tail -n 2 "$work/after.err" | tr '\n' ' ')"
echo "copies-test: after a killed copy the next one started: $([ $failed = 0 ] && echo yes || echo no)"
[ $failed = 0 ] && echo "copies-test: passed" || echo "copies-test: FAILED"
exit $failed
