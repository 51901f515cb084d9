#!/usr/bin/env python3
"""The include check on small source trees: which edges it lets through, which it stops,
and that it names the file, the line and the edge."""

import contextlib
import io
import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).parent))
import check_includes  # noqa: E402

LAYERS = ["platform/core", "backends/desktop", "backends/headless", "app", "demo",
          "localisation", "shell", "sheet", "emulators", "viewing", "capture", "analytics"]


def run(files):
    """Runs the check on a tree holding the files ({relative path: text})."""
    with tempfile.TemporaryDirectory() as d:
        src = Path(d) / "src"
        for layer in LAYERS:
            (src / layer).mkdir(parents=True)
        for relative, text in files.items():
            (src / relative).write_text(text)
        errors = io.StringIO()
        with contextlib.redirect_stderr(errors):
            status = check_includes.main(["check_includes.py", str(src)])
        return status, errors.getvalue()


class IncludeCheck(unittest.TestCase):
    def test_allowed_edges_pass(self):
        cases = [
            ("platform/core/A.cpp", '#include "platform/core/B.h"\n'),
            ("backends/desktop/A.cpp", '#include "platform/core/B.h"\n#include <SDL2/SDL.h>\n'),
            ("backends/desktop/A.cpp", '#include "backends/headless/FrameHooks.h"\n'),
            ("shell/A.cpp", '#include "localisation/uiLocalizacion.h"\n'),
            ("sheet/A.cpp", '#include "viewing/modo_3D_RA.h"\n#include "emulators/botonLED.h"\n'),
            ("viewing/A.cpp", '#include "shell/ProductIdentifier.h"\n'),
            ("emulators/A.cpp", '#include "localisation/LANG.h"\n#include "shell/application.h"\n'),
            ("analytics/A.cpp", '#include "shell/ProductIdentifier.h"\n'),
            ("app/A.cpp", '#include "backends/desktop/DesktopBackend.h"\n#include "sheet/X.h"\n'),
            ("demo/main.cpp", '#include "app/SessionMain.h"\n'),
        ]
        for relative, text in cases:
            with self.subTest(relative):
                status, errors = run({relative: text})
                self.assertEqual(status, 0, errors)

    def test_forbidden_edges_name_the_file_line_and_edge(self):
        cases = [
            ("platform/core/A.h", '#pragma once\n#include "shell/application.h"\n',
             "src/platform/core/A.h:2: platform -> shell (shell/application.h)"),
            ("platform/core/A.cpp", '#include "backends/desktop/GlRenderer.h"\n',
             "src/platform/core/A.cpp:1: platform -> backends/desktop"),
            ("platform/core/A.cpp", "\n\n#include <GLES3/gl3.h>\n",
             "src/platform/core/A.cpp:3: includes <GLES3/gl3.h>"),
            ("platform/core/A.cpp", '#include "demo/Blinker.h"\n',
             "src/platform/core/A.cpp:1: platform -> demo"),
            ("shell/A.cpp", '#include "app/EngineHost.h"\n', "src/shell/A.cpp:1: shell -> app"),
            ("sheet/A.cpp", '#include "backends/desktop/GlRenderer.h"\n',
             "src/sheet/A.cpp:1: sheet -> backends/desktop"),
            ("viewing/A.cpp", '#include "sheet/ModificaFicha.h"\n',
             "src/viewing/A.cpp:1: viewing -> sheet"),
            ("shell/A.cpp", '#include "analytics/analyticsOnEnable.h"\n',
             "src/shell/A.cpp:1: shell -> analytics"),
            ("localisation/A.cpp", '#include "shell/application.h"\n',
             "src/localisation/A.cpp:1: localisation -> shell"),
            ("backends/headless/A.cpp", '#include "backends/desktop/X.h"\n',
             "src/backends/headless/A.cpp:1: backends/headless -> backends/desktop"),
            ("backends/desktop/A.cpp", '#include "shell/application.h"\n',
             "src/backends/desktop/A.cpp:1: backends/desktop -> shell"),
            ("app/A.cpp", '#include "demo/Blinker.h"\n', "src/app/A.cpp:1: app -> demo"),
            ("emulators/A.cpp", '#include "QEX.h"\n', 'src/emulators/A.cpp:1: includes "QEX.h"'),
        ]
        for relative, text, expected in cases:
            with self.subTest(expected):
                status, errors = run({relative: text})
                self.assertEqual(status, 1, errors)
                self.assertIn(expected, errors)

    def test_every_forbidden_include_is_reported(self):
        status, errors = run({
            "viewing/A.cpp": '#include "sheet/X.h"\n#include "platform/core/Y.h"\n',
            "shell/B.cpp": '#include "viewing/Z.h"\n',
        })
        self.assertEqual(status, 1)
        self.assertIn("src/viewing/A.cpp:1: viewing -> sheet", errors)
        self.assertIn("src/shell/B.cpp:1: shell -> viewing", errors)
        self.assertIn("2 forbidden include(s)", errors)


if __name__ == "__main__":
    unittest.main()
