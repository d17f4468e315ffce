#!/usr/bin/env bash
# CPU the runtime uses while the demo waits on its title page in a real window (under Xvfb):
# the share of one core its process takes over 10 s, after 8 s for start-up. Usage:
#   bench/waiting_cpu.sh BUILD_DIR        (BUILD_DIR holds zefr and demo/, e.g. build)
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export XDG_CONFIG_HOME=$home/config XDG_CACHE_HOME=$home/cache XDG_DATA_HOME=$home/data
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
  '"$build"'/zefr '"$build"'/demo 2>/dev/null &
  pid=$!
  sleep 8
  a=$(awk "{print \$14 + \$15}" /proc/$pid/stat)
  sleep 10
  b=$(awk "{print \$14 + \$15}" /proc/$pid/stat)
  kill $pid
  hz=$(getconf CLK_TCK)
  awk -v a=$a -v b=$b -v hz=$hz "BEGIN { printf \"waiting: %.1f %% of a core over 10 s\n\", (b - a) * 100 / hz / 10 }"
'
