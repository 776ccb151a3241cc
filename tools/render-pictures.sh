#!/usr/bin/env bash
# Renders the pictures that `make run` draws (canopyps-view's SVGs in
# out/pictures/) to the PNGs that the README and docs/ show (docs/pictures/).
# Needs rsvg-convert, Debian package librsvg2-bin; only for the docs' pictures,
# neither the build nor the tests need it.
# Usage: make run && tools/render-pictures.sh [svg folder] [png folder]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
svgs=${1:-$here/out/pictures}
pngs=${2:-$here/docs/pictures}
pictures="top_PPFD_13h side_PPFD_13h top_A_12h daily_course curves"

command -v rsvg-convert > /dev/null ||
  { echo "render-pictures: rsvg-convert is needed: apt-get install librsvg2-bin" >&2; exit 1; }
mkdir -p "$pngs"
for p in $pictures; do
  [ -f "$svgs/$p.svg" ] || { echo "render-pictures: no $svgs/$p.svg: run make run first" >&2; exit 1; }
  # At the SVG's own size (one pixel per unit), on white.
  rsvg-convert --format png --background-color white -o "$pngs/$p.png" "$svgs/$p.svg"
  echo "render-pictures: $pngs/$p.png"
done
# The row crops of docs/import.md, from beside out/pictures.
plots=$(dirname "$svgs")/plot_pictures
for p in rows10/top_PPFD_10h rows25/top_PPFD_10h rows25/side_PPFD_10h; do
  [ -f "$plots/$p.svg" ] || { echo "render-pictures: no $plots/$p.svg: run make run first" >&2; exit 1; }
  png=$pngs/plot_${p%%/*}_${p##*/}.png
  rsvg-convert --format png --background-color white -o "$png" "$plots/$p.svg"
  echo "render-pictures: $png"
done
