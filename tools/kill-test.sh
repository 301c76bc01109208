#!/usr/bin/env bash
# Crash durability: plays the game headless again and again on one data folder
# and kills it (SIGKILL) at a random moment each time. After every kill it checks
# that the store is intact, that nothing the game had confirmed as saved is gone,
# that progress and lock states agree, and that no stray files are left; the next
# run is the restart, and its first steps check that the store loads with exactly
# the values on disk.
#
# usage: tools/kill-test.sh [N] [BINARY] [--seed S] [--max-delay MS] [--keep]
#   N            kills to make (default 1000)
#   BINARY       the game (default build/release/app/pinewander)
#   --seed S     seeds the kill moments and the choices of the runs (default: random, printed)
#   --max-delay  longest time before a kill, in ms (default 450)
#   --keep       keep the work folder even when everything passed
#
# "Confirmed as saved": every run's script is generated here with checkpoint lines
# (an expectation on a stored key right after the game stored it, or a "pref set"
# by the driver, which saves at once). The driver prints each step before it runs
# it (--verbose), so once a later step has been printed the checkpoint has passed
# and its value is on disk; after the kill the store must hold at least that much.
# A fresh data folder starts each chain of runs: a chain lasts from a fresh
# install until the game has been finished and played a few runs more.
set -u

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo=$(cd "$here/.." && pwd)

kills_wanted=1000 exe="" seed="" max_delay=450 keep=0
positional=()
while [ $# -gt 0 ]; do
  case "$1" in
    --seed) seed=$2; shift 2 ;;
    --max-delay) max_delay=$2; shift 2 ;;
    --keep) keep=1; shift ;;
    -h|--help) sed -n '2,15p' "$0"; exit 0 ;;
    *) positional+=("$1"); shift ;;
  esac
