"""The complete example of docs/python.md, run as a user runs it: it must work and print what the page
says it prints."""

from __future__ import annotations

import os
import re
import subprocess
import sys
from pathlib import Path

from conftest import EXAMPLES, SOURCE

PAGE = (SOURCE / "docs" / "python.md").read_text(encoding="utf-8")


def _name_free(text: str) -> str:
    """The text without the program's name, which has the day's date and serial number."""
    return re.sub(r"bracket\.PRG \d{6} ", "bracket.PRG NAME ", text)


def test_the_complete_example_prints_what_the_page_says(tmp_path: Path, fresh_counter: Path) -> None:
    example = re.search(r"## A complete example.*?```python\n(.*?)```", PAGE, re.S).group(1)
    said = re.search(r"It prints[^\n]*\n\n((?:    [^\n]*\n)+)", PAGE).group(1)
    (tmp_path / "bracket.py").write_text(example, encoding="utf-8")
    r = subprocess.run([sys.executable, "bracket.py", str(EXAMPLES)], cwd=tmp_path, env=dict(os.environ),
                       stdout=subprocess.PIPE, stderr=subprocess.PIPE, universal_newlines=True)
    assert r.returncode == 0, r.stderr
    assert _name_free(r.stdout) == _name_free("".join(line[4:] + "\n" for line in said.splitlines()))
    assert (tmp_path / "programs" / "bracket.PRG").stat().st_size > 0
