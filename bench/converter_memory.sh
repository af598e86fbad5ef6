#!/usr/bin/env bash
# Time and peak memory of `plumade-convert --emit-markdown` on generated answers
# of 1 MB and 10 MB, each run a fresh process, measured with /usr/bin/time -v.
# Usage: converter_memory.sh WRITE_ANSWER PLUMADE_CONVERT [PEAK_LIMIT_MB]
set -euo pipefail

write_answer=$1
convert=$2
limit_mb=${3:-100}  # ten times the 10 MB answer
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

field() { sed -n "s/^[[:space:]]*$1: //p" "$work/time.txt"; }
megabytes() { awk -v kb="$1" 'BEGIN { printf "%.1f", kb / 1024 }'; }

printf '%-8s %-12s %8s %10s %10s\n' answer "list style" "CPU s" "wall" "peak MB"
peak_10mb=0
declare -A cpu
for size in 1 10; do
  "$write_answer" $((size * 1048576)) "$work/answer.md"
  for style in normal keep-emoji emoji-only; do
    /usr/bin/time -v "$convert" --list-style "$style" --remove-rules --remove-heading-emojis \
      --emit-markdown "$work/prepared.md" "$work/answer.md" 2> "$work/time.txt"
    peak_kb=$(field "Maximum resident set size (kbytes)")
    seconds=$(awk -v u="$(field "User time (seconds)")" -v s="$(field "System time (seconds)")" \
      'BEGIN { printf "%.2f", u + s }')
    cpu[$size$style]=$seconds
    printf '%-8s %-12s %8s %10s %10s\n' "${size}MB" "$style" "$seconds" \
      "$(field "Elapsed (wall clock) time (h:mm:ss or m:ss)")" "$(megabytes "$peak_kb")"
    if [ "$size" = 10 ] && [ "$peak_kb" -gt "$peak_10mb" ]; then peak_10mb=$peak_kb; fi
  done
done

verdict=met
[ "$peak_10mb" -lt $((limit_mb * 1024)) ] || verdict=MISSED
printf '\nA fresh process, 10 MB against 1 MB (normal style): %s times the CPU time\n' \
  "$(awk -v a="${cpu[10normal]}" -v b="${cpu[1normal]}" 'BEGIN { printf "%.1f", a / b }')"
printf 'Target: peak memory on the 10 MB answer under %d MB: %s (%s MB)\n' \
  "$limit_mb" "$verdict" "$(megabytes "$peak_10mb")"