done
[ ${#positional[@]} -ge 1 ] && kills_wanted=${positional[0]}
[ ${#positional[@]} -ge 2 ] && exe=${positional[1]}
[ -n "$exe" ] || exe=$repo/build/release/app/pinewander
case "$kills_wanted" in ''|*[!0-9]*) echo "kill-test: N must be a number" >&2; exit 2 ;; esac
[ -x "$exe" ] || { echo "kill-test: no game binary at $exe" >&2; exit 2; }
[ -n "$seed" ] || seed=$(( $(date +%s%N) % 1000000007 ))
case "$seed" in *[!0-9]*) echo "kill-test: --seed must be a number" >&2; exit 2 ;; esac
RANDOM=$seed

table=$repo/assets/data/LevelTable.json
# One line per level: its scene, then its sub-level scenes.
mapfile -t levels < <(sed -n 's/.*"levelName": *"\([^"]*\)", *"subLevelNames": *\[\([^]]*\)\].*/\1 \2/p' "$table" | tr -d '",')
level_count=${#levels[@]}
[ "$level_count" -gt 0 ] || { echo "kill-test: no levels read from $table" >&2; exit 2; }
grep -q '"gameProgressType": *"Progresive"' "$table" && progressive=1 || progressive=0

work=$(mktemp -d "${TMPDIR:-/tmp}/kill-test.XXXXXX")
store_name=preferences.txt
tail_rounds=120     # busy work after the chain, so that most kills land in a run
extra_runs=3        # runs of a chain after the game is finished

kills=0 restarts=0 losses=0 strays=0 corrupt=0 inconsistent=0 failures=0
run_failures=0 interrupted=0 cleaned=0 early_exits=0 chains=0 before_script=0 checkpoints=0

note_failure() {  # note_failure KIND MESSAGE
  local dir=$work/fail-$((failures + 1))
  failures=$((failures + 1))
  mkdir -p "$dir"
  cp -f "$work/round.play" "$work/round.checks" "$work/round.out" "$work/round.err" "$dir/" 2>/dev/null
  cp -a "$data" "$dir/data" 2>/dev/null
  echo "kill-test: chain $chains run $run: $1: $2 (evidence in $dir)" >&2
}

# --- the store on disk ------------------------------------------------------

# Reads the store into st_* variables; st_ok=0 with st_why when the file is not a
# whole, well-formed store. An absent file is an empty store.
declare -A st
read_store() {
  st=() st_ok=1 st_why=""
  local file=$data/$store_name
  [ -e "$file" ] || return 0
  local parsed
  parsed=$(awk -F'\t' '
    NR == 1 { if ($0 != "pinewander-prefs\t1") { print "BAD line 1: unknown header"; exit } next }
    ended { print "BAD line " NR ": text after the end line"; exit }
    /^end\t/ { if ($2 != n) { print "BAD line " NR ": end counts " $2 ", file has " n; exit } ended = 1; next }
    NF != 3 || ($1 != "i" && $1 != "s" && $1 != "f") { print "BAD line " NR ": not an entry"; exit }
    { n++; print "KV\t" $2 "\t" $3 }
    END { if (!ended && NR > 0) print "BAD end line is missing"; if (NR == 0) print "BAD file is empty" }
  ' "$file")
  local tag key value
  while IFS=$'\t' read -r tag key value; do
    case "$tag" in
      KV) st[$key]=$value ;;
      BAD*) st_ok=0; st_why=${tag#BAD } ;;
    esac
  done <<<"$parsed"
  # A cut-short last line has no newline; awk would still read it.
  if [ -s "$file" ] && [ "$(tail -c1 "$file" | od -An -tx1 | tr -d ' ')" != "0a" ]; then st_ok=0; st_why="last line is cut short"; fi
}

has() { [ -n "${st[$1]+x}" ]; }

# Badge flags "true#false#..." as a bit mask.
badge_mask() {
  local text=$1 mask=0 i=0 part
  IFS='#' read -r -a parts <<<"$text"
  for part in "${parts[@]}"; do
    [ "$part" = true ] && mask=$((mask | (1 << i)))
    i=$((i + 1))
  done
  echo $mask
}
badge_text() {
  local mask=$1 out="" i
  for ((i = 0; i < 8; i++)); do
    if (((mask >> i) & 1)); then out+="true#"; else out+="false#"; fi
  done
  echo "${out%#}"
}

# --- one run's script -------------------------------------------------------

script_lines=() checks=()
emit() { script_lines+=("$1"); }
# Marks the line just written as a checkpoint: KIND (min, flag, badges), KEY, VALUE.
checkpoint() { checks+=("${#script_lines[@]} $1 $2 ${3:-}"); checkpoints=$((checkpoints + 1)); }

play_level() {  # play_level INDEX
  local k=$1 scene
  read -r -a scenes <<<"${levels[$k]}"
  emit "until 10 expect scene MainScene"
  emit "wait 1"
  emit "call MapManager MapManager.StartLevel $k"
  for scene in "${scenes[@]}"; do
    emit "until 6 expect scene $scene"
    emit "wait 1"
    emit "station finish"
  done
  emit "until 6 expect scene MainScene"
  emit "wait 1"
}

# Two hours later each run: a timer left pending runs out when the next run starts.
run_clock() { date -u -d "2026-03-14 08:00:00 UTC + $((run * 2)) hours" '+%Y-%m-%d %H:%M:%S'; }

# The restart: the run must see exactly what is on disk.
emit_restart_checks() {
  if has LastLevelUnlocked; then emit "expect pref LastLevelUnlocked ${st[LastLevelUnlocked]}"; else emit "expect nopref LastLevelUnlocked"; fi
  if has Badges; then emit "expect pref Badges \"${st[Badges]}\""; else emit "expect nopref Badges"; fi
  if has KillTestMark; then emit "expect pref KillTestMark ${st[KillTestMark]}"; else emit "expect nopref KillTestMark"; fi
  if has GameFinished; then emit "expect pref GameFinished \"${st[GameFinished]}\""; else emit "expect nopref GameFinished"; fi
  emit "clock set \"$(run_clock)\""
}

# Writes round.play and round.checks from the state on disk.
make_round() {
  script_lines=() checks=()
  local llu=-1 finished=0 mask=0 mark=0
  has LastLevelUnlocked && llu=${st[LastLevelUnlocked]}
  has GameFinished && [ "${st[GameFinished]}" = true ] && finished=1
  has Badges && mask=$(badge_mask "${st[Badges]}")
  has KillTestMark && mark=${st[KillTestMark]}

  emit_restart_checks

  local k reached=$((llu < 0 ? 0 : llu))
  if [ $finished = 0 ]; then
    for ((k = reached; k < level_count; k++)); do
      play_level $k
      if [ $k -eq $((level_count - 1)) ]; then
        emit "expect pref GameFinished true"; checkpoint flag GameFinished
        finished=1
      else
        emit "expect pref LastLevelUnlocked $((k + 1))"; checkpoint min LastLevelUnlocked $((k + 1))
      fi
    done
  fi
  emit "until 10 expect scene MainScene"
  emit "wait 1"
  local i b
  for ((i = 0; i < tail_rounds; i++)); do
    mark=$((mark + 1))
    emit "pref set KillTestMark int $mark"; checkpoint min KillTestMark $mark
    b=$((RANDOM % 8))
    mask=$((mask | (1 << b)))
    emit "call Canvas/PopUps/PopUpBadges BadgesScript.EarnBadge $b"
    emit "expect pref Badges \"$(badge_text $mask)\""; checkpoint badges Badges $mask
    case $((i % 4)) in
      0) play_level 4
         # Back from the timed station: its countdown runs; two videos open it.
         emit "call MapManager MapManager.RewardTimeForVideo 4"
         emit "call MapManager MapManager.RewardTimeForVideo 4"
         emit "expect nopref MapButtonTimerLevel4" ;;
      1) play_level $((RANDOM % level_count)) ;;
      2) emit "app pause"; emit "app resume"
         emit "clock set \"$(run_clock)\"" ;;
      3) play_level 4 ;;
    esac
  done
  printf '%s\n' "${script_lines[@]}" >"$work/round.play"
  printf '%s\n' "${checks[@]}" >"$work/round.checks"
}

