#!/usr/bin/env bash
# Draws the program's icon (a three-level atom in a lambda scheme, driven by two light fields
# drawn as waves) with ImageMagick and writes it at the usual sizes as res/icons/zelkonia-N.png.
# Not part of the build: run it again after changing the drawing and commit the pictures.
set -euo pipefail
cd "$(dirname "$0")/.."
out=res/icons
mkdir -p "$out"
big=$(mktemp --suffix=.png)
trap 'rm -f "$big"' EXIT
# Drawn on a 1024 canvas. Levels: upper 3 at the top, lower 1 left and 2 right; the two
# fields climb from the lower levels to the upper one as sine waves with arrow heads.
wave() { # x0 y0 x1 y1 periods amplitude: a sine along the segment, as a polyline
  awk -v x0="$1" -v y0="$2" -v x1="$3" -v y1="$4" -v n="$5" -v a="$6" 'BEGIN {
    dx = x1 - x0; dy = y1 - y0; l = sqrt(dx * dx + dy * dy); nx = -dy / l; ny = dx / l;
    printf "polyline";
    for (i = 0; i <= 200; ++i) { t = i / 200; s = a * sin(6.283185307 * n * t) * sin(3.14159265 * t);
      printf " %.1f,%.1f", x0 + dx * t + nx * s, y0 + dy * t + ny * s }
    print "" }'
}
convert -size 1024x1024 xc:none \
  -fill '#14233f' -stroke '#5f7fb8' -strokewidth 14 -draw "roundrectangle 40,40 984,984 150,150" \
  -fill none -stroke '#1f3560' -strokewidth 40 -draw "roundrectangle 110,110 914,914 110,110" \
  -stroke '#f2f4f8' -strokewidth 44 -draw "line 330,250 694,250" \
  -draw "line 150,800 430,800" -draw "line 594,690 874,690" \
  -fill none -stroke '#ff8a3d' -strokewidth 30 -draw "$(wave 300 770 480 330 3.5 42)" \
  -fill '#ff8a3d' -stroke none -draw "polygon 512,280 430,350 500,380" \
  -fill none -stroke '#4fd1e8' -strokewidth 30 -draw "$(wave 724 660 560 330 3 40)" \
  -fill '#4fd1e8' -stroke none -draw "polygon 530,282 536,390 600,352" \
  -fill '#ffd34d' -stroke '#14233f' -strokewidth 10 -draw "circle 290,800 290,858" \
  "$big"
for n in 16 22 24 32 48 64 128 256; do
  convert "$big" -filter Lanczos -resize ${n}x${n} -strip "PNG32:$out/zelkonia-$n.png"
done
echo "wrote $out/zelkonia-{16,22,24,32,48,64,128,256}.png"
