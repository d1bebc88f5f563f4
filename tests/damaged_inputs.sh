#!/usr/bin/env bash
# Damaged inputs: the game started on a copy of its files with one of them deleted, cut short or
# with one value changed. Each start must end by itself, without a signal: either it runs on (a safe
# default) or it exits non-zero, and whenever it exits non-zero, or a file was deleted or cut short,
# what it says names the file.
#
#   damaged_inputs.sh BIN_DIR WORK_DIR GROUP [VALUES_PER_FILE]
#
# GROUP is scenes (the world, the canvas and the screens up to "m"), screens (the rest), pictures,
# sounds, fonts or settings. VALUES_PER_FILE (default 3) is how many
# values of each scene or settings file are changed, one run each, spread over the file.
set -uo pipefail
bin="$1"
work="$2"
group="$3"
per_file="${4:-3}"
rm -rf "$work"
mkdir -p "$work"
failures=0
runs=0

# A copy of the program and its files that shares the untouched ones (hard links); a damaged file
# is always written anew, so the build's own copy stays as it was.
fresh_copy() {
  rm -rf "$work/bin" "$work/store.db"
  cp -al "$bin" "$work/bin" 2>/dev/null || cp -a "$bin" "$work/bin"
}

# Fonts are only read to draw: those runs open a window, under Xvfb when XVFB_RUN names it.
run_game() {
  if [[ "$group" == fonts && -n "${XVFB_RUN:-}" ]]; then
    "$XVFB_RUN" -a -s "-screen 0 1280x720x24" "$work/bin/baize" --frames 30 --store "$work/store.db"
  else
    "$work/bin/baize" --headless --frames 90 --store "$work/store.db"
  fi
}

# Runs the damaged copy; $1 the file (relative to the copy), $2 what was done to it.
check() {
  local file="$1" what="$2"
  runs=$((runs + 1))
  local out="$work/out.txt"
  XDG_CONFIG_HOME="$work/config" timeout 60 bash -c "$(declare -f run_game); group=$group work=$work XVFB_RUN=${XVFB_RUN:-} run_game" >"$out" 2>&1
  local rc=$?
  # Resources are named without their extension.
  local name
  name="$(basename "$file")"
  name="${name%.*}"
  local fault=""
  if [[ $rc -ge 124 ]]; then
    fault="ended by signal or timeout (exit $rc)"
  elif [[ $rc -ne 0 ]] && ! grep -qF "$name" "$out"; then
    fault="exit $rc without naming $name"
  elif [[ "$what" == deleted ]] && ! grep -qF "$name" "$out"; then
    fault="ran on without a word about the missing $name"
  fi
  if [[ -n "$fault" ]]; then
    failures=$((failures + 1))
    echo "FAIL: $file, $what: $fault. Replay: copy $bin, apply the change, run baize --headless --frames 90"
    sed 's/^/    /' "$out" | head -5
  fi
}

delete_file() {
  fresh_copy
  rm -f "$work/bin/$1"
  check "$1" "deleted"
}

truncate_file() {
  fresh_copy
  local f="$work/bin/$1"
  local size
  size=$(stat -c %s "$f")
  head -c $((size / 2)) "$f" >"$f.cut"
  mv "$f.cut" "$f"
  check "$1" "cut to $((size / 2)) of $size bytes"
}

# A value of a JSON file: a number or flag anywhere, or a text after a colon.
export VALUE='(?<=[:\[,\s])(-?\d+(?:\.\d+)?(?:[eE][-+]?\d+)?|true|false)(?=[\s,\]\}])|(?<=:)(\s*"(?:[^"\\]|\\.)*")'

# Changes the Nth value (counting from 1) of a JSON file to one of another type.
change_value() {
  fresh_copy
  local f="$work/bin/$1" n="$2"
  N="$n" perl -0pe 'my $i = 0; s/$ENV{VALUE}/++$i == $ENV{N} ? (defined $2 ? " 7" : $1 =~ m{^(true|false)$} ? "7" : "\"x\"") : $&/ge' "$f" >"$f.new"
  mv "$f.new" "$f"
  check "$1" "value $n changed"
}

values_in() {
  perl -0ne 'my $n = () = /$ENV{VALUE}/g; print $n' "$bin/$1"
}

damage_json() {
  local file="$1"
  delete_file "$file"
  truncate_file "$file"
  local count
  count=$(values_in "$file")
  [[ $count -gt 0 ]] || return 0
  for ((k = 1; k <= per_file; k++)); do
    change_value "$file" $(((count * k + per_file) / (per_file + 1)))
  done
}

cd "$bin" || exit 1
case "$group" in
  scenes)
    for f in assets/scenes/*.json assets/scenes/screens/[a-m]*.json; do damage_json "$f"; done
    ;;
  screens)
    for f in assets/scenes/screens/[n-z]*.json; do damage_json "$f"; done
    ;;
  pictures)
    for f in assets/Avatars/Set2/$(ls assets/Avatars/Set2 | head -1) assets/BallSkins/pool/$(ls assets/BallSkins/pool | head -1) \
      assets/TableTextures/0.png assets/GuiBalls/1.png assets/UI/$(ls assets/UI | head -1); do
      delete_file "$f"
      truncate_file "$f"
    done
    ;;
  sounds)
    # The music is read only when a track comes up, so it is not among these.
    for f in assets/Sounds/$(ls assets/Sounds | head -1) assets/Sounds/railHit.wav assets/Sounds/buttonClick.wav; do
      delete_file "$f"
      truncate_file "$f"
    done
    ;;
  fonts)
    for f in assets/Fonts/*.ttf; do
      delete_file "$f"
      truncate_file "$f"
    done
    ;;
  settings)
    damage_json config/baize.json
    ;;
  *)
    echo "unknown group $group" >&2
    exit 2
    ;;
esac
echo "$group: $runs damaged starts, $failures faults"
rm -rf "$work"
[[ $failures -eq 0 ]]
