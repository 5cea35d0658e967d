#!/usr/bin/env bash
# Regenerates portiva.ico (16 to 256 pixels, 32-bit) and the same sizes as the
# Linux desktop icons (host/linux/icones) from the brand colours and the Sora
# font with ImageMagick. The results are committed, so no build needs
# ImageMagick; rerun this after changing the mark.
set -euo pipefail
aqui=$(cd "$(dirname "$0")" && pwd)
fonte="$aqui/../../app/assets/fonts/Sora-ExtraBold.ttf"
saida=${1:-"$aqui/portiva.ico"}
icones=${2:-"$aqui/../linux/icones"}
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
imagens=()
for lado in 16 24 32 48 64 128 256; do
  raio=$(( lado * 22 / 100 )); fim=$(( lado - 1 )); corpo=$(( lado * 72 / 100 ))
  convert -size "${lado}x${lado}" xc:none -fill '#0D0D0D' \
    -draw "roundrectangle 0,0 $fim,$fim $raio,$raio" \
    -font "$fonte" -pointsize "$corpo" -fill '#FFC107' -gravity center -annotate +0+0 'P' \
    -define png:color-type=6 "PNG32:$tmp/$lado.png"
  imagens+=("$tmp/$lado.png")
  convert "$tmp/$lado.png" -strip "PNG32:$icones/portiva-$lado.png"
done
convert "${imagens[@]}" "$saida"
