"""The package installed with `cmake --install` (the library, its job-file module and the Python package)
into a prefix of its own: Debian's python3 imports it from <prefix>/lib/python3/dist-packages and it loads
the library of that prefix, without LD_LIBRARY_PATH or PPDRIVER_LIBRARY."""

from __future__ import annotations

import os
import subprocess
import sys
from pathlib import Path

from conftest import EXAMPLES, programs, run_job

BUILD = os.environ["PPDRIVER_BUILD_DIR"]
CMAKE = os.environ.get("PPDRIVER_CMAKE", "cmake")

GENERATE = """
import sys, ppdriver
print(ppdriver.library_name())
try:
    job = ppdriver.Job.load(sys.argv[1])
except ppdriver.UnavailableError as e:
    sys.exit(str(e))
result = ppdriver.generate(job, ui="headless", output_folder=sys.argv[2], show_messages=False)
print(" ".join(p.path for p in result.programs))
"""


def test_the_installed_package_finds_the_library_of_its_prefix(tmp_path: Path) -> None:
    prefix = tmp_path / "prefix"
    for component in ("runtime", "jobfile", "python"):
        r = subprocess.run([CMAKE, "--install", BUILD, "--prefix", str(prefix), "--component", component],
                           stdout=subprocess.PIPE, stderr=subprocess.STDOUT, universal_newlines=True)
        assert r.returncode == 0, r.stdout
    package = prefix / "lib" / "python3" / "dist-packages" / "ppdriver"
    assert sorted(p.name for p in package.iterdir()) == sorted(
        [p.name for p in (Path(__file__).parents[2] / "python" / "ppdriver").glob("*.py")] + ["py.typed", "_location.py"])

    env = {k: v for k, v in os.environ.items() if k not in ("PPDRIVER_LIBRARY", "LD_LIBRARY_PATH", "PYTHONPATH")}
    env["PYTHONPATH"] = str(package.parent)
    r = subprocess.run([sys.executable, "-c", GENERATE, str(EXAMPLES / "bracket-mm.json"), str(tmp_path / "out")],
                       env=env, cwd=tmp_path, stdout=subprocess.PIPE, stderr=subprocess.PIPE, universal_newlines=True)
    assert r.returncode == 0, r.stderr
    library, written = r.stdout.splitlines()
    assert Path(library).resolve() == (prefix / "lib" / "libppdriver.so.0").resolve()
    assert written.split() == [str(tmp_path / "out" / n) for n in ("bracket.S1P1.PRG", "bracket.S2P2.PRG")]
    assert programs(tmp_path / "out") == run_job(EXAMPLES / "bracket-mm.json", tmp_path / "cli",
                                                 tmp_path / "config-cli")

    # PPDRIVER_LIBRARY names another library.
    env["PPDRIVER_LIBRARY"] = str(tmp_path / "elsewhere" / "libppdriver.so.0")
    r = subprocess.run([sys.executable, "-c", GENERATE, str(EXAMPLES / "bracket-mm.json"), str(tmp_path / "out2")],
                       env=env, cwd=tmp_path, stdout=subprocess.PIPE, stderr=subprocess.PIPE, universal_newlines=True)
    assert (r.returncode, r.stdout) == (1, env["PPDRIVER_LIBRARY"] + "\n")
    assert r.stderr.startswith("ppdriver: cannot load the library %s (PPDRIVER_LIBRARY): " % env["PPDRIVER_LIBRARY"])
    assert not (tmp_path / "out2").exists()
