#!/usr/bin/env bash
# 40 generated answers to .docx: one plumade-convert with --jobs 2 against a
# shell loop that converts them one after another, each a fresh process.
# Usage: batch_ratio.sh WRITE_ANSWER PLUMADE_CONVERT [CEILING]
set -euo pipefail

write_answer=$1
convert=$2
ceiling=${3:-0.6}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/answers" "$work/loop" "$work/batch"

# Typical answers of about 20 KB, each a little longer than the one before.
for i in $(seq 1 40); do
  "$write_answer" $((16384 + i * 256)) "$work/answers/answer$i.md"
done

now() { date +%s.%N; }

start=$(now)
for answer in "$work"/answers/*.md; do
  "$convert" "$answer" -o "$work/loop/$(basename "$answer" .md).docx"
done
loop_seconds=$(awk -v s="$start" -v e="$(now)" 'BEGIN { printf "%.1f", e - s }')

start=$(now)
"$convert" "$work/answers" --to docx --jobs 2 --output-dir "$work/batch" 2> "$work/batch.txt" ||
  { cat "$work/batch.txt" >&2; exit 1; }
batch_seconds=$(awk -v s="$start" -v e="$(now)" 'BEGIN { printf "%.1f", e - s }')

converted=$(find "$work/batch" -name '*.docx' | wc -l)
ratio=$(awk -v b="$batch_seconds" -v l="$loop_seconds" 'BEGIN { printf "%.2f", b / l }')
verdict=$(awk -v r="$ratio" -v c="$ceiling" 'BEGIN { print (r <= c ? "met" : "MISSED") }')
printf '40 answers to .docx on %s cores (load: %s)\n' "$(nproc)" "$(cut -d' ' -f1-3 /proc/loadavg)"
printf 'a shell loop of single conversions: %s s\n' "$loop_seconds"
printf 'one plumade-convert --jobs 2:       %s s (%s files)\n' "$batch_seconds" "$converted"
printf 'Target: --jobs 2 at most %s times the loop: %s (%s)\n' "$ceiling" "$verdict" "$ratio"
