#!/usr/bin/env bash
# Installs what is missing, builds Zelkonia and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh build
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build
# The start screen's thumbnails come from the control module, made by its registered class id.
if [[ -f build/libOrvisto.so && -x build/zelkon_regsvr ]]; then
  scripts/register-control.sh >/dev/null || echo "The Orvisto control module could not be registered."
fi
if [[ -x build/zelkon ]]; then
  exec build/zelkon "$@"
else
  echo "Built everything there is so far; the program itself is not built yet."
fi
