#!/usr/bin/env bash
# Called by `make run` after the build, with the program folder (build/bin).
# Creates a new database when there is none, then starts the program.
set -euo pipefail

bin="${1:?usage: scripts/run.sh BIN_DIR}"

if [ ! -e "$bin/data/club.cld" ]; then
  if [ ! -x "$bin/club-newdb" ]; then
    echo "run: $bin/club-newdb is missing; build it first" >&2
    exit 1
  fi
  echo "No database yet: creating a new database $bin/data/club.cld"
  "$bin/club-newdb" --program-folder "$bin" --random-super-password
fi

if [ ! -x "$bin/club" ]; then
  echo "The database is ready; the program is not built yet."
  exit 0
fi

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$bin/club"
fi
if command -v xvfb-run >/dev/null 2>&1; then
  echo "No display is set: running the program under xvfb-run (invisible)."
  exec xvfb-run -a "$bin/club"
fi
echo "run: the program needs a display; set DISPLAY or WAYLAND_DISPLAY, or install xvfb" >&2
exit 1
