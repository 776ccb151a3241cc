#!/usr/bin/env bash
# Runs the bundled soybean row crop for a whole day (computed climate, every
# leaf-model switch on) with its light budget, long table and vertical
# profiles, and the leaf-curves mode; draws the pictures, the canopy totals,
# the profiles and the web page; imports the plant mesh of examples/mesh and
# runs it at noon, and sets it out as a row crop at two densities; and says
# where everything is.
# Usage: tools/run-example.sh path/to/canopyps output-folder
# (canopyps-view and canopyps-import are taken from the same folder as canopyps)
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
  0 0 0 none 1 1 1 0 --budget "$out/soybean_budget.txt" --long "$out/soybean_long.csv" \
  --profile "$out/soybean_profile.csv"

"$bin" $day 12 "$min_x" "$max_x" "$min_y" "$max_y" "$min_z" "$max_z" 0.5 \
  "$ex/canopy.txt" "$out/soybean_day$day.txt.unused" 0 0 2 1 6 18 1 1 "$ex/parameters.txt" \
  0 0 0 none 1 1 1 1 "$out/soybean_curves.txt" > /dev/null

view=$(dirname "$bin")/canopyps-view
"$view" facets "$out/soybean_day$day.txt" --out "$out/pictures" \
  > "$out/soybean_totals.txt" 2> /dev/null
"$view" facets "$out/soybean_day$day.txt" --hour 12 --column A \
  --out "$out/pictures" > /dev/null 2>&1
"$view" curves "$out/soybean_curves.txt" --out "$out/pictures/curves.svg" 2> /dev/null
"$view" web "$out/soybean_day$day.txt" --long "$out/soybean_long.csv" -o "$out/soybean_day$day.html" 2> /dev/null
"$view" profile "$out/soybean_profile.csv" --out "$out/pictures/profile.svg" 2> /dev/null

# A plant brought in as a mesh (metres, y up, named groups), run at noon.
import=$(dirname "$bin")/canopyps-import
mesh=$here/examples/mesh
"$import" mesh "$mesh/plant.obj" -o "$out/plant_canopy.txt" --units m --up y --leaf-from 'leaf_(\d+)' \
  --optics "$mesh/optics.csv" --depth-over-ground box --box-file "$out/plant_box.txt" > "$out/plant_import.txt"
read -r min_x max_x min_y max_y min_z max_z < "$out/plant_box.txt"
"$bin" $day 12 "$min_x" "$max_x" "$min_y" "$max_y" "$min_z" "$max_z" 0.5 \
  "$out/plant_canopy.txt" "$out/plant_noon.txt" 0 0 2 0 12 12 1 1 "$here/examples/small/parameters.txt" \
  0 0 0 none 1 1 1 0 > /dev/null
"$view" facets "$out/plant_noon.txt" --out "$out/plant_pictures" > /dev/null 2>&1

# That plant as a row crop at two densities, turned at random, run at 10 h.
for density in 10 25; do
  "$import" plot "$out/plant_canopy.txt" -o "$out/rows$density.txt" --row-spacing 40 --density $density \
    --turn random --seed 1 --depth-over-ground box --box-file "$out/rows${density}_box.txt" > "$out/rows${density}_plot.txt"
  read -r min_x max_x min_y max_y min_z max_z < "$out/rows${density}_box.txt"
  # The pieces cut at the tile's sides are small: a lattice of 1 mm gives
  # each of them rays enough (at 5 mm single rays make their PPFD extreme).
  "$bin" $day 10 "$min_x" "$max_x" "$min_y" "$max_y" "$min_z" "$max_z" 0.1 \
    "$out/rows$density.txt" "$out/rows${density}_10h.txt" 0 0 2 0 10 10 1 1 "$here/examples/small/parameters.txt" \
    0 0 0 none 1 1 1 0 > /dev/null
  "$view" facets "$out/rows${density}_10h.txt" --range 0 2200 --out "$out/plot_pictures/rows$density" > /dev/null 2>&1
done

echo
cat "$out/soybean_totals.txt"
echo
cat "$out/plant_import.txt"
echo
echo "facet result table:   $out/soybean_day$day.txt"
echo "leaf response curves: $out/soybean_curves.txt"
echo "light budget:         $out/soybean_budget.txt"
echo "vertical profiles:    $out/soybean_profile.csv, $out/pictures/profile.svg"
echo "canopy totals:        $out/soybean_totals.txt, $out/pictures/totals.tsv, $out/pictures/daily.tsv"
echo "long table:           $out/soybean_long.csv (the light by kind and face)"
echo "pictures:             $out/pictures/ (top and side views, daily course, curves; PLY mesh)"
echo "web page:             $out/soybean_day$day.html (open it in a browser: the canopy in 3D, hour by hour)"
echo "imported plant:       $out/plant_canopy.txt (from examples/mesh/plant.obj), noon table $out/plant_noon.txt,"
echo "                      pictures $out/plant_pictures/"
echo "row crops of it:      $out/rows10.txt and $out/rows25.txt (10 and 25 plants per m2), tables at 10 h"
echo "                      $out/rows10_10h.txt and $out/rows25_10h.txt, pictures $out/plot_pictures/"
