#!/usr/bin/env bash
# Registers the Orvisto control module for the current user through its own self-registration
# (or, with -u, unregisters it): the program expects the control class registered before it
# runs, and creates the start screen's thumbnails by class id from that entry.
# Usage: scripts/register-control.sh [-u] [path/to/libOrvisto.so]
# The settings file is the program's ($ZELKON_SETTINGS_FILE or ~/.config/Tessaly/Zelkonia.ini).
set -euo pipefail
cd "$(dirname "$0")/.."
args=()
if [[ "${1:-}" == -u ]]; then
  args+=(-u)
  shift
fi
lib=$(realpath "${1:-build/libOrvisto.so}")
tool=build/zelkon_regsvr
if [[ ! -x $tool ]]; then
  echo "$tool is missing: build first (cmake --build build)." >&2
  exit 1
fi
exec "$tool" "${args[@]}" "$lib"
