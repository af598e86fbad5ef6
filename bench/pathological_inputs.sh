#!/usr/bin/env bash
# Answers of about 100 KB built to make the converter's parser search without
# end (deep or never-closed nesting), each timed through plumade-convert to
# .html, sealed, as an export runs.
# Usage: pathological_inputs.sh PLUMADE_CONVERT [CEILING_SECONDS]
set -euo pipefail

convert=$1
ceiling=${2:-2}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

size=100000
write() { python3 -c "import sys; sys.stdout.write($2)" > "$work/$1.md"; }
write brackets "'[' * $size"
write spans "'<span>' * ($size // 6)"
write divs "'<div>' * ($size // 5)"
write backtick-runs "' '.join('\`' * n for n in range(1, 447))"
write quotes "'>' * $size + ' x'"
write quote-lines "''.join('>' * i + ' x\\n' for i in range(1, 447))"
write list-levels "''.join('  ' * i + '- x\\n' for i in range(0, 315))"
write bracket-groups "'[[[[[[x]]]]]] ' * ($size // 14)"
write formula-brackets "'\\\\[' * ($size // 2)"
write formula-parens "'\\\\( ' * ($size // 3)"
write comments "'<!--' * ($size // 4)"
write tags-never-ended "'<a ' * ($size // 3)"
write angle-autolinks "'<http:' * ($size // 6)"
write address-word "'a-' * ($size // 2)"
write ampersands "'&' * $size"
write references-word "'a&#91;' * ($size // 6)"

now() { date +%s.%N; }

printf 'Pathological answers of about 100 KB to .html on %s cores (load: %s)\n' \
  "$(nproc)" "$(cut -d' ' -f1-3 /proc/loadavg)"
worst=0
for answer in "$work"/*.md; do
  name=$(basename "$answer" .md)
  start=$(now)
  if "$convert" "$answer" -o "$work/$name.html" 2> "$work/$name.err"; then outcome=done; else outcome=failed; fi
  seconds=$(awk -v s="$start" -v e="$(now)" 'BEGIN { printf "%.2f", e - s }')
  worst=$(awk -v w="$worst" -v s="$seconds" 'BEGIN { print (s > w ? s : w) }')
  printf '%-16s %6s KB %8s s  %s\n' "$name" "$(( $(stat -c %s "$answer") / 1000 ))" "$seconds" "$outcome"
done
verdict=$(awk -v w="$worst" -v c="$ceiling" 'BEGIN { print (w < c ? "met" : "MISSED") }')
printf 'Target: each under %s s: %s (worst %s s)\n' "$ceiling" "$verdict" "$worst"
