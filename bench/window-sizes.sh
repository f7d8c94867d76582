#!/usr/bin/env bash
# How the app takes changes of window size and a very large window on the software renderer,
# with the automation's frame statistics (`stats`):
#   - a resize storm: 100 sizes drawn from a seeded generator, one every few frames, first with a
#     picture open (drawn on between the resizes), then in the library while its list scrolls. Prints
#     the largest and the median frame of each storm, and the resident memory before it and after
#     (back at the first size, the frames settled). Goals: no frame over 50 ms, memory after within
#     10 % of before. The library's "before" follows the same scrolling played once without the
#     resizes, so it counts what the resizes leave, not the thumbnails a first scroll decodes and
#     the list keeps (LIBRARY_WARM=0 leaves that pass out).
#   - a 3840 x 2160 window with the picture zoomed in and dragged about, so every frame draws: the
#     median and 99th-percentile frame. Goal: median at most 8 ms.
# The resident memory is read from /proc by this script while the app waits for it (`wait-file`).
# WINDOW=1 plays the same in a real window (SDL's software renderer) on a private Xvfb display. Both
# keep their renderer, with its textures and composed images, through a resize (headless, the frame
# surface takes the new size's pixels in place); the window's frames also pay for the X server.
# ZOOMED=1 plays only the large window.
#   [WINDOW=1] [ZOOMED=1] bench/window-sizes.sh APP CONFIG [SEED]
set -euo pipefail
APP="${1:?the tintara binary}"
CONFIG="${2:?a deployment.json (build/release/sample_catalog/deployment.json)}"
SEED="${3:-20}"
WORK="$(mktemp -d)"
XVFB=""
trap '[ -z "$XVFB" ] || kill "$XVFB"; rm -rf "$WORK"' EXIT
MODE=(--headless)
if [ "${WINDOW:-0}" = 1 ]; then
    Xvfb -displayfd 3 -screen 0 3900x2200x24 -nolisten tcp 3>"$WORK/display" 2>/dev/null &
    XVFB=$!
    while [ ! -s "$WORK/display" ]; do sleep 0.1; done
    export DISPLAY=":$(cat "$WORK/display")" SDL_AUDIODRIVER=dummy
    MODE=(--software-render)
fi

# 100 "resize W H" steps, each followed by a few frames (and what else runs between them).
storm() {
    local between="$1"
    awk -v seed="$SEED" -v between="$between" 'BEGIN {
        srand(seed)
        for (i = 0; i < 100; i++) {
            w = 360 + int(rand() * (3840 - 360)); h = 360 + int(rand() * (2160 - 360))
            printf "resize %d %d\n%s\nframes %d\n", w, h, between, 2 + int(rand() * 4)
        }
    }'
}

cat >"$WORK/storm.txt" <<SCRIPT
wait-for Item0
wait 1
click Item0
wait-for uiZoomImage
wait 1.5
stats-reset
frames 2
stats picture-before.json
wait-file rss-picture-before
stats-reset
$(storm "drag 150 250 230 330 3")
resize 1366 768
frames 30
stats picture-storm.json
wait 2
stats picture-after.json
wait-file rss-picture-after
click buttonBack
wait-for Item0
wait 1.5
$([ "${LIBRARY_WARM:-1}" = 0 ] || { storm "wheel 150 300 -4" | grep -v '^resize'; printf 'wheel 300 400 400\nwait 2\n'; })
stats library-before.json
wait-file rss-library-before
stats-reset
$(storm "wheel 150 300 -4")
resize 1366 768
frames 30
stats library-storm.json
wheel 300 400 400
wait 2
stats library-after.json
wait-file rss-library-after
quit
SCRIPT

cat >"$WORK/zoomed.txt" <<'SCRIPT'
wait-for Item0
wait 1
click Item0
wait-for uiZoomImage
wait 1.5
wheel 1700 1100 6
wait 1
stats-reset
drag 1200 700 2200 1500 30
drag 2200 1500 1200 700 30
drag 1000 1400 2400 600 30
drag 2400 600 1000 1400 30
drag 1200 700 2200 1500 30
drag 2200 1500 1200 700 30
stats zoomed.json
quit
SCRIPT

field() { sed -n "s/.*\"$2\": \([0-9.]*\).*/\1/p" "$1"; }
rss_of() { awk '/^VmRSS/ {print $2}' "/proc/$1/status"; }

# The storm: the app runs in the background; at each marker this script reads its memory and lets
# it go on.
mkdir -p "$WORK/out"
if [ "${ZOOMED:-0}" != 1 ]; then
    XDG_PICTURES_DIR="$WORK/pictures" "$APP" "${MODE[@]}" --script "$WORK/storm.txt" --out "$WORK/out" \
        --data "$WORK/data" --config "$CONFIG" --size 1366x768 >"$WORK/storm.log" 2>&1 &
    pid=$!
    declare -A rss
    for mark in picture-before picture-after library-before library-after; do
        while [ ! -f "$WORK/out/$mark.json" ]; do
            kill -0 "$pid" 2>/dev/null || { echo "the storm script ended early:"; tail -5 "$WORK/storm.log"; exit 1; }
            sleep 0.05
        done
        rss[$mark]=$(rss_of "$pid")
        touch "$WORK/out/rss-$mark"
    done
    wait "$pid" || { echo "the storm script failed:"; tail -5 "$WORK/storm.log"; exit 1; }
    for part in picture library; do
        before=${rss[$part-before]} after=${rss[$part-after]}
        echo "resize storm, $part: $(field "$WORK/out/$part-storm.json" frames) frames," \
            "largest $(field "$WORK/out/$part-storm.json" max_ms) ms, median $(field "$WORK/out/$part-storm.json" median_ms) ms," \
            "p99 $(field "$WORK/out/$part-storm.json" p99_ms) ms;" \
            "memory $((before / 1024)) MiB before, $((after / 1024)) MiB after ($(awk -v a="$after" -v b="$before" 'BEGIN {printf "%+.1f", (a - b) * 100 / b}') %)," \
            "peak $(($(field "$WORK/out/$part-storm.json" peak_rss_kb) / 1024)) MiB"
    done
fi

rm -rf "$WORK/data"
XDG_PICTURES_DIR="$WORK/pictures" "$APP" "${MODE[@]}" --script "$WORK/zoomed.txt" --out "$WORK/out" \
    --data "$WORK/data" --config "$CONFIG" --size 3840x2160 >"$WORK/zoomed.log" 2>&1 ||
    { echo "the zoomed script failed:"; tail -5 "$WORK/zoomed.log"; exit 1; }
echo "3840 x 2160, picture zoomed and dragged: $(field "$WORK/out/zoomed.json" frames) frames," \
    "median $(field "$WORK/out/zoomed.json" median_ms) ms, p99 $(field "$WORK/out/zoomed.json" p99_ms) ms," \
    "largest $(field "$WORK/out/zoomed.json" max_ms) ms"
