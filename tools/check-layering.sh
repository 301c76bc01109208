#!/usr/bin/env bash
# The layers depend one way: app -> game -> engine. Fails, naming each file and
# include, when engine/ includes game/ or app/, game/ includes app/, code
# outside game/stations/ includes a station, or a station includes another.
#   tools/check-layering.sh [ROOT]
set -u
root=${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}
cd "$root" || exit 2
grep -rH --include='*.h' --include='*.cpp' -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' engine game |
  awk '
    function refuse(why) { printf "layering: %s: %s (%s)\n", file, inc, why; bad = 1 }
    {
      file = substr($0, 1, index($0, ":") - 1)
      inc = $0; sub(/^[^"]*"/, "", inc); sub(/".*/, "", inc)
      split(file, f, "/"); split(inc, i, "/")
      if (f[1] == "engine") {
        if (i[1] == "game" || i[1] == "app") refuse("the engine knows nothing of the game")
      } else if (i[1] == "app") {
        refuse("the game does not include the application")
      } else if (i[1] == "game" && i[2] == "stations" && length(i) > 3) {
        if (f[2] != "stations" || length(f) < 4) refuse("only a station includes its own files")
        else if (f[3] != i[3]) refuse("no station depends on another")
      }
    }
    END {
      if (!bad) print "layering: engine, game and stations depend one way"
      exit bad
    }'
