#!/usr/bin/env bash
# Plays one driver script headless with a fresh data folder and checks the result.
# Header lines a script may carry:
#   #! args ARGS...     extra command-line arguments (@fixtures is tests/fixtures)
#   #! exit N           the exit code to expect (default 0)
#   #! stderr TEXT      text the error output must contain
set -u
exe=$1 script=$2 fixtures=$3
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
args=() want_exit=0 want_err=()
while IFS= read -r line; do
  case "$line" in
    '#! args '*) read -r -a extra <<<"${line#'#! args '}"; for a in "${extra[@]}"; do args+=("${a//@fixtures/$fixtures}"); done ;;
    '#! exit '*) want_exit=${line#'#! exit '} ;;
    '#! stderr '*) want_err+=("${line#'#! stderr '}") ;;
  esac
done < "$script"
err=$(mktemp)
"$exe" --headless --script "$script" --data "$data" --seed 1 "${args[@]}" 2>"$err"
code=$?
status=0
if [ "$code" != "$want_exit" ]; then
  echo "exit code $code, expected $want_exit"; status=1
fi
for text in "${want_err[@]}"; do
  text=${text//@script/$script}
  grep -qF -- "$text" "$err" || { echo "stderr lacks: $text"; status=1; }
done
if [ $status != 0 ]; then echo "--- stderr ---"; tail -n 40 "$err"; fi
rm -f "$err"
exit $status
