#!/usr/bin/env bash
# The size of the browser build's site, the files a first visit loads (HTML, CSS, JavaScript and
# WebAssembly), before compression and with gzip -9, against a budget of 300 KB.
# Usage: bench/web/size.sh [SITE_FOLDER]    build-web/site by default; scripts/web.sh builds it.
set -euo pipefail
cd "$(dirname "$0")/../.."
site=${1:-build-web/site}
budget=$((300 * 1024))
total=0
packed=0
for file in "$site"/index.html "$site"/page.css "$site"/page.js "$site"/offline.js \
    "$site"/morvane.js "$site"/morvane.wasm; do
    bytes=$(stat -c %s "$file")
    gzipped=$(gzip -9c "$file" | wc -c)
    printf '%-14s %8d bytes   gzip -9 %7d bytes\n' "$(basename "$file")" "$bytes" "$gzipped"
    total=$((total + bytes))
    packed=$((packed + gzipped))
done
verdict=$([[ $total -le $budget ]] && echo met || echo "NOT MET")
printf '%-14s %8d bytes   gzip -9 %7d bytes   target <= %d bytes   %s\n' site "$total" \
    "$packed" "$budget" "$verdict"
