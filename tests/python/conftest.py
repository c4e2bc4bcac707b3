"""What the Python package's tests share: the build's library and command-line host, a fresh serial
counter per test, and `ppdriver run` to compare with.

tests/CMakeLists.txt runs them (test Python.Package) with Debian's python3 on a fixed date (faketime, UTC),
so that the programs of both hosts have the same names and bytes, with
    PPDRIVER_LIBRARY    the build tree's library, which the package loads
    PPDRIVER_CLI        the build tree's `ppdriver`
    PPDRIVER_SOURCE_DIR the source tree
    PPDRIVER_BUILD_DIR  the build tree (for the installed package's test)
"""

from __future__ import annotations

import os
import subprocess
from pathlib import Path
from typing import Dict, List, Optional

import pytest

SOURCE = Path(os.environ["PPDRIVER_SOURCE_DIR"])
EXAMPLES = SOURCE / "examples"
CLI = os.environ["PPDRIVER_CLI"]


@pytest.fixture(autouse=True)
def fresh_counter(tmp_path: Path, monkeypatch: pytest.MonkeyPatch) -> Path:
    """Each test's generations start from an empty serial counter of their own (the library reads
    XDG_CONFIG_HOME at each use)."""
    config = tmp_path / "config-python"
    monkeypatch.setenv("XDG_CONFIG_HOME", str(config))
    monkeypatch.setenv("PPDRIVER_UI", "")
    return config


def run_cli(args: List[str], config: Path, cwd: Optional[Path] = None) -> subprocess.CompletedProcess:
    """`ppdriver ARGS` with its own serial counter in `config`."""
    env = dict(os.environ, XDG_CONFIG_HOME=str(config), PPDRIVER_UI="")
    return subprocess.run([CLI] + args, env=env, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                          universal_newlines=True)


def programs(folder: Path) -> Dict[str, bytes]:
    """The program files in `folder`, by name."""
    return {p.name: p.read_bytes() for p in sorted(folder.glob("*.PRG"))}


def run_job(job: Path, out: Path, config: Path, *more: str) -> Dict[str, bytes]:
    """The programs `ppdriver run JOB --ui headless --output-folder OUT` writes."""
    r = run_cli(["run", str(job), "--ui", "headless", "--output-folder", str(out)] + list(more), config)
    assert r.returncode == 0, r.stderr
    return programs(out)
