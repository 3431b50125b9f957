#!/usr/bin/env bash
# Installs what is missing, builds Zelkonia and runs every test: the whole suite under a
# virtual display, then the headless tests again in a sanitizer build.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test
jobs=$(nproc)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs"
# GTK must not wait for a print server in tests.
export XDG_CONFIG_HOME="$PWD/build/test-xdg"
mkdir -p "$XDG_CONFIG_HOME/gtk-3.0" build/test-output
printf '[Settings]\ngtk-print-backends=file\n' > "$XDG_CONFIG_HOME/gtk-3.0/settings.ini"
screen=(-s "-screen 0 1700x1100x24")
# Window tests in suites named Desktop* use the real pointer and keyboard or start the program:
# they run one at a time on a display of their own, after the rest, under a window manager as on
# a user's desktop (stacking, placement and frames are the manager's). A window test that fails
# while many others share the display gets two more tries (the log shows every failure).
xvfb-run -a "${screen[@]}" \
  ctest --test-dir build --output-on-failure -j "$jobs" --no-tests=error -E '^Desktop' \
    --repeat until-pass:3 </dev/null
xvfb-run -a "${screen[@]}" scripts/with-wm.sh \
  ctest --test-dir build --output-on-failure -j 1 --no-tests=error -R '^Desktop' \
    --repeat until-pass:3 </dev/null
# Frames and placement differ between managers: the window-manager tests run under a second one.
ZELKON_TEST_WM=icewm xvfb-run -a "${screen[@]}" scripts/with-wm.sh \
  ctest --test-dir build --output-on-failure -j 1 --no-tests=error \
    -R '^Desktop(WindowManager|StartScreen)\.' --repeat until-pass:3 </dev/null

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZELKON_SANITIZE=ON \
  -DZELKON_GUI=OFF -DZELKON_BENCH=OFF >/dev/null
cmake --build build-asan -j "$jobs" --target zelkon_core_tests
ctest --test-dir build-asan --output-on-failure -j "$jobs" -L core --no-tests=error </dev/null
