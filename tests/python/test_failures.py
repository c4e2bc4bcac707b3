"""What fails, and how the package says it: a job file with a fault (the message `ppdriver run` gives),
records that do not agree, an operator interface that cannot be used, runs that write no program, a
program that cannot be written, a callback that raises."""

from __future__ import annotations

import json
from pathlib import Path

import pytest

import ppdriver
from conftest import EXAMPLES, programs, run_cli


def bracket() -> dict:
    return json.loads((EXAMPLES / "bracket-mm.json").read_text())


def job_file(tmp_path: Path, job: dict) -> Path:
    """`job` as a job file whose relative paths name the examples' files."""
    job["paths"] = {"partFile": str(tmp_path / "out" / "bracket.kvt"), "tableFolder": str(EXAMPLES / "tables"),
                    "toolNameFile": str(EXAMPLES / "tools.txt")}
    (tmp_path / "out").mkdir(exist_ok=True)
    path = tmp_path / "job.json"
    path.write_text(json.dumps(job, indent=1))
    return path


def with_change(change):
    def make(tmp_path: Path) -> Path:
        job = bracket()
        change(job)
        return job_file(tmp_path, job)
    return make


def not_json(tmp_path: Path) -> Path:
    path = tmp_path / "job.json"
    path.write_text('{"unit": 0,\n "material": {"thickness": 2 "code": 1}}')
    return path


JOB_FILE_FAULTS = {
    "not JSON": not_json,
    "no such file": lambda tmp_path: tmp_path / "missing.json",
    "unknown field": with_change(lambda j: j["steps"][0].update(StepVal=1)),
    "unit 2": with_change(lambda j: j.update(unit=2)),
    "tool name too long": with_change(lambda j: j["steps"][2]["ToolID"].__setitem__(0, "P" * 32)),
    "setup missing": with_change(lambda j: j["steps"][4].update(SetupIndex=3)),
}


@pytest.mark.parametrize("fault", sorted(JOB_FILE_FAULTS))
def test_a_job_file_fault_is_the_message_of_ppdriver_run(fault: str, tmp_path: Path) -> None:
    path = JOB_FILE_FAULTS[fault](tmp_path)
    r = run_cli(["run", str(path), "--ui", "headless"], tmp_path / "config-cli")
    assert r.returncode == 2
    with pytest.raises(ppdriver.InputError) as raised:
        ppdriver.Job.load(path)
    assert "ppdriver run: " + str(raised.value) + "\n" == r.stderr
    assert raised.value.status == 3 and raised.value.field is None


def test_records_that_do_not_agree_are_refused_before_anything_is_written(tmp_path: Path) -> None:
    job = ppdriver.Job(unit=0, material=ppdriver.Material(2.0, code=1), paths=ppdriver.Paths(tmp_path / "p.kvt"),
                       steps=[ppdriver.Step(NumberInSquence=1, SetupIndex=1, ToolID=["P1"])],
                       setups=[ppdriver.Setup(SetupIndex=0, UserMachineName="M")], machines=[ppdriver.Machine()])
    with pytest.raises(ppdriver.InputError) as raised:
        ppdriver.generate(job, ui="headless")
    assert str(raised.value) == ('PPDriverJobGenerate: /steps/0/ToolID/0: "P1" names no tool of /tools '
                                 '(by ToolName)')
    assert list(tmp_path.glob("*.PRG")) == []


def test_an_operator_interface_that_cannot_be_used(tmp_path: Path) -> None:
    with pytest.raises(ppdriver.Error) as raised:
        ppdriver.generate(ppdriver.Job.load(EXAMPLES / "bracket-mm.json"), ui="telepathy", output_folder=tmp_path)
    assert "telepathy" in str(raised.value)
    with pytest.raises(ppdriver.UnavailableError) as raised:
        ppdriver.choose_operator_interface("script:%s" % (tmp_path / "missing.json"))
    assert str(tmp_path / "missing.json") in str(raised.value)
    assert list(tmp_path.glob("*.PRG")) == []


def test_runs_that_write_no_program(tmp_path: Path) -> None:
    """A run the operator cancels (here an operator script), after which the generation goes on, and one
    whose setup's control type writes no programs, which stops it: the result says which run wrote none
    and why."""
    job = bracket()
    job["setups"][1]["ControlType"] = 0
    path = job_file(tmp_path, job)
    script = tmp_path / "operator.json"
    script.write_text('{"dialogs": [[{"action": "cancel"}], [{"action": "create"}]]}')
    with pytest.raises(ppdriver.GenerationError) as raised:
        ppdriver.generate(ppdriver.Job.load(path), ui="script:%s" % script, show_messages=False)
    result = raised.value.result
    assert [(r.run, r.status, r.operator_interface) for r in result.runs] == [(0, "cancelled", "script"),
                                                                              (1, "confirmed", "script")]
    refused = "This setup's control type 0 writes no programs: only control type 7 (BandR) does."
    assert [(f.run, f.text, f.path) for f in result.failures] == [(1, refused, "")]
    assert str(raised.value) == "PPDriverJobGenerate: the generation failed: " + refused
    assert result.programs == [] and not result.ok
    assert programs(tmp_path / "out") == {}


def test_a_program_that_cannot_be_written(tmp_path: Path) -> None:
    (tmp_path / "taken").write_text("a file where the folder would be")
    part_file = tmp_path / "taken" / "bracket.kvt"
    job = ppdriver.Job.load(EXAMPLES / "bracket-mm.json")
    with pytest.raises(ppdriver.InputError) as raised:
        ppdriver.generate(job, ui="headless", output_folder=tmp_path / "taken" / "out")
    assert (str(raised.value), raised.value.field) == (
        "output_folder: cannot make %s: Not a directory" % (tmp_path / "taken" / "out"), "output_folder")

    job = bracket()
    path = job_file(tmp_path, job)
    job = ppdriver.Job.load(path)
    paths = job.paths
    job._set_paths(ppdriver.Paths(part_file, paths.table_folder, paths.tool_name_file))
    with pytest.raises(ppdriver.GenerationError) as raised:
        ppdriver.generate(job, ui="headless", show_messages=False)
    failure = raised.value.result.failures[0]
    assert failure.path == str(tmp_path / "taken" / "bracket.S1P1.PRG")
    assert (failure.call, failure.reason, failure.program_in_place, failure.run) == (
        "create", "Not a directory", False, 0)
    assert raised.value.result.programs == []
    assert str(raised.value).startswith("PPDriverJobGenerate: the generation failed: ")


def test_an_exception_of_the_callback_is_raised_after_the_generation(tmp_path: Path) -> None:
    def stop(outcome: ppdriver.Outcome) -> None:
        if isinstance(outcome, ppdriver.Program):
            raise KeyboardInterrupt(outcome.path)

    with pytest.raises(KeyboardInterrupt) as raised:
        ppdriver.generate(ppdriver.Job.load(EXAMPLES / "bracket-mm.json"), ui="headless", output_folder=tmp_path,
                          show_messages=False, on_outcome=stop)
    assert raised.value.args == (str(tmp_path / "bracket.S1P1.PRG"),)
    assert sorted(programs(tmp_path)) == ["bracket.S1P1.PRG", "bracket.S2P2.PRG"]


def test_a_closed_job(tmp_path: Path) -> None:
    with ppdriver.Job.load(EXAMPLES / "bracket-mm.json") as job:
        assert len(job.steps) == 6
    with pytest.raises(ppdriver.Error, match="the job is closed"):
        ppdriver.generate(job, ui="headless", output_folder=tmp_path)
