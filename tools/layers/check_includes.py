#!/usr/bin/env python3
"""Holds the include graph of src/ to the layers of docs/architecture.md.

Every #include "folder/..." of every source under src/ is an edge from the including file's
layer to the included one's. An edge the table below does not allow fails the check, named
with the file, the line and the edge. The runtime also includes no SDL2, EGL or GL header.

    check_includes.py SRC_DIR          check, exit 1 on a forbidden edge
    check_includes.py SRC_DIR --edges  print the edges found, with their counts
"""

import re
import sys
from collections import Counter
from pathlib import Path

# The runtime and the layers around it.
RUNTIME = "platform"
BACKENDS = "backends"
APP = "app"
DEMO = "demo"
SUBSYSTEMS = {"localisation", "shell", "sheet", "emulators", "viewing", "capture", "analytics"}

# Which subsystem may include which other one, and why. Everything else between subsystems
# is forbidden; every subsystem includes the runtime and itself.
SUBSYSTEM_EDGES = {
    "localisation": {},
    "shell": {
        "localisation": "the link button reads its address through the localisation service",
    },
    "sheet": {
        "shell": "the sheet builder sets the application controller's logo and gallery",
        "localisation": "the sheet's texts are bound through the localisation service",
        "viewing": "emptying the sheet and the variants read the model's view mode",
        "emulators": "the finish variants light the touchable buttons' lamps",
    },
    "viewing": {
        "shell": "view mode switching shows the controller's AR focus button; the product "
        "identifier names the image target",
    },
    "emulators": {
        "shell": "OZU shows its snapshot logo through the application controller",
        "localisation": "voice clips and the keypad panels follow the current language",
    },
    "analytics": {
        "shell": "the information-tab event names the shown product by its identifier",
    },
    "capture": {
        "viewing": "the turntable photographs switch the models' view mode off",
    },
}

# Headers of the machine's window, audio and GL: only a backend includes them.
MACHINE_HEADERS = re.compile(r"^(SDL2?/|SDL\.h|EGL/|GLES\d*/|GL/|KHR/)")

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SOURCES = (".h", ".hpp", ".cpp", ".cc", ".inl")


def layer_of(parts) -> str:
    """The layer of a path under src/: its first folder, or backends/NAME for a backend."""
    if parts[0] == BACKENDS and len(parts) > 2:
        return BACKENDS + "/" + parts[1]
    return parts[0]


def why_forbidden(source: str, target: str):
    """None when source may include target, else the rule the edge breaks."""
    if source == target:
        return None
    if target == RUNTIME:
        return None
    if source == RUNTIME:
        return "the runtime includes only itself"
    if source.startswith(BACKENDS):
        # The desktop starts from the headless services and replaces the ones it provides;
        # the parts both use (the screen size, the camera device, the frame hooks) are the
        # headless backend's.
        if source == BACKENDS + "/desktop" and target == BACKENDS + "/headless":
            return None
        return "a backend includes only the runtime, its own folder and, for the desktop, the headless one"
    if source == DEMO:
        return None if target == APP else "the demo includes only the runtime and the app"
    if source == APP:
        return "the app does not include the demo" if target == DEMO else None
    if source in SUBSYSTEMS:
        if target in (APP, DEMO) or target.startswith(BACKENDS):
            return "a subsystem includes no " + target + "/"
        if target in SUBSYSTEM_EDGES.get(source, {}):
            return None
        return "this subsystem does not build on " + target
    return "src/" + source + "/ is not a known layer"


def includes(src: Path):
    """(file, line number, quoted?, included path) for every include under src."""
    for path in sorted(src.rglob("*")):
        if path.suffix not in SOURCES or not path.is_file():
            continue
        with path.open(encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                m = INCLUDE.match(line)
                if m:
                    yield path, number, m.group(1) == '"', m.group(2)


def main(argv):
    if len(argv) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    src = Path(argv[1]).resolve()
    show_edges = "--edges" in argv[2:]
    layers = {p.name for p in src.iterdir() if p.is_dir()}
    edges = Counter()
    problems = []
    for path, number, quoted, included in includes(src):
        relative = path.relative_to(src)
        source = layer_of(relative.parts)
        where = f"src/{relative}:{number}"
        if not quoted:
            if not source.startswith(BACKENDS) and MACHINE_HEADERS.match(included):
                problems.append(f"{where}: includes <{included}>: only a backend includes the "
                                f"machine's window, audio and GL headers")
            continue
        first = included.split("/", 1)[0]
        if "/" not in included or first not in layers:
            problems.append(f'{where}: includes "{included}": an include names its layer '
                            f"folder first (platform/..., shell/...)")
            continue
        target = layer_of(included.split("/"))
        edges[(source, target)] += 1
        reason = why_forbidden(source, target)
        if reason:
            problems.append(f"{where}: {source} -> {target} ({included}): {reason}")
    if show_edges:
        for (a, b), n in sorted(edges.items()):
            if a != b:
                print(f"{a} -> {b}: {n}")
    for p in problems:
        print(p, file=sys.stderr)
    if problems:
        print(f"{len(problems)} forbidden include(s); the allowed edges are in {argv[0]}",
              file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
