#!/usr/bin/env python3
"""Opens every imported clip-art picture in the app, headless, and taps its three largest areas.

For each picture of the built sample catalog that came from clip art, a one-picture catalog is made
beside the build, the app opens the picture, a color is chosen and each of the three largest areas
is tapped once. The screenshot must then show color deep inside each tapped area and white deep
inside the areas just across its lines: a fill that leaks through a gap shows as color there.

    python3 tools/content/tap-imported.py [build/release]      # after the sample_catalog target

Prints one line per picture and a total; exits 1 when a fill did not land or leaked.
"""
import json
import os
import shutil
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
BUILD = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "release"))
TOOL = os.path.join(BUILD, "tools", "content", "tintara-content")
APP = os.path.join(BUILD, "app", "tintara")
CATALOG = os.path.join(BUILD, "sample_catalog")
WORK = os.path.join(BUILD, "tap-imported")
WIDTH, HEIGHT = 540, 960
COLORS = ["BaseColor2", "BaseColor5", "BaseColor8"]


def run(args, **kw):
    return subprocess.run(args, check=True, capture_output=True, text=True, **kw).stdout


def pixels(png):
    raw = subprocess.run(["convert", png, "-depth", "8", "rgb:-"], check=True, capture_output=True).stdout
    return lambda x, y: raw[(y * WIDTH + x) * 3:(y * WIDTH + x) * 3 + 3]


def colored(rgb):
    # A fill color, not white paper and not a gray or black line pixel.
    return max(rgb) - min(rgb) > 60


def picture_rect(tree):
    def walk(node):
        if node.get("name") == "uiZoomImage":
            return node.get("rect")
        for child in node.get("children", []):
            found = walk(child)
            if found:
                return found
        return None
    for root in tree["roots"]:
        found = walk(root)
        if found:
            return found
    raise RuntimeError("no uiZoomImage in the dump")


def one_picture_catalog(pid, folder):
    src = os.path.join(folder, "src")
    os.makedirs(src, exist_ok=True)
    shutil.copy(os.path.join(CATALOG, "pictures", str(pid), "line.png"), os.path.join(src, "picture.png"))
    manifest = {
        "pictures": [{"id": pid, "drawing": "picture.png"}],
        "categories": [{"id": 1, "title": "Check", "pictures": [pid]}],
        "daily": {"firstId": 990000, "generators": ["tiling-hex"], "pastDays": 0, "aheadDays": 0},
        "pages": [{"picture": pid, "title": "Check", "subTitle": "", "action": "PLAY", "fromDays": -1, "toDays": 1}],
    }
    with open(os.path.join(src, "manifest.json"), "w") as f:
        json.dump(manifest, f)
    out = os.path.join(folder, "catalog")
    run([TOOL, "catalog", "--manifest", os.path.join(src, "manifest.json"), "--out", out,
         "--base-url", "file://" + out, "--jobs", "2"])
    return os.path.join(out, "deployment.json")


def play(config, folder, lines):
    script = os.path.join(folder, "script.txt")
    with open(script, "w") as f:
        f.write("\n".join(lines) + "\n")
    shots = os.path.join(folder, "shots")
    shutil.rmtree(shots, ignore_errors=True)
    data = os.path.join(folder, "data")
    shutil.rmtree(data, ignore_errors=True)
    run([APP, "--headless", "--script", script, "--out", shots, "--data", data, "--config", config,
         "--size", f"{WIDTH}x{HEIGHT}"], timeout=120, env=dict(os.environ, XDG_PICTURES_DIR=os.path.join(folder, "pics")))
    return shots


OPEN = ["wait-for Item0", "wait 0.5", "click Item0", "wait-for uiZoomImage", "wait 1"]


def main():
    with open(os.path.join(ROOT, "content", "clipart.json")) as f:
        listed = [p["id"] for p in json.load(f)["pictures"]]
    ids = [i for i in listed if os.path.isfile(os.path.join(CATALOG, "pictures", str(i), "line.png"))]
    if not ids:
        print("no imported pictures in", CATALOG)
        return 1
    os.makedirs(WORK, exist_ok=True)
    rect = None
    failures = 0
    for pid in ids:
        folder = os.path.join(WORK, str(pid))
        config = one_picture_catalog(pid, folder)
        if rect is None:  # the layout is the same for every picture of one size
            shots = play(config, folder, OPEN + ["dump tree.json"])
            with open(os.path.join(shots, "tree.json")) as f:
                rect = picture_rect(json.load(f))
        probe = json.loads(run([TOOL, "areas", os.path.join(folder, "src", "picture.png"), "--count", "3"]))
        size = probe["size"]

        def screen(x, y):
            return (int(rect[0] + (x + 0.5) / size * rect[2]), int(rect[1] + (y + 0.5) / size * rect[3]))

        lines = list(OPEN)
        for color, area in zip(COLORS, probe["areas"]):
            sx, sy = screen(area["x"], area["y"])
            lines += [f"click {color}", "frames 2", f"tap {sx} {sy}", "wait 0.4"]
        lines += ["wait 0.6", "screenshot tapped.png"]
        shots = play(config, folder, lines)
        at = pixels(os.path.join(shots, "tapped.png"))
        tapped = {a["area"] for a in probe["areas"]}
        problems = []
        for area in probe["areas"]:
            if not colored(at(*screen(area["x"], area["y"]))):
                problems.append(f"area {area['area']} not filled")
            for n in area["neighbours"]:
                if n["area"] not in tapped and colored(at(*screen(n["x"], n["y"]))):
                    problems.append(f"fill of area {area['area']} leaked into area {n['area']}")
        shares = ", ".join(f"{a['share'] * 100:.0f}%" for a in probe["areas"])
        print(f"{pid}: {'ok' if not problems else 'FAIL: ' + '; '.join(problems)} (largest areas {shares})", flush=True)
        failures += bool(problems)
    print(f"{len(ids)} imported pictures tapped, {failures} with a problem; screenshots in {WORK}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
