#!/bin/sh
# Frame cost of drawing the racked table in a 1280x720 window under Xvfb with Mesa's software GL:
# CPU milliseconds per frame (user + system), frames per second, time to the first frame and
# peak memory, over several runs (the best, the median and the worst of each), with the machine's
# load average. Usage: bench/window_frame_cost.sh [build/bin/baize] [frames] [runs]
set -eu
baize=${1:-build/bin/baize}
frames=${2:-600}
runs=${3:-3}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

run() {
  # $1: frames, $2: report file. Times only the game's process, not the X server's start.
  xvfb-run -a -s "-screen 0 1280x720x24" \
    /usr/bin/time -f "%e %U %S %M" -o "$2" "$baize" --window 1280x720 --frames "$1" >/dev/null 2>&1
}

echo "load average before:   $(cut -d' ' -f1-3 /proc/loadavg)"
i=1
while [ "$i" -le "$runs" ]; do
  run 0 "$out/none"
  run 1 "$out/first"
  run "$frames" "$out/steady"
  read -r none_wall none_user none_sys none_rss <"$out/none"
  read -r first_wall first_user first_sys first_rss <"$out/first"
  read -r wall user sys rss <"$out/steady"
  awk -v n="$frames" -v nw="$none_wall" -v fw="$first_wall" -v fu="$first_user" -v fs="$first_sys" \
      -v w="$wall" -v u="$user" -v s="$sys" -v rss="$rss" 'BEGIN {
    steady = n - 1
    printf "%.1f %.1f %.1f %.2f %.2f %.0f\n", ((u + s) - (fu + fs)) * 1000 / steady, (u + s) * 1000 / n,
        steady / (w - fw), fw, nw, rss / 1024
  }' >>"$out/runs"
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
echo "CPU per frame:         $(spread 1 low) ms (user + system; $(spread 2 low) ms counting start-up)"
echo "frame rate:            $(spread 3 high) fps"
echo "start to first frame:  $(spread 4 low) s (whole run of one frame, exit included)"
echo "start with no frame:   $(spread 5 low) s"
echo "peak memory:           $(spread 6 low) MB"
