#!/usr/bin/env bash
# Every sound clip a scene or prefab names must exist in the build tree's assets (or, for a
# clip kept as a source file, in the assets folder itself). Builds nothing.
#   clips-check.sh SOURCE_ASSETS BUILT_ASSETS
set -u
src=$1 built=$2
clips=$(grep -rhoE '"[^"]+\.(wav|ogg|mp3|flac)"' "$src/scenes" "$src/prefabs" | tr -d '"' | sort -u)
if [ -z "$clips" ]; then
  echo "no clip named in $src/scenes or $src/prefabs: the check itself is broken"
  exit 1
fi
missing=0 count=0
while IFS= read -r clip; do
  count=$((count + 1))
  if [ ! -f "$built/$clip" ] && [ ! -f "$src/$clip" ]; then
    echo "missing: $clip (named in: $(grep -rlF "\"$clip\"" "$src/scenes" "$src/prefabs" | sed "s|^$src/||" | tr '\n' ' '))"
    missing=$((missing + 1))
  fi
done <<<"$clips"
echo "$count clips named, $missing missing from $built"
[ $missing -eq 0 ]
