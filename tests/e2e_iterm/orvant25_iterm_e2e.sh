#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# orvant25 --terminal=iterm on a pseudo-terminal of 143 x 36 cells of 9 x 20 pixels (no
# real iTerm2 runs here): after the title the chart comes as inline images twice its
# size (the largest that fits, 35 rows high), padded with transparent pixels to 143 whole
# columns and sized in cells with the aspect ratio free, for each new page; a colour change sends only
# the parts that change, at their cells, and the blink goes once as animated GIFs over its
# parts (each frame taken as a part here); the picture with the parts drawn over it up to one
# of them is exactly --png's picture of the day scaled by 2, and after Down the next
# day's; Esc ends with exit code 0. ImageMagick decodes the pictures. The last ones stay
# in OUT_DIR.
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
# The driver goes on from stretch 1 once the picture so far (the last whole image with the
# blink's parts drawn over it at their cells) is today's chart, from 2 once it is the next
# day's.
cat >"$tmp/is_chart.sh" <<CHECK
#!/usr/bin/env bash
case \$1 in 1) day=2026-12-31 ;; *) day=2027-01-01 ;; esac
so_far="$tmp/so_far_\$1.png"
if grep -q 'width=143;height=35;' "\${2%.png}.args"; then
  convert "\$2" -crop 1280x700+0+0 +repage -alpha off "\$so_far" || exit 1
else
  [ -e "\$so_far" ] || exit 1
  read -r column row <"\${2%.png}.at"
  convert "\$so_far" "\$2" -geometry "+\$((column * 9))+\$((row * 20))" -composite \
    -crop 1280x700+0+0 +repage -alpha off "\$so_far" || exit 1
fi
[ "\$(compare -metric AE "\$so_far" "$tmp/\$day.x2.png" null: 2>&1)" = 0 ]
CHECK
chmod +x "$tmp/is_chart.sh"
exit_code=$(cd "$tmp/run" && env -u DISPLAY -u WAYLAND_DISPLAY TERM=xterm-256color \
  python3 "$here/iterm_pty.py" "$tmp/images" "$tmp/is_chart.sh" "$program" --terminal=iterm --quiet \
  --date 2026-12-31) || fail "the pseudo-terminal's driver failed"
[ "$exit_code" = 0 ] || fail "exit code $exit_code, not 0"

# STRETCH DAY: one image of that stretch, with the blink's parts drawn over it at their
# cells up to some point, is --png's picture of DAY scaled by 2.
check_stretch() {
  local stretch=$1 day=$2 picture found="" count=0 whole=0 column row
  for picture in "$tmp/images/${stretch}"_*.png; do
    [ -e "$picture" ] || fail "no iTerm2 image in stretch $stretch"
    count=$((count + 1))
    if grep -qx 'inline=1;size=[0-9]*;width=143;height=35;preserveAspectRatio=0' "${picture%.png}.args"; then
      whole=$((whole + 1))
      [ "$(convert "$picture" -format %wx%h info:)" = 1287x700 ] ||
        fail "image of $(convert "$picture" -format %wx%h info:), not 1287 x 700"
      # The padding (7 columns on the right; the picture fills its rows) is transparent, the
      # chart opaque.
      [ "$(convert "$picture" -alpha extract -crop 7x700+1280+0 +repage -format '%[fx:maxima]' info:)" = 0 ] ||
        fail "opaque padding on the right"
      [ "$(convert "$picture" -alpha extract -crop 1280x700+0+0 +repage -format '%[fx:minima]' info:)" = 1 ] ||
        fail "a transparent pixel in the chart"
      convert "$picture" -crop 1280x700+0+0 +repage -alpha off "$tmp/chart.png"
    else
      # A part of the blink: whole cells, drawn over the picture at its cell.
      grep -qx 'inline=1;size=[0-9]*;width=[0-9]*;height=[0-9]*;preserveAspectRatio=0' "${picture%.png}.args" ||
        fail "image arguments $(cat "${picture%.png}.args")"
      # (over the picture of the stretch before when it comes before this one's)
      [ -e "$tmp/chart.png" ] || fail "a part of the blink before any whole picture"
      read -r column row <"${picture%.png}.at"
      convert "$tmp/chart.png" "$picture" -geometry "+$((column * 9))+$((row * 20))" -composite \
        -crop 1280x700+0+0 +repage -alpha off "$tmp/chart.png"
    fi
    if [ -z "$found" ] && [ "$(compare -metric AE "$tmp/chart.png" "$tmp/$day.x2.png" null: 2>&1)" = 0 ]; then
      found=$picture
      cp "$tmp/chart.png" "$out_dir/iterm_$day.png"
    fi
  done
  [ -n "$found" ] || fail "no image of stretch $stretch is the chart of $day scaled by 2"
  echo "stretch $stretch: $count images ($whole whole), the picture after $(basename "$found") is $day"
}
check_stretch 1 2026-12-31
check_stretch 2 2027-01-01
# The blink came as animated GIFs over its parts, which the terminal plays: a frame for each
# of its six steps of 150 ms, looping for ever.
gifs=$(compgen -G "$tmp/images/[12]_*.gif" | wc -l)
[ "$gifs" -gt 0 ] || fail "no animated blink"
for gif in $(compgen -G "$tmp/images/[12]_*.gif"); do
  [ "$(identify -format '%T ' "$gif")" = "15 15 15 15 15 15 " ] ||
    fail "$(basename "$gif"): frame delays $(identify -format '%T ' "$gif")"
  identify -verbose "$gif" | grep -q 'Iterations: 0' || fail "$(basename "$gif") does not loop"
done
echo "$gifs animated parts"
echo "PASS"
