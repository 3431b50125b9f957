#!/usr/bin/env bash
# Registers the Orvisto control module for the current user through its own self-registration
# (or, with -u, unregisters it): the program expects the control class registered before it
# runs, and creates the start screen's thumbnails by class id from that entry.
# Usage: scripts/register-control.sh [-u] [path/to/libOrvisto.so]
# The settings file is the program's ($ZELKON_SETTINGS_FILE or ~/.config/Tessaly/Zelkonia.ini).
set -euo pipefail
cd "$(dirname "$0")/.."
fn=DllRegisterServer
if [[ "${1:-}" == -u ]]; then
  fn=DllUnregisterServer
  shift
fi
lib=$(realpath "${1:-build/libOrvisto.so}")
python3 - "$lib" "$fn" <<'PY'
import ctypes, sys
result = getattr(ctypes.CDLL(sys.argv[1]), sys.argv[2])() & 0xFFFFFFFF
print(f"{sys.argv[2]} {sys.argv[1]}: 0x{result:08X}")
sys.exit(0 if result == 0 else 1)
PY
