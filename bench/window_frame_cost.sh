#!/bin/sh
# Frame cost of the game in a 1280x720 window under Xvfb with Mesa's software GL: CPU milliseconds
# per frame (user + system) and frames per second for the racked table (a two-player eight-ball
# match waiting at its first shot) and for the main menu, the time to the first frame and the
# peak memory, over several runs (the best, the median and the worst of each), with the machine's
# load average. Usage: bench/window_frame_cost.sh [build/bin/baize] [frames] [runs]
set -eu
baize=${1:-build/bin/baize}
frames=${2:-600}
runs=${3:-3}
# The table demo reaches the table and settles its camera within this many frames.
settle=900
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

run() {
  # $1: frames, $2: report file, then the game's own arguments. Times only the game's process,
  # not the X server's start.
  n=$1
  report=$2
  shift 2
  xvfb-run -a -s "-screen 0 1280x720x24" \
    /usr/bin/time -f "%e %U %S %M" -o "$report" "$baize" --window 1280x720 --frames "$n" "$@" >/dev/null 2>&1
}

# The cost of the frames between two runs that differ only in length: what the longer one spent
# past the shorter one's end. Prints CPU ms per frame, frames per second and the peak memory.
between() {
  # $1: report of the shorter run, $2: of the longer one, $3: frames between them.
  read -r w0 u0 s0 rss0 <"$1"
  read -r w1 u1 s1 rss1 <"$2"
  awk -v n="$3" -v w0="$w0" -v u0="$u0" -v s0="$s0" -v w1="$w1" -v u1="$u1" -v s1="$s1" -v rss="$rss1" 'BEGIN {
    printf "%.1f %.1f %.0f", ((u1 + s1) - (u0 + s0)) * 1000 / n, n / (w1 - w0), rss / 1024
  }'
}

echo "load average before:   $(cut -d' ' -f1-3 /proc/loadavg)"
i=1
while [ "$i" -le "$runs" ]; do
  run 0 "$out/none"
  run 1 "$out/first"
  run "$((frames + 1))" "$out/menu"
  run "$settle" "$out/table0" --demo table
  run "$((settle + frames))" "$out/table1" --demo table
  read -r none_wall rest <"$out/none"
  read -r first_wall rest <"$out/first"
  echo "$(between "$out/table0" "$out/table1" "$frames") $(between "$out/first" "$out/menu" "$frames")" \
    "$first_wall $none_wall" >>"$out/runs"
  i=$((i + 1))
done
echo "load average after:    $(cut -d' ' -f1-3 /proc/loadavg)"

# Best, median and worst of one column of the runs; a higher frame rate is better.
spread() {
  sort -n -k"$1","$1" "$out/runs" | awk -v c="$1" -v better="$2" '{ v[NR] = $c } END {
    lo = v[1]; hi = v[NR]; mid = v[int((NR + 1) / 2)]
    if (better == "high") { t = lo; lo = hi; hi = t }
    printf "%s (best %s, worst %s)", mid, lo, hi
  }'
}

echo "runs:                  $runs of $frames frames at 1280x720"
echo "racked table:          $(spread 1 low) ms CPU per frame (user + system)"
echo "                       $(spread 2 high) fps"
echo "                       $(spread 3 low) MB peak memory"
echo "main menu:             $(spread 4 low) ms CPU per frame"
echo "                       $(spread 5 high) fps"
echo "                       $(spread 6 low) MB peak memory"
echo "start to first frame:  $(spread 7 low) s (whole run of one frame, exit included)"
echo "start with no frame:   $(spread 8 low) s"
