#!/bin/sh
# Frame cost of drawing the racked table in a 1280x720 window under Xvfb with Mesa's software GL:
# CPU milliseconds per frame (user + system), frames per second, time to the first frame and
# peak memory. Usage: bench/window_frame_cost.sh [build/bin/baize] [frames]
set -eu
baize=${1:-build/bin/baize}
frames=${2:-600}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

run() {
  # $1: frames, $2: report file. Times only the game's process, not the X server's start.
  xvfb-run -a -s "-screen 0 1280x720x24" \
    /usr/bin/time -f "%e %U %S %M" -o "$2" "$baize" --window 1280x720 --frames "$1" >/dev/null 2>&1
}

run 0 "$out/none"
run 1 "$out/first"
run "$frames" "$out/steady"
read -r none_wall none_user none_sys none_rss <"$out/none"
read -r first_wall first_user first_sys first_rss <"$out/first"
read -r wall user sys rss <"$out/steady"

awk -v n="$frames" -v nw="$none_wall" -v fw="$first_wall" -v fu="$first_user" -v fs="$first_sys" \
    -v w="$wall" -v u="$user" -v s="$sys" -v rss="$rss" 'BEGIN {
  steady = n - 1
  cpu = ((u + s) - (fu + fs)) * 1000 / steady
  fps = steady / (w - fw)
  printf "frames drawn:          %d at 1280x720\n", n
  printf "CPU per frame:         %.1f ms (user + system; %.1f ms counting start-up)\n", cpu, (u + s) * 1000 / n
  printf "frame rate:            %.1f fps\n", fps
  printf "start to first frame:  %.2f s (whole run of one frame, exit included; %.2f s with none)\n", fw, nw
  printf "peak memory:           %.0f MB\n", rss / 1024
}'
