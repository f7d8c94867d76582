#!/usr/bin/env bash
# How quickly a cached picture opens, in a real window under Xvfb: from the click on its library card
# to the moment the coloring scene takes taps (the scene's own log line), and the same for Next back
# to the library and into the next picture. Each run starts from a fresh data folder, opens the picture
# once to cache it, goes back, then measures the second opening. Prints each run and the median.
#   bench/coloring-open-timing.sh APP CONFIG [RUNS]
set -euo pipefail
APP="${1:?the tintara binary}"
CONFIG="${2:?a deployment.json (build/release/sample_catalog/deployment.json)}"
RUNS="${3:-5}"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
cat >"$WORK/open.txt" <<'SCRIPT'
wait-for Item0
wait 1
click Item0
wait-for uiZoomImage
wait 1
click buttonBack
wait-for Item0
wait 1
screenshot click.png
click Item0
wait-for uiZoomImage
wait 1
quit
SCRIPT
stamp() { while IFS= read -r line; do echo "$(date +%s%3N) $line"; done; }
times=()
for run in $(seq "$RUNS"); do
    rm -rf "$WORK/data" "$WORK/out"
    log="$WORK/run$run.log"
    XDG_PICTURES_DIR="$WORK/pictures" SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 600x1000x24" \
        "$APP" --script "$WORK/open.txt" --out "$WORK/out" --data "$WORK/data" --config "$CONFIG" \
        --size 540x960 2>&1 | stamp >"$log" || true
    clicked=$(grep -m1 'click.png' "$log" | cut -d' ' -f1)
    ready=$(grep 'takes taps' "$log" | tail -1 | cut -d' ' -f1)
    if [ -z "$clicked" ] || [ -z "$ready" ]; then
        echo "run $run: no measurement (see $log)"
        continue
    fi
    ms=$((ready - clicked))
    times+=("$ms")
    echo "run $run: click to taps $ms ms ($(grep 'takes taps' "$log" | tail -1 | cut -d' ' -f2-))"
done
[ ${#times[@]} -gt 0 ] || exit 1
printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {print "median click to taps: " a[int((NR+1)/2)] " ms over " NR " runs"}'
