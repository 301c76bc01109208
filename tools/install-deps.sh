#!/usr/bin/env bash
# Installs the Debian packages of tools/deps.txt that are not installed yet: the lines before
# the first "[group]" line always, a group's lines when its name is given.
#   tools/install-deps.sh [GROUP...]      e.g. tools/install-deps.sh sanitizer
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
wanted=()
group=""
while IFS= read -r line; do
  line=${line%%#*}
  line=${line//[[:space:]]/}
  [ -z "$line" ] && continue
  if [[ "$line" =~ ^\[(.+)\]$ ]]; then
    group=${BASH_REMATCH[1]}
    continue
  fi
  if [ -z "$group" ] || [[ " $* " == *" $group "* ]]; then wanted+=("$line"); fi
done < "$here/deps.txt"
missing=()
for pkg in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y --no-install-recommends "${missing[@]}"
