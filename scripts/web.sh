#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Builds the chart page: the chart program in WebAssembly (Debian's emscripten) with the
# page's files, into build-web/site/ (or $ORVANTA_WEB_BUILD/site/), a folder of static
# files that any web server can serve.
#   scripts/web.sh                  builds and ends
#   scripts/web.sh --serve [PORT]   builds, then serves the folder on localhost (python3's
#                                   http.server, port 8025 unless given) until Ctrl-C
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
out=${ORVANTA_WEB_BUILD:-$top/build-web}
serve=0
port=8025
case "${1:-}" in
  "") ;;
  --serve)
    serve=1
    port=${2:-$port}
    [[ "$port" =~ ^[0-9]+$ ]] || {
      echo "web.sh: the port must be a number: $port" >&2
      exit 2
    }
    ;;
  *)
    echo "usage: scripts/web.sh [--serve [PORT]]" >&2
    exit 2
    ;;
esac

command -v emcmake >/dev/null || {
  echo "web.sh: emscripten is not installed (scripts/deps.sh installs it)" >&2
  exit 1
}
# Debian's emscripten finds its node modules (acorn and others) only through NODE_PATH.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
jobs=${ORVANTA_JOBS:-$(nproc)}

# The fonts are converted at build time by a host program, which the cross build cannot run
# from its own output.
mkdir -p "$out/host"
tool="$out/host/orv_hershey_to_cpp"
if [[ ! -x "$tool" || "$top/tools/hershey_to_cpp.cpp" -nt "$tool" ||
  "$top/platform/graphics/pc_letters.h" -nt "$tool" ]]; then
  "${CXX:-c++}" -O2 -std=c++20 -I "$top" "$top/tools/hershey_to_cpp.cpp" -lz -o "$tool"
fi

# The page's icons come from the package's own icon, drawn by its host tool.
icon_tool="$out/host/orv_icon_maker"
if [[ ! -x "$icon_tool" || "$top/tools/icon_maker.cpp" -nt "$icon_tool" ]]; then
  "${CXX:-c++}" -O2 -std=c++20 "$top/tools/icon_maker.cpp" -lpng -o "$icon_tool"
fi

emcmake cmake -S "$top/web" -B "$out/wasm" -DORVANTA_WERROR=ON -DORVANTA_FONT_TOOL="$tool" \
  >"$out/configure.log" 2>&1 || {
  cat "$out/configure.log" >&2
  exit 1
}
cmake --build "$out/wasm" -j "$jobs"

site="$out/site"
rm -rf "$site"
mkdir -p "$site/docs"
cp "$out/wasm/orvanta-chart.wasm" "$site/"
cp "$top/web/style.css" "$top/web/manifest.webmanifest" "$site/"
# The chart page carries its style sheet and scripts itself: on a slow or busy device every
# request before the first frame delays it (and a pending style sheet holds the scripts back).
# The documents' pages link the style sheet.
inline() { # TAG FILE: the file's text inside <TAG>, which it must not end early
  if grep -qi "</$1" "$2"; then
    echo "web.sh: $2 holds </$1, which would end the page's <$1> early" >&2
    exit 1
  fi
  printf '<%s>\n' "$1"
  cat "$2"
  printf '</%s>\n' "$1"
}
inlined=0
while IFS= read -r line; do
  case "$line" in
    '<link rel="stylesheet" href="style.css">') inline style "$top/web/style.css" ;;
    '<script src="page.js"></script>') inline script "$top/web/page.js" ;;
    '<script src="orvanta-chart.js"></script>') inline script "$out/wasm/orvanta-chart.js" ;;
    *)
      printf '%s\n' "$line"
      continue
      ;;
  esac
  inlined=$((inlined + 1))
done <"$top/web/index.html" >"$site/index.html"
((inlined == 3)) || {
  echo "web.sh: web/index.html does not link style.css, page.js and orvanta-chart.js as expected" >&2
  exit 1
}
"$icon_tool" --web "$site"
documents=(README.TXT HISTORY.DOC VENDOR.DOC FONTS.TXT)
{
  printf '<!DOCTYPE html>\n<html lang="en"><head><meta charset="utf-8">'
  printf '<title>Orvanta: the documents</title><link rel="stylesheet" href="../style.css">'
  printf '</head><body><main><h1>The documents</h1><ul>\n'
  for doc in "${documents[@]}"; do
    # Each document as a page of its own, so that any server shows it rather than
    # offering a .DOC for download.
    {
      printf '<!DOCTYPE html>\n<html lang="en"><head><meta charset="utf-8">'
      printf '<title>%s</title><link rel="stylesheet" href="../style.css"></head>' "$doc"
      printf '<body><main><pre>\n'
      sed -e 's/\r$//' -e 's/&/\&amp;/g' -e 's/</\&lt;/g' -e 's/>/\&gt;/g' "$top/docs/$doc"
      printf '</pre></main></body></html>\n'
    } >"$site/docs/$doc.html"
    printf '<li><a href="%s.html">%s</a></li>\n' "$doc" "$doc"
  done
  printf '</ul><p><a href="../index.html">Back to the chart</a></p></main></body></html>\n'
} >"$site/docs/index.html"

# The service worker keeps every file of the site; its cache is named after their contents,
# so a new build replaces what an earlier one left.
mapfile -t files < <(cd "$site" && find . -type f ! -name sw.js | sort)
version=$(cd "$site" && sha256sum "${files[@]}" | sha256sum | cut -c1-16)
list="'./'"
for f in "${files[@]}"; do list+=", '${f#./}'"; done
sed -e "s|@SITE_VERSION@|$version|" -e "s|@SITE_FILES@|$list|" "$top/web/sw.js" >"$site/sw.js"

echo "The chart page is in $site"
if ((serve)); then
  echo "Serving it at http://localhost:$port/ (Ctrl-C ends)"
  cd "$site"
  exec python3 -m http.server --bind 127.0.0.1 "$port"
fi
