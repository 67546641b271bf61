#!/usr/bin/env bash
# Draws all of Пароскоп's pictures from scratch: the four gender signs (JPEG, with @2x variants), the program
# icon (ICO, its @2x variant, PNG at 128 and 512 px) and the launcher's icon at the hicolor theme's sizes.
# Run `bash assets/draw_assets.sh` to redraw everything in place; it installs what it draws with.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
"$here/../scripts/install-deps.sh" imagemagick librsvg2-bin icoutils
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Metadata (dates, software names) would make every run a new file for git.
png_clean=(-strip -define "png:exclude-chunks=date,time")

# ---------------------------------------------------------------------------------------------
# The signs: black strokes on white, drawn as geometry. Every stroke is 4 px wide and the straight
# horizontal and vertical parts sit on whole pixels, so they stay crisp at 50 px.
#
# An arrow is drawn along +x from the ring's edge and then rotated into place: its head is a
# right-angled chevron whose legs end up horizontal and vertical on screen.

# arrow CX CY ANGLE FROM TIP LEG [CROSSBAR_AT CROSSBAR_HALF]
arrow() {
    local cx=$1 cy=$2 angle=$3 from=$4 tip=$5 leg=$6 bar_at=${7:-} bar_half=${8:-}
    local base
    base=$(awk -v t="$tip" -v l="$leg" 'BEGIN { printf "%.3f", t - l }')
    printf '<g transform="translate(%s %s) rotate(%s)">' "$cx" "$cy" "$angle"
    printf '<path d="M %s 0 H %s M %s %s L %s 0 L %s %s"/>' "$from" "$tip" "$base" "-$leg" "$tip" "$base" "$leg"
    if [[ -n $bar_at ]]; then
        printf '<path d="M %s %s V %s"/>' "$bar_at" "-$bar_half" "$bar_half"
    fi
    printf '</g>\n'
}

# cross X TOP BOTTOM BAR_Y BAR_HALF: the stem hangs from the ring, the bar crosses it.
cross() {
    local x=$1 top=$2 bottom=$3 bar_y=$4 bar_half=$5
    printf '<path d="M %s %s V %s M %s %s H %s"/>\n' "$x" "$top" "$bottom" \
        "$((x - bar_half))" "$bar_y" "$((x + bar_half))"
}

# sign NAME WIDTH HEIGHT: the SVG body comes on standard input.
sign() {
    local name=$1 width=$2 height=$3
    {
        printf '<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="0 0 %s %s">\n' \
            "$width" "$height" "$width" "$height"
        printf '<rect width="100%%" height="100%%" fill="#fff"/>\n'
        printf '<g fill="none" stroke="#000" stroke-width="4" stroke-linecap="butt" stroke-linejoin="miter">\n'
        cat
        printf '</g>\n</svg>\n'
    } >"$work/$name.svg"
    # The same drawing at twice the pixels is Qt's "@2x" variant for high-dpi screens.
    local scale out
    for scale in 1 2; do
        out=$name$( ((scale == 1)) || echo "@${scale}x")
        rsvg-convert -w "$((scale * width))" -h "$((scale * height))" -o "$work/$out.png" "$work/$name.svg"
        convert "$work/$out.png" -background white -alpha remove -alpha off -type TrueColor \
            -sampling-factor 1x1 -strip -quality 90 "$here/$out.jpg"
    done
}

# Male, 50 x 50: ring at (18,32), the arrow's outer corner 3 px from the top and right edges.
sign male 50 50 <<EOF
<circle cx="18" cy="32" r="13"/>
$(arrow 18 32 -45 13 38.184 7)
EOF

# Female, 50 x 50: ring on the vertical axis, cross down to 3 px above the bottom.
sign female 50 50 <<EOF
<circle cx="25" cy="18" r="13"/>
$(cross 25 31 47 40 9)
EOF

# Male and female together, 50 x 67: the male sign with a cross hanging from the ring.
sign male_female 50 67 <<EOF
<circle cx="18" cy="32" r="13"/>
$(arrow 18 32 -45 13 38.184 7)
$(cross 18 45 64 55 8)
EOF

# Transgender, 50 x 56: a smaller ring so that both arrows fit, the left one with a bar across it.
sign transgender 50 56 <<EOF
<circle cx="25" cy="25" r="9"/>
$(arrow 25 25 -45 9 28.284 5.5)
$(arrow 25 25 -135 9 28.284 5.5 16 6)
$(cross 25 34 53 45 7)
EOF

# ---------------------------------------------------------------------------------------------
# The icon: a glossy round button, drawn at 512 px and scaled down for every size.

# Swirl blades: each one lies between two half-circle arcs from the centre to the rim, so the
# blades curl the same way round like a pinwheel.
swirl=$(awk 'BEGIN {
    pi = atan2(0, -1); r = 204; blades = 4; width = 0.45 * 2 * pi / blades
    for (i = 0; i < blades; i++) {
        a = -pi / 2 + i * 2 * pi / blades; b = a + width
        printf "M 256 256 A %g %g 0 0 1 %.2f %.2f A %g %g 0 0 1 %.2f %.2f A %g %g 0 0 0 256 256 Z ",
            r / 2, r / 2, 256 + r * cos(a), 256 + r * sin(a),
            r, r, 256 + r * cos(b), 256 + r * sin(b),
            r / 2, r / 2
    }
}')

