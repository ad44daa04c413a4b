#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# orvant25 --terminal=iterm on a pseudo-terminal of 160 x 50 cells of 9 x 18 pixels (no
# real iTerm2 runs here): after the title the chart comes as inline images twice its
# size, padded with transparent pixels to 143 x 39 whole cells and sized in cells with
# the aspect ratio free; one of them (the blink recolours one entry) is exactly --png's
# picture of the day scaled by 2, and after Down one is the next day's; Esc ends with exit
# code 0. ImageMagick decodes the pictures. The last ones stay in OUT_DIR.
# Usage: orvant25_iterm_e2e.sh ORVANT25 OUT_DIR
set -u
program=$1
out_dir=$2
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../e2e_lib/person_file.sh
source "$here/../e2e_lib/person_file.sh"
for tool in python3 convert compare; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
fail() { echo "FAIL: $*" >&2; exit 1; }
tmp=$(mktemp -d)
# shellcheck disable=SC2064
trap "rm -rf '$tmp'" EXIT

mkdir "$tmp/run" "$tmp/images"
e2e_person_file "$tmp/run/25ORVAN.CFG" "$E2E_PERSON" "03141962xSecond Person"
for day in 2026-12-31 2027-01-01; do
  (cd "$tmp/run" && "$program" --png "$tmp/$day.png" --date "$day") || fail "no --png for $day"
  convert "$tmp/$day.png" -sample 200% "$tmp/$day.x2.png" || fail "ImageMagick read no --png"
done
# The driver goes on from stretch 1 once an image is today's chart, from 2 once one is the
# next day's.
cat >"$tmp/is_chart.sh" <<CHECK
#!/usr/bin/env bash
case \$1 in 1) day=2026-12-31 ;; *) day=2027-01-01 ;; esac
[ "\$(convert "\$2" -format %wx%h info:)" = 1287x702 ] || exit 1
convert "\$2" -crop 1280x700+0+0 +repage -alpha off "$tmp/candidate.png" &&
  [ "\$(compare -metric AE "$tmp/candidate.png" "$tmp/\$day.x2.png" null: 2>&1)" = 0 ]
CHECK
chmod +x "$tmp/is_chart.sh"
exit_code=$(cd "$tmp/run" && env -u DISPLAY -u WAYLAND_DISPLAY TERM=xterm-256color \
  python3 "$here/iterm_pty.py" "$tmp/images" "$tmp/is_chart.sh" "$program" --terminal=iterm --quiet \
  --date 2026-12-31) || fail "the pseudo-terminal's driver failed"
[ "$exit_code" = 0 ] || fail "exit code $exit_code, not 0"

# STRETCH DAY: one image of that stretch is --png's picture of DAY scaled by 2.
check_stretch() {
  local stretch=$1 day=$2 picture found="" count=0
  for picture in "$tmp/images/${stretch}"_*.png; do
    [ -e "$picture" ] || fail "no iTerm2 image in stretch $stretch"
    count=$((count + 1))
    grep -qx 'inline=1;size=[0-9]*;width=143;height=39;preserveAspectRatio=0' "${picture%.png}.args" ||
      fail "image arguments $(cat "${picture%.png}.args")"
    [ "$(convert "$picture" -format %wx%h info:)" = 1287x702 ] ||
      fail "image of $(convert "$picture" -format %wx%h info:), not 1287 x 702"
    # The padding (7 columns on the right, 2 rows below) is transparent, the chart opaque.
    [ "$(convert "$picture" -alpha extract -crop 7x702+1280+0 +repage -format '%[fx:maxima]' info:)" = 0 ] ||
      fail "opaque padding on the right"
    [ "$(convert "$picture" -alpha extract -crop 1287x2+0+700 +repage -format '%[fx:maxima]' info:)" = 0 ] ||
      fail "opaque padding below"
    [ "$(convert "$picture" -alpha extract -crop 1280x700+0+0 +repage -format '%[fx:minima]' info:)" = 1 ] ||
      fail "a transparent pixel in the chart"
    convert "$picture" -crop 1280x700+0+0 +repage -alpha off "$tmp/chart.png"
    if [ "$(compare -metric AE "$tmp/chart.png" "$tmp/$day.x2.png" null: 2>&1)" = 0 ]; then
      found=$picture
    fi
  done
  [ -n "$found" ] || fail "no image of stretch $stretch is the chart of $day scaled by 2"
  cp "$found" "$out_dir/iterm_$day.png"
  echo "stretch $stretch: $count images, $(basename "$found") is $day"
}
check_stretch 1 2026-12-31
check_stretch 2 2027-01-01
echo "PASS"
