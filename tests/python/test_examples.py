"""The shipped example jobs through the Python package: the programs `ppdriver run` writes, byte for byte,
with the outcomes `run` reports; and a second generation in the same process."""

from __future__ import annotations

import json
from pathlib import Path

import pytest

import ppdriver
from conftest import EXAMPLES, programs, run_cli, run_job

PROGRAM_HEADER = 124
PROGRAM_RECORD = 144


@pytest.mark.parametrize("example", sorted(p.name for p in EXAMPLES.glob("*.json")))
def test_example_writes_the_programs_of_ppdriver_run(example: str, tmp_path: Path) -> None:
    r = run_cli(["run", str(EXAMPLES / example), "--ui", "headless", "--output-folder", str(tmp_path / "cli"),
                 "--json"], tmp_path / "config-cli")
    assert r.returncode == 0, r.stderr
    report = json.loads(r.stdout)
    expected = programs(tmp_path / "cli")
    assert expected

    seen = []
    job = ppdriver.Job.load(EXAMPLES / example)
    result = ppdriver.generate(job, ui="headless", output_folder=tmp_path / "python", show_messages=False,
                               on_outcome=seen.append)
    assert programs(tmp_path / "python") == expected
    assert result.ok
    assert list(result.outcomes) == seen, "the callback saw every outcome as it happened"
    assert result.part_file == str(tmp_path / "python" / Path(job.paths.part_file).name)
    assert job.paths == ppdriver.Job.load(EXAMPLES / example).paths, "the output folder is for one generation"

    # The runs, programs and warnings `run` reports.
    assert len(result.runs) == len(job.runs) == len(report["runs"])
    for run, planned, reported in zip(result.runs, job.runs, report["runs"]):
        assert (planned.first_step, planned.last_step, planned.setup_index) == (
            run.first_step, run.last_step, run.setup_index)
        assert (run.first_step + 1, run.last_step + 1, run.setup_index, run.status) == (
            reported["firstStep"], reported["lastStep"], reported["setupIndex"], "confirmed")
        program = [p for p in result.programs if p.run == run.run]
        assert [Path(p.path).name for p in program] == [Path(reported["program"]).name]
        assert program[0].steps == reported["steps"]
        assert len(expected[Path(program[0].path).name]) == PROGRAM_HEADER + PROGRAM_RECORD * program[0].records
        warnings = {}
        for w in result.warnings:
            if w.run == run.run:
                warnings.setdefault(w.text, []).append(w.step)
        assert warnings == {w["text"]: w["stepNumbers"] for w in reported["warnings"]}


def test_a_second_generation_in_the_same_process(tmp_path: Path, fresh_counter: Path) -> None:
    job_file = EXAMPLES / "bracket-mm.json"
    config = tmp_path / "config-cli"
    first_cli = run_job(job_file, tmp_path / "cli-1", config)
    second_cli = run_job(job_file, tmp_path / "cli-2", config)

    job = ppdriver.Job.load(job_file)
    first = ppdriver.generate(job, ui="headless", output_folder=tmp_path / "python-1", show_messages=False)
    second = ppdriver.generate(job, ui="headless", output_folder=tmp_path / "python-2", show_messages=False)
    assert programs(tmp_path / "python-1") == first_cli
    assert programs(tmp_path / "python-2") == second_cli
    # The serial counter goes on from the first generation's programs.
    assert [p.name[4:] for p in first.programs + second.programs] == ["00", "01", "02", "03"]
    assert [w.step for w in second.warnings] == [w.step for w in first.warnings] == [6]
