#!/bin/sh
# Typing speed of two builds side by side: the mixed text typed through XTest into a prompt
# reader, alternating runs of the old and the new typing_bench so that a busy machine slows
# both alike. Prints the median characters per second of each, per layout, and their ratio.
# Usage: bench/typing_pair.sh OLD/bin/typing_bench NEW/bin/typing_bench [RUNS]
set -eu
old=$1 new=$2 runs=${3:-15}
out=$(mktemp)
trap 'rm -f "$out"' EXIT
rate() {
    "$1" --benchmark_filter='BM_TypeXTest/layout:./late:0' 2>/dev/null |
        sed -n 's/.*items_per_second=\([0-9.]*\)k\/s \([a-z]*\) prompt.*/\2 \1/p'
}
i=0
while [ "$i" -lt "$runs" ]; do
    rate "$old" | sed 's/^/old /' >>"$out"
    rate "$new" | sed 's/^/new /' >>"$out"
    i=$((i + 1))
done
for layout in us de; do
    o=$(awk -v l="$layout" '$1 == "old" && $2 == l { print $3 }' "$out" | sort -n | awk '{ a[NR] = $1 } END { print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2 }')
    n=$(awk -v l="$layout" '$1 == "new" && $2 == l { print $3 }' "$out" | sort -n | awk '{ a[NR] = $1 } END { print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2 }')
    echo "$layout: old ${o}k/s new ${n}k/s ratio $(awk -v o="$o" -v n="$n" 'BEGIN { printf "%.3f", n / o }')"
done