# --- after a kill -----------------------------------------------------------

conf_llu=-1 conf_finished=0 conf_mask=0 conf_mark=0
tmp_before=0

# The highest script line the run had started; everything before it completed.
last_started() {
  local n
  n=$(sed -n 's/^\[play\] [^:]*:\([0-9][0-9]*\): .*/\1/p' "$work/round.out" | tail -n1)
  if grep -q '^\[play\] the game quit' "$work/round.out"; then n=$((n + 1)); fi
  echo "${n:-0}"
}

confirm_checkpoints() {  # confirm_checkpoints LAST_COMPLETED_LINE
  local upto=$1 line kind key value
  while read -r line kind key value; do
    [ -n "$line" ] || continue
    [ "$line" -le "$upto" ] || break
    case $kind in
      min) case $key in
             LastLevelUnlocked) [ "$value" -gt $conf_llu ] && conf_llu=$value ;;
             KillTestMark) [ "$value" -gt $conf_mark ] && conf_mark=$value ;;
           esac ;;
      flag) conf_finished=1 ;;
      badges) conf_mask=$((conf_mask | value)) ;;
    esac
  done <"$work/round.checks"
}

check_folder() {
  local f name listing=()
  tmp_now=0
  shopt -s nullglob dotglob
  for f in "$data"/*; do
    name=${f##*/}
    case "$name" in
      "$store_name") ;;
      DBW_cashe|Pictures) ;;  # the painting undo cache, the art school's saved pictures
      "$store_name".tmp|"$store_name".tmp.??????) tmp_now=1 ;;
      "$store_name".corrupt-*) corrupt=$((corrupt + 1)); note_failure "store set aside" "$name" ;;
      *) listing+=("$name") ;;
    esac
  done
  shopt -u nullglob dotglob
  if [ ${#listing[@]} -gt 0 ]; then
    strays=$((strays + ${#listing[@]}))
    note_failure "stray files" "${listing[*]}"
  fi
}

check_store() {
  read_store
  if [ $st_ok = 0 ]; then
    corrupt=$((corrupt + 1)); note_failure "store corrupt after a kill" "$st_why"; return
  fi
  local lost=()
  local llu=-1 mask=0 mark=0
  has LastLevelUnlocked && llu=${st[LastLevelUnlocked]}
  has Badges && mask=$(badge_mask "${st[Badges]}")
  has KillTestMark && mark=${st[KillTestMark]}
  [ $llu -lt $conf_llu ] && lost+=("LastLevelUnlocked $llu < $conf_llu")
  [ $mark -lt $conf_mark ] && lost+=("KillTestMark $mark < $conf_mark")
  [ $((mask & conf_mask)) -ne $conf_mask ] && lost+=("Badges $(badge_text $mask) lacks $(badge_text $conf_mask)")
  if [ $conf_finished = 1 ] && ! { has GameFinished && [ "${st[GameFinished]}" = true ]; }; then lost+=("GameFinished"); fi
  if [ ${#lost[@]} -gt 0 ]; then
    losses=$((losses + 1)); note_failure "confirmed progress lost" "${lost[*]}"
  fi

  # Progress and lock states must agree, or the map offers a station it will not open.
  local wrong=() i
  local locks=()
  if has GameData; then IFS='#' read -r -a locks <<<"${st[GameData]}"; fi
  local finished=0
  has GameFinished && [ "${st[GameFinished]}" = true ] && finished=1
  if [ $progressive = 1 ] && { [ $llu -gt 0 ] || [ $finished = 1 ]; }; then
    local upto=$llu
    [ $finished = 1 ] && upto=$((level_count - 1))
    for ((i = 0; i <= upto; i++)); do
      local lock=${locks[$i]:-asset}
      # Without "GameData" every level but the first is locked for progress.
      [ "$lock" = asset ] && [ $i -gt 0 ] && lock=LockedForProgress
      [ "$lock" = LockedForProgress ] && wrong+=("level $i is $lock with LastLevelUnlocked $llu, finished $finished")
    done
  fi
  if [ ${#wrong[@]} -gt 0 ]; then
    inconsistent=$((inconsistent + 1)); note_failure "progress and locks disagree" "${wrong[*]}"
  fi
}

# --- the runs ---------------------------------------------------------------

run=0
new_chain() {
  chains=$((chains + 1))
  data=$work/data-$chains
  mkdir -p "$data"
  conf_llu=-1 conf_finished=0 conf_mask=0 conf_mark=0 tmp_before=0 after_finish=0
  st=()
}

# Plays one run; kills it after DELAY_MS unless it ends sooner (or DELAY_MS is
# empty). Sets rc and run_ms.
play_run() {
  local delay_ms=$1 t0 t1 which=""
  t0=$(date +%s%N)
  "$exe" --headless --verbose --script "$work/round.play" --data "$data" --seed $((seed % 100000 + run)) \
    >"$work/round.out" 2>"$work/round.err" &
  local pid=$!
  if [ -n "$delay_ms" ]; then
    sleep "$(printf '%d.%03d' $((delay_ms / 1000)) $((delay_ms % 1000)))" &
    local timer=$!
    wait -n -p which $pid $timer
    if [ "$which" = "$timer" ]; then
      kill -KILL $pid 2>/dev/null
    else
      kill $timer 2>/dev/null
      wait $timer 2>/dev/null
    fi
  fi
  wait $pid 2>/dev/null
  rc=$?
  t1=$(date +%s%N)
  run_ms=$(( (t1 - t0) / 1000000 ))
}

# The restart's own checks: it loaded the store (its first steps ran against the
# values on disk) and cleaned up a temporary file an interrupted save had left.
check_restart() {
  local started=$1
  grep -q 'is unusable' "$work/round.err" && { corrupt=$((corrupt + 1)); note_failure "store set aside on restart" "$(grep -m1 'is unusable' "$work/round.err")"; }
  if [ $tmp_before = 1 ] && [ "$started" -gt 0 ]; then
    if grep -q 'left by an interrupted save' "$work/round.err"; then cleaned=$((cleaned + 1))
    else strays=$((strays + 1)); note_failure "temporary file not cleaned" "$store_name.tmp* survived a restart"; fi
  fi
}

finish_chain() {
  # A clean run at the end: the store loads, nothing but the store remains.
  read_store
  script_lines=() checks=()
  emit_restart_checks
  emit "until 10 expect scene MainScene"
  emit "app quit"
  printf '%s\n' "${script_lines[@]}" >"$work/round.play"
  : >"$work/round.checks"
  [ $run -gt 0 ] && restarts=$((restarts + 1))
  play_run ""
  [ $rc = 0 ] || { run_failures=$((run_failures + 1)); note_failure "final run failed (exit $rc)" "$(tail -n 3 "$work/round.err" | tr '\n' ' ')"; }
  check_restart 1
  check_folder
  [ $tmp_now = 1 ] && { strays=$((strays + 1)); note_failure "temporary file left" "$store_name.tmp* after a clean quit"; }
  [ $keep = 1 ] || rm -rf "$data"
  run=0
}

echo "kill-test: $kills_wanted kills, seed $seed, kill within 0..${max_delay} ms, binary $exe"
started_at=$(date +%s)
while [ $kills -lt "$kills_wanted" ]; do
  [ $run = 0 ] && new_chain
  read_store
  make_round
  delay=$(( (RANDOM * 32768 + RANDOM) % (max_delay + 1) ))
  [ $run -gt 0 ] && restarts=$((restarts + 1))
  play_run "$delay"
  run=$((run + 1))
  last=$(last_started)
  started=$((last > 0 ? 1 : 0))
  done_line=$((last > 0 ? last - 1 : 0))
  check_restart $started
  if [ $rc = 137 ]; then
    kills=$((kills + 1))
    [ $started = 0 ] && before_script=$((before_script + 1))
  elif [ $rc = 0 ]; then
    early_exits=$((early_exits + 1)); done_line=${#script_lines[@]}
  else
    run_failures=$((run_failures + 1))
    note_failure "run failed (exit $rc)" "$(grep -m1 'expected\|malformed' "$work/round.err" || tail -n 2 "$work/round.err" | tr '\n' ' ')"
  fi
  confirm_checkpoints $done_line
  check_folder
  tmp_before=$tmp_now
  [ $tmp_now = 1 ] && interrupted=$((interrupted + 1))
  check_store
  if has GameFinished && [ "${st[GameFinished]}" = true ]; then
    after_finish=$((after_finish + 1))
    [ $after_finish -gt $extra_runs ] && finish_chain
  elif [ $run -ge 60 ]; then
    note_failure "no progress" "60 runs without finishing the game"; finish_chain
  fi
  [ $failures -gt 20 ] && { echo "kill-test: too many failures, stopping" >&2; break; }
done
[ $run -gt 0 ] && finish_chain
elapsed=$(( $(date +%s) - started_at ))

echo "kill-test: seed $seed: $kills kills ($before_script before the script started), $restarts restarts, $chains chains, $checkpoints checkpoints written"
echo "kill-test: losses $losses, corrupt stores $corrupt, inconsistent progress $inconsistent, stray files $strays, runs failed $run_failures"
echo "kill-test: saves cut short by a kill $interrupted (temporary file removed at the restart: $cleaned), runs that ended before their kill $early_exits, ${elapsed} s"
if [ $failures -gt 0 ]; then
  echo "kill-test: FAILED; work folder kept: $work" >&2
  exit 1
fi
[ $keep = 1 ] && echo "kill-test: work folder kept: $work" || rm -rf "$work"
exit 0
