#!/usr/bin/env bash
# Installs the Debian packages Zelkonia needs, skipping those already present.
# Usage: scripts/deps.sh [build|test]   (test adds what the window tests and their checks use)
set -euo pipefail
want=(cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev
      libwxgtk3.2-dev libgtk-3-dev fonts-dejavu-core)
if [[ "${1:-build}" == test ]]; then
  # locales-all: number text is tested under a decimal-comma locale too; openbox, icewm and
  # x11-utils (xprop, xwininfo): the window tests that start the program run under a window
  # manager
  want+=(xvfb xauth xdotool x11-apps x11-utils openbox icewm imagemagick poppler-utils
         ghostscript locales-all)
fi
missing=()
for p in "${want[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
