#!/usr/bin/env bash
# Wall time and peak memory of `plumade-convert --emit-markdown` on generated
# answers of 1 MB and 10 MB, each in a fresh process, measured with /usr/bin/time -v.
# Usage: converter_memory.sh WRITE_ANSWER PLUMADE_CONVERT [PEAK_LIMIT_MB]
set -euo pipefail

write_answer=$1
convert=$2
limit_mb=${3:-200}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

megabytes() { awk -v kb="$1" 'BEGIN { printf "%.1f", kb / 1024 }'; }

printf '%-8s %-12s %10s %14s\n' answer "list style" "wall s" "peak MB"
peak_10mb=0
for size in 1 10; do
  "$write_answer" $((size * 1048576)) "$work/answer.md"
  for style in normal keep-emoji emoji-only; do
    /usr/bin/time -v "$convert" --list-style "$style" --remove-rules --remove-heading-emojis \
      --emit-markdown "$work/prepared.md" "$work/answer.md" 2> "$work/time.txt"
    peak_kb=$(sed -n 's/^[[:space:]]*Maximum resident set size (kbytes): //p' "$work/time.txt")
    wall=$(sed -n 's/^[[:space:]]*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$work/time.txt")
    printf '%-8s %-12s %10s %14s\n' "${size}MB" "$style" "$wall" "$(megabytes "$peak_kb")"
    if [ "$size" = 10 ] && [ "$peak_kb" -gt "$peak_10mb" ]; then peak_10mb=$peak_kb; fi
  done
done

verdict=met
[ "$peak_10mb" -lt $((limit_mb * 1024)) ] || verdict=MISSED
printf '\nTarget: peak memory on the 10 MB answer under %d MB: %s (%s MB)\n' \
  "$limit_mb" "$verdict" "$(megabytes "$peak_10mb")"