cat >"$work/icon.svg" <<EOF
<svg xmlns="http://www.w3.org/2000/svg" width="512" height="512" viewBox="0 0 512 512">
<defs>
  <linearGradient id="rim-outer" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="#8a8a8a"/><stop offset="0.5" stop-color="#3a3a3a"/><stop offset="1" stop-color="#0c0c0c"/>
  </linearGradient>
  <linearGradient id="rim-face" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="#4a4a4a"/><stop offset="1" stop-color="#1c1c1c"/>
  </linearGradient>
  <linearGradient id="rim-inner" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="#050505"/><stop offset="1" stop-color="#6e6e6e"/>
  </linearGradient>
  <radialGradient id="red" cx="0.5" cy="0.42" r="0.6">
    <stop offset="0" stop-color="#ff4b33"/><stop offset="0.6" stop-color="#e01010"/><stop offset="1" stop-color="#8c0000"/>
  </radialGradient>
  <radialGradient id="swirl" cx="0.5" cy="0.5" r="0.5">
    <stop offset="0" stop-color="#fff45c"/><stop offset="0.3" stop-color="#ffd81a"/>
    <stop offset="0.75" stop-color="#ff9300"/><stop offset="1" stop-color="#f26200"/>
  </radialGradient>
  <radialGradient id="depth" cx="0.5" cy="0.5" r="0.5">
    <stop offset="0.7" stop-color="#000" stop-opacity="0"/><stop offset="1" stop-color="#000" stop-opacity="0.45"/>
  </radialGradient>
  <linearGradient id="gloss" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="#fff" stop-opacity="0.9"/><stop offset="1" stop-color="#fff" stop-opacity="0.08"/>
  </linearGradient>
  <linearGradient id="rim-light" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="#fff" stop-opacity="0.55"/><stop offset="0.45" stop-color="#fff" stop-opacity="0"/>
  </linearGradient>
  <clipPath id="disc"><circle cx="256" cy="256" r="204"/></clipPath>
</defs>
<circle cx="256" cy="256" r="254" fill="url(#rim-outer)"/>
<circle cx="256" cy="256" r="238" fill="url(#rim-face)"/>
<circle cx="256" cy="256" r="246" fill="none" stroke="url(#rim-light)" stroke-width="5"/>
<circle cx="256" cy="256" r="216" fill="url(#rim-inner)"/>
<g clip-path="url(#disc)">
  <circle cx="256" cy="256" r="204" fill="url(#red)"/>
  <path d="$swirl" fill="url(#swirl)"/>
  <circle cx="256" cy="256" r="204" fill="url(#depth)"/>
  <ellipse cx="256" cy="160" rx="152" ry="100" fill="url(#gloss)"/>
</g>
</svg>
EOF
rsvg-convert -w 512 -h 512 -o "$work/icon.png" "$work/icon.svg"

# One downscale per size; the small ones get a touch of sharpening so the ring stays distinct.
scaled() {
    local size=$1 out=$2 sharpen=()
    ((size <= 32)) && sharpen=(-unsharp 0x0.6+0.6+0)
    convert "$work/icon.png" -filter Lanczos -resize "${size}x${size}" "${sharpen[@]}" "$out"
}

entries=()
for size in 16 24 32 48; do
    scaled "$size" "$work/i$size.png"
    # 256 colours: the pixel colours over black, and the transparency as the AND mask's on and
    # off, under which the colour is black.
    convert "$work/i$size.png" -background black -alpha remove -alpha off +dither -colors 255 \
        -depth 8 "png24:$work/q$size.png"
    convert "$work/q$size.png" \( "$work/i$size.png" -alpha extract -threshold 50% \) \
        -compose CopyOpacity -composite -background black -alpha background "png32:$work/p$size.png"
    entries+=(--bit-depth=8 "$work/p$size.png")
done
# True colour keeps the soft edge; readers that ignore its alpha still get the shape from the
# mask, which clears only what is wholly transparent.
for size in 16 24 32 48 64 72 96 128; do
    scaled "$size" "$work/t$size.png"
    entries+=(--bit-depth=32 --alpha-threshold=0 "$work/t$size.png")
done
icotool --create --output="$here/paroskop.ico" "${entries[@]}"
convert "$work/t128.png" "${png_clean[@]}" "png32:$here/paroskop.png"
# The drawing's own size, for the web page's home-screen icons (web/pictures.py).
convert "$work/icon.png" "${png_clean[@]}" "png32:$here/paroskop@4x.png"

# The @2x icon doubles every true-colour entry; a high-dpi screen has no use for 256 colours.
# Only Qt reads it, so its entries are PNG: the same pixels in a third of the bytes.
entries=()
for size in 32 48 64 96 128 144 192 256; do
    scaled "$size" "$work/t$size.png"
    convert "$work/t$size.png" "${png_clean[@]}" "png32:$work/r$size.png"
    entries+=(--raw="$work/r$size.png")
done
icotool --create --output="$here/paroskop@2x.ico" "${entries[@]}"

# The launcher's icon, under the id the desktop knows the program by, from the pictures above;
# paroskop.png is its 128 px size.
for size in 16 24 32 48 64 256; do
    hicolor=$here/../packaging/icons/${size}x$size
    mkdir -p "$hicolor"
    convert "$work/t$size.png" "${png_clean[@]}" "png32:$hicolor/org.paroskop.Paroskop.png"
done
