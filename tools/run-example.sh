#!/usr/bin/env bash
# Runs the bundled soybean row crop for a whole day (computed climate, every
# leaf-model switch on) and the leaf-curves mode, and says where the tables are.
# Usage: tools/run-example.sh path/to/canopyps output-folder
set -euo pipefail
bin=$1
out=$2
here=$(cd "$(dirname "$0")/.." && pwd)
ex=$here/examples/soybean
mkdir -p "$out"
read -r min_x max_x min_y max_y min_z max_z < "$ex/box.txt"

day=200
echo "canopyps: soybean row crop, day $day, hours 6 to 18 (this takes a little while)"
"$bin" $day 12 "$min_x" "$max_x" "$min_y" "$max_y" "$min_z" "$max_z" 0.5 \
  "$ex/canopy.txt" "$out/soybean_day$day.txt" 0 0 2 1 6 18 1 1 "$ex/parameters.txt" \
  0 0 0 none 1 1 1 0

"$bin" $day 12 "$min_x" "$max_x" "$min_y" "$max_y" "$min_z" "$max_z" 0.5 \
  "$ex/canopy.txt" "$out/soybean_day$day.txt.unused" 0 0 2 1 6 18 1 1 "$ex/parameters.txt" \
  0 0 0 none 1 1 1 1 "$out/soybean_curves.txt" > /dev/null

echo "facet result table: $out/soybean_day$day.txt"
echo "leaf response curves: $out/soybean_curves.txt"
