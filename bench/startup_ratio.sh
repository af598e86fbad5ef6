#!/usr/bin/env bash
# How long Plumade's window takes to map, against a bare Qt window with an
# editor, on an Xvfb display of its own: first on an idle machine, then with
# every core kept busy by a load this script starts; each both with the
# preview kept off and kept on from the last run. Each side runs RUNS times,
# taking turns; the medians give the ratio, which is to stay within TARGET.
#
#   bench/startup_ratio.sh PLUMADE BARE_WINDOW MAP_WATCH
set -euo pipefail

plumade=$(realpath "$1")
bare=$(realpath "$2")
watch=$(realpath "$3")
runs=${RUNS:-7}
target=${TARGET:-1.2}

scratch=$(mktemp -d)
load_pids=()
xvfb_pid=
cleanup() {
  [ "$BASHPID" = "$$" ] || return 0  # a subshell's end is not the script's
  [ ${#load_pids[@]} -gt 0 ] && kill "${load_pids[@]}" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT

# A display of its own: Xvfb picks a free number and writes it once it takes connections.
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp -noreset 3>"$scratch/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 200); do [ -s "$scratch/display" ] && break; sleep 0.05; done
export DISPLAY=":$(cat "$scratch/display")"

# A home where Plumade is installed already and finds a converter, so that
# no welcome or warning box comes before its window.
export HOME="$scratch/home" XDG_DATA_HOME="$scratch/home/.local/share" XDG_RUNTIME_DIR="$scratch/runtime"
mkdir -p "$XDG_DATA_HOME/Plumade" "$scratch/bin" "$XDG_RUNTIME_DIR" "$HOME/Desktop"
chmod 700 "$XDG_RUNTIME_DIR"
cp "$plumade" "$XDG_DATA_HOME/Plumade/"
printf '#!/bin/sh\nexit 0\n' > "$scratch/bin/pandoc"
chmod +x "$scratch/bin/pandoc"
export PATH="$scratch/bin:$PATH"
unset QT_QPA_PLATFORM

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# Prints the two medians in milliseconds: Plumade's, then the bare window's.
measure() {
  local ours=() theirs=()
  for _ in $(seq "$runs"); do
    ours+=("$("$watch" "$plumade")")
    theirs+=("$("$watch" "$bare")")
  done
  echo "$(printf '%s\n' "${ours[@]}" | median) $(printf '%s\n' "${theirs[@]}" | median)"
}

"$watch" "$bare" >/dev/null  # the first start of all fills the file cache
status=0
report() {
  local name=$1 ours=$2 theirs=$3
  local ratio
  ratio=$(awk -v a="$ours" -v b="$theirs" 'BEGIN { printf "%.2f", a / b }')
  local verdict=ok
  awk -v r="$ratio" -v t="$target" 'BEGIN { exit !(r > t) }' && { verdict="above $target"; status=1; }
  printf '%-24s Plumade %5s ms   bare window %5s ms   ratio %s (%s)\n' "$name" "$ours" "$theirs" "$ratio" "$verdict"
}

# Plumade's settings file, as a run that left the preview off or on leaves it.
remember_preview() {
  mkdir -p "$HOME/.config/plumade"
  printf '[preview]\nvisible=%s\n' "$1" > "$HOME/.config/plumade/plumade.conf"
}

# The load's name; a line for the preview off, one for it on.
measure_both_ways() {
  local shown
  for shown in off on; do
    remember_preview "$([ "$shown" = on ] && echo true || echo false)"
    read -r ours theirs <<<"$(measure)"
    report "$1, preview $shown" "$ours" "$theirs"
  done
}

echo "Window map time, median of $runs starts each, Xvfb 1600x1000:"
measure_both_ways idle

for _ in $(seq "$(nproc)"); do
  (while :; do :; done) &
  load_pids+=($!)
done
measure_both_ways "all busy"
exit $status
