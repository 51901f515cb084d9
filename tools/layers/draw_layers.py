#!/usr/bin/env python3
"""Draws the picture of the layers in docs/ from the CMake target graph.

    draw_layers.py DOCS_DIR            writes DOCS_DIR/layers.dot and DOCS_DIR/layers.svg
    draw_layers.py DOCS_DIR --check    fails when DOCS_DIR/layers.dot is not what the
                                       targets give today (the picture is out of date)
    draw_layers.py --check-links       fails when a target of the runtime or of a subsystem
                                       links SDL2, EGL or GL, directly or through another

It configures the project in a temporary folder with `cmake --graphviz` (tests, benchmarks
and tools left out), keeps the catalogue's own targets and the libraries they link, groups
them by layer and lets Graphviz's dot draw them.
"""

import re
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]

# The layers, top to bottom, each with the test that puts a target in it.
LAYERS = [
    ("app", "the app: the catalogue's executable and its session host",
     lambda t: t in ("catalogue", "catalogue_core")),
    ("demo", "the demo: the hello scene's sample components",
     lambda t: t in ("catalogue_demo", "velmora_demo")),
    ("subsystems", "the catalogue's subsystems", lambda t: t.startswith("portiqa_")),
    ("backends", "the backends", lambda t: t in ("velmora_desktop", "velmora_headless")),
    ("runtime", "the runtime (src/platform)",
     lambda t: t.startswith("velmora_")),
]
# Targets of the project that are not part of the product.
LEFT_OUT = {"velmora_warnings", "velmora_keep_libraries_loaded", "velmora_test_support",
            "portiqa_model_maker"}

NODE = re.compile(r'^\s*"(node\d+)" \[ label = "([^"]+)", shape = (\w+) \];')
EDGE = re.compile(r'^\s*"(node\d+)" -> "(node\d+)"(?: \[ style = (\w+) \])?')


def target_graph(build: Path):
    """(names of the nodes, their shapes, the edges) of cmake's graph of the targets."""
    dot = build / "graph" / "targets.dot"
    subprocess.run(["cmake", "-S", str(ROOT), "-B", str(build), "-G", "Ninja",
                    "-DVELMORA_BUILD_TESTS=OFF", "-DVELMORA_BUILD_BENCH=OFF",
                    f"--graphviz={dot}"], check=True, stdout=subprocess.DEVNULL)
    names, shapes, edges = {}, {}, set()
    for line in dot.read_text().splitlines():
        if line.lstrip().startswith("legendNode") or "legendNode" in line:
            continue
        if m := NODE.match(line):
            names[m.group(1)] = m.group(2)
            shapes[m.group(2)] = m.group(3)
        elif m := EDGE.match(line):
            edges.add((m.group(1), m.group(2)))
    return shapes, {(names[a], names[b]) for a, b in edges if a in names and b in names}


def layer_of(target: str):
    if target in LEFT_OUT:
        return None
    for name, _, member in LAYERS:
        if member(target):
            return name
    return None


def layered_dot(shapes, edges) -> str:
    ours = {t for t in shapes if layer_of(t)}
    libraries = sorted({b for a, b in edges if a in ours and b not in ours and b not in LEFT_OUT})
    out = ["// Drawn by tools/layers/draw_layers.py from the CMake target graph; do not edit.",
           "digraph layers {",
           '  graph [rankdir=TB, fontname="DejaVu Sans", fontsize=13, nodesep=0.25, '
           'ranksep=0.6, newrank=true];',
           '  node [fontname="DejaVu Sans", fontsize=11, shape=box, style="rounded,filled", '
           'fillcolor=white];',
           '  edge [color="#555555", arrowsize=0.6];']
    colours = {"app": "#e8f0fe", "demo": "#f3e8fd", "subsystems": "#e6f4ea",
               "backends": "#fef7e0", "runtime": "#fce8e6"}
    # The runtime's concept libraries call one another and velmora_platform links them all:
    # they are drawn as one box, with the outside libraries they link.
    concepts = sorted(t for t in ours if layer_of(t) == "runtime" and t != "velmora_platform")
    box = "runtime libraries"
    shown = lambda t: box if t in concepts else t  # noqa: E731
    for name, label, _ in LAYERS:
        members = sorted(t for t in ours if layer_of(t) == name and t not in concepts)
        if not members:
            continue
        out.append(f"  subgraph cluster_{name} {{")
        out.append(f'    label="{label}"; style=filled; color="#999999"; '
                   f'fillcolor="{colours[name]}";')
        for t in members:
            shape = ", shape=ellipse" if shapes[t] == "egg" else ""
            out.append(f'    "{t}" [tooltip="{t}"{shape}];')
        if name == "runtime" and concepts:
            names = [c.removeprefix("velmora_") for c in concepts]
            rows = ["  ".join(names[i:i + 5]) for i in range(0, len(names), 5)]
            text = "\\n".join(["velmora_CONCEPT, linking one another:"] + rows)
            out.append(f'    "{box}" [label="{text}", fontsize=10];')
        out.append("  }")
    out.append("  subgraph cluster_libraries {")
    out.append('    label="Debian libraries"; style=dashed; color="#999999";')
    for lib in libraries:
        out.append(f'    "{lib}" [shape=note, fontsize=10];')
    out.append("  }")
    drawn = set()
    for a, b in sorted(edges):
        if a not in ours or (b not in ours and b not in libraries):
            continue
        edge = (shown(a), shown(b))
        if edge[0] == edge[1] or edge in drawn:
            continue
        drawn.add(edge)
        out.append(f'  "{edge[0]}" -> "{edge[1]}";')
    out.append("}")
    return "\n".join(out) + "\n"


MACHINE_LIBRARIES = re.compile(r"SDL2|EGL|GLES|OpenGL|\bGL\b")


def machine_links(shapes, edges):
    """'target -> ... -> library' for each runtime or subsystem target that reaches one of
    the machine's window, audio and GL libraries through its links."""
    links = {}
    for a, b in edges:
        links.setdefault(a, []).append(b)
    found = []
    for start in sorted(t for t in shapes if layer_of(t) in ("runtime", "subsystems")):
        paths, seen = [[start]], {start}
        while paths:
            path = paths.pop()
            for b in sorted(links.get(path[-1], [])):
                if MACHINE_LIBRARIES.search(b):
                    found.append(" -> ".join(path + [b]))
                elif b not in seen:
                    seen.add(b)
                    paths.append(path + [b])
    return found


def main(argv):
    if len(argv) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    with tempfile.TemporaryDirectory() as build:
        shapes, edges = target_graph(Path(build))
    if argv[1] == "--check-links":
        found = machine_links(shapes, edges)
        for line in found:
            print(f"{line}: only a backend links the machine's libraries", file=sys.stderr)
        return 1 if found else 0
    docs = Path(argv[1])
    text = layered_dot(shapes, edges)
    source = docs / "layers.dot"
    if "--check" in argv[2:]:
        if not source.exists() or source.read_text() != text:
            print(f"{source} is not what the targets give today: run "
                  f"tools/layers/draw_layers.py {docs}", file=sys.stderr)
            return 1
        return 0
    source.write_text(text)
    subprocess.run(["dot", "-Tsvg", str(source), "-o", str(docs / "layers.svg")], check=True)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
