#!/usr/bin/env bash
# scripts/check-layers on a small tree of its own: passes on the clean tree and fails, naming the
# file, on each include planted against a rule.
set -uo pipefail
CHECK="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/scripts/check-layers"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

plant() { mkdir -p "$(dirname "$work/tree/$1")" && printf '%s\n' "$2" >"$work/tree/$1"; }

clean_tree() {
    rm -rf "$work/tree"
    mkdir -p "$work/tree"
    plant CMakeLists.txt 'set(TINTARA_LAYERS
    engine/core engine/audio engine/platform engine/platform/sdl engine/host
    catalog app)'
    plant engine/core/Log.h '#pragma once'
    plant engine/audio/MixerClip.h '#include <SDL_mixer.h>'
    plant engine/audio/AudioClip.h '#include "engine/core/Log.h"'
    plant engine/audio/AudioClip.cpp '#include <SDL_mixer.h>
#include "engine/audio/MixerClip.h"'
    plant engine/platform/Backend.h '#pragma once'
    plant engine/platform/sdl/SdlBackend.h '#include <SDL.h>'
    plant engine/host/AppHost.cpp '#include "engine/platform/Backend.h"
#include <engine/audio/AudioClip.h>'
    plant catalog/Record.h '#include "engine/core/Log.h"'
    plant app/main.cpp '#include <SDL.h>
#include "engine/platform/sdl/SdlBackend.h"
#include "catalog/Record.h"'
    plant tests/AnyTest.cpp '#include <SDL.h>
#include "app/Whatever.h"'
}

failures=0
clean_tree
if ! out=$("$CHECK" "$work/tree" 2>&1); then
    echo "FAIL: the clean tree is refused:"
    echo "$out"
    failures=$((failures + 1))
fi

# file, planted text, what the report must name
cases=(
    'engine/core/Up.h|#include "catalog/Record.h"|catalog is above engine/core'
    'engine/core/UpAngled.h|#include <catalog/Record.h>|catalog is above engine/core'
    'catalog/Sound.cpp|#include <SDL_mixer.h>|catalog/Sound.cpp includes SDL_mixer.h'
    'catalog/Window.cpp|#  include <SDL2/SDL.h>|catalog/Window.cpp includes SDL2/SDL.h'
    'engine/host/Desktop.cpp|#include "engine/platform/sdl/SdlBackend.h"|engine/host/Desktop.cpp includes engine/platform/sdl/SdlBackend.h'
    'app/Other.cpp|#include <SDL.h>|app/Other.cpp includes SDL.h'
    'catalog/Through.cpp|#include "engine/audio/MixerClip.h"|reaches SDL (through SDL_mixer.h)'
    'catalog/Deeper.h|#include "engine/audio/MixerClip.h"|catalog/Deeper.h includes engine/audio/MixerClip.h'
)
for c in "${cases[@]}"; do
    IFS='|' read -r file text expected <<<"$c"
    clean_tree
    plant "$file" "$text"
    if out=$("$CHECK" "$work/tree" 2>&1); then
        echo "FAIL: $file with '$text' passed"
        failures=$((failures + 1))
    elif ! grep -qF -- "$expected" <<<"$out"; then
        echo "FAIL: $file with '$text': the report does not say '$expected':"
        echo "$out"
        failures=$((failures + 1))
    fi
done

# An app header that reaches SDL through another of ours is caught where it is included.
clean_tree
plant app/Screen.h '#include "engine/audio/MixerClip.h"'
plant app/Screen.cpp '#include "app/Screen.h"'
out=$("$CHECK" "$work/tree" 2>&1) && { echo "FAIL: a header chain to SDL passed"; failures=$((failures + 1)); }
grep -qF "app/Screen.cpp includes app/Screen.h, which reaches SDL" <<<"$out" ||
    { echo "FAIL: the chain is not reported:"; echo "$out"; failures=$((failures + 1)); }

if [ $failures -ne 0 ]; then
    echo "$failures case(s) failed"
    exit 1
fi
echo "check-layers: every planted include was caught, the clean tree passed"
