#!/usr/bin/env bash
# The layering check refuses each kind of wrong include in a small made-up tree,
# accepts the right ones, and passes on the project itself.
#   layering-check.sh PROJECT_ROOT
set -u
root=$1
check=$root/tools/check-layering.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
put() { mkdir -p "$work/$(dirname "$1")"; printf '#include "%s"\n' "$2" >"$work/$1"; }
put engine/core/A.h game/shell/MenuManager.h
put game/shell/B.cpp game/stations/fishing/GameDataFishing.h
put game/stations/carwash/C.cpp game/stations/doctor/DoctorLevelManager.h
put game/map/D.cpp app/Main.h
put game/stations/carwash/Ok.cpp game/stations/carwash/Vehicle.h
put game/stations/tent/Ok.cpp game/interaction/ItemDrag.h
put game/stations/StationModules.h engine/core/Reflection.h

out=$(bash "$check" "$work")
code=$?
fail=0
[ $code = 1 ] || { echo "expected exit 1 on the bad tree, got $code"; fail=1; }
for f in engine/core/A.h game/shell/B.cpp game/stations/carwash/C.cpp game/map/D.cpp; do
  grep -q "^layering: $f:" <<<"$out" || { echo "not refused: $f"; fail=1; }
done
[ "$(grep -c '^layering: .*:' <<<"$out")" = 4 ] || { echo "refused more than the four bad files:"; echo "$out"; fail=1; }

bash "$check" "$root" || fail=1
exit $fail
