# SPDX-License-Identifier: GPL-2.0-or-later
# shellcheck shell=bash
# The chart picture in a terminal's screenshot, for the end-to-end tests of the terminal
# pictures. Source this file, then:
#
#   picture_box FILE          prints "X Y WIDTH HEIGHT" of the box around the chart's blue
#                             (0,0,170, which reaches every edge of the page), or nothing.
#   picture_whole "X Y WIDTH HEIGHT" WIN_W WIN_H
#                             succeeds when that box has the page's shape (640 x 350, give
#                             or take the few pixels a box is off by) and lies inside a
#                             window of WIN_W x WIN_H.
#   wait_until SECONDS CMD... runs CMD every tenth of a second until it succeeds (0) or
#                             SECONDS pass (1).

picture_box() {
  # The blue white and all else black, framed in black so that trimming finds the box.
  convert "$1" -fuzz 2% -fill black +opaque 'rgb(0,0,170)' -fill white -opaque 'rgb(0,0,170)' \
    -bordercolor black -border 1 -format '%@' info: 2>/dev/null |
    awk -F'[x+]' 'NF == 4 && $1 > 1 { print $3 - 1, $4 - 1, $1, $2 }'
}

picture_whole() {
  local x y w h
  read -r x y w h <<<"$1"
  [ -n "$h" ] || return 1
  local shape=$((w * 350 - h * 640))
  [ "${shape#-}" -le 2560 ] && [ $((x + w)) -le "$2" ] && [ $((y + h)) -le "$3" ]
}

wait_until() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}
