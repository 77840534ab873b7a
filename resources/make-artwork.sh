#!/bin/sh
# Draws the banner and the icon set with ImageMagick. Run once by hand; the
# results are committed, so the build needs neither ImageMagick nor these fonts.
#   sh resources/make-artwork.sh
set -eu
cd "$(dirname "$0")"
TITLE_FONT=Noto-Serif-CJK-SC-Bold
TEXT_FONT=AR-PL-UMing-CN
INK='#2f4a45'
SEAL='#a8322d'
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Banner: a pale jade wash, two faint ridges of hills, a seal and the title.
convert -size 665x130 -define gradient:direction=east gradient:'#f4f1e6'-'#d5e3dc' \
  \( -size 665x130 xc:none -fill '#b9cfc6' -draw "path 'M 300,130 C 380,60 430,70 480,100 C 520,70 580,40 665,80 L 665,130 Z'" -blur 0x2 \) -composite \
  \( -size 665x130 xc:none -fill '#9fbcb1' -draw "path 'M 420,130 C 470,95 520,92 560,112 C 600,90 630,84 665,100 L 665,130 Z'" -blur 0x1.5 \) -composite \
  -fill none -stroke '#c8d6cf' -strokewidth 1 -draw "line 28,104 300,104" \
  -stroke none -fill "$SEAL" -draw "roundrectangle 28,22 94,88 6,6" \
  -fill '#fbf4ea' -font "$TITLE_FONT" -pointsize 48 -gravity northwest -annotate +37+20 '姓' \
  -fill "$INK" -font "$TITLE_FONT" -pointsize 40 -annotate +112+16 'Kelvaro' \
  -fill '#5b716b' -font "$TEXT_FONT" -pointsize 15 -annotate +114+78 '千家姓氏  源流寻根  一查便知' \
  -fill '#7d8f89' -font "$TEXT_FONT" -pointsize 12 -annotate +30+110 '中华姓氏资料' \
  -strip -interlace none -sampling-factor 2x2 -quality 90 banner.jpg

# Icon master: the seal alone, with a thin light rim.
convert -size 256x256 xc:none -fill "$SEAL" -draw "roundrectangle 8,8 247,247 36,36" \
  -fill none -stroke '#f2d9cf' -strokewidth 6 -draw "roundrectangle 26,26 229,229 24,24" \
  -stroke none -fill '#fbf4ea' -font "$TITLE_FONT" -pointsize 170 -gravity center -annotate +0-8 '姓' \
  "$tmp/master.png"

for size in 64 48 32 16; do
  convert "$tmp/master.png" -filter Lanczos -resize ${size}x${size} -strip PNG32:icons/kelvaro-${size}-32bit.png
done
for size in 48 32 16; do
  convert icons/kelvaro-${size}-32bit.png -background '#d4d0c8' -alpha remove -colors 256 \
    -strip PNG8:icons/kelvaro-${size}-256.png
done
for size in 32 16; do
  convert icons/kelvaro-${size}-32bit.png -background '#d4d0c8' -alpha remove -colors 16 \
    -define png:bit-depth=4 -define png:color-type=3 -strip icons/kelvaro-${size}-16.png
done
convert icons/kelvaro-64-32bit.png icons/kelvaro-48-32bit.png icons/kelvaro-32-32bit.png \
  icons/kelvaro-16-32bit.png icons/kelvaro-48-256.png icons/kelvaro-32-256.png \
  icons/kelvaro-16-256.png icons/kelvaro-32-16.png icons/kelvaro-16-16.png icons/kelvaro.ico
