"""Every warning the library gives for a step, with its message number and the step's number, and the
computed steps that get no ram depth or force: a job of two steps whose second (NumberInSquence 12) hits
one limit at a time. (51019, a force below the machine's minimum, never reaches a step: the force is
raised to the minimum, and the warning cleared with it.)"""

from __future__ import annotations

import shutil
from pathlib import Path
from typing import Any, Dict

import pytest

import ppdriver
from conftest import EXAMPLES

TEXTS = {
    51015: "The material is not supported.",
    51016: "The elongation is greater than 50%",
    51017: "The Die V width / Thickness is less than 4",
    51018: "The Die V Width / Thickness is greater than 20",
    51020: "The calculated force is greater than machine maximum tonnage",
    51021: "The calculated force is greater than punch allowable tonnage",
    51022: "The calculated force is greater than die allowable tonnage",
}
ANGLE_OUTSIDE = "The bend angle is outside 20 to 180 degrees, so no ram depth is calculated"


def two_step_job(tmp_path: Path, tables: Path, step: Dict[str, Any], die: Dict[str, Any], punch: Dict[str, Any],
                 material: ppdriver.Material) -> ppdriver.Job:
    """Step 1 bends 2 mm on a V16 die well within every limit; step 2 has its own punch and die."""
    common = dict(SetupIndex=1, StepValue=50, CycleNo=1, BendLength=1000, BendAngle=90, XX=[50, 50])
    second = dict(common, NumberInSquence=12, ToolID=["P-2", "D-2"])
    second.update(step)
    second_die = dict(ToolName="D-2", ToolType="Die", VWidth=16.0, Angle=88, Radius=2.5, DieResistance=1000)
    second_die.update(die)
    second_punch = dict(ToolName="P-2", ToolType="Punch", Angle=88, TipRadius=0.8, PunchResistance=1000)
    second_punch.update(punch)
    return ppdriver.Job(
        unit=0, material=material, paths=ppdriver.Paths(tmp_path / "part.kvt", tables, EXAMPLES / "tools.txt"),
        steps=[ppdriver.Step(NumberInSquence=1, ToolID=["P88-R08", "D16-88"], **common), ppdriver.Step(**second)],
        tools=[ppdriver.Tool(ToolName="P88-R08", ToolType="Punch", Angle=88, TipRadius=0.8, PunchResistance=1000),
               ppdriver.Tool(ToolName="D16-88", ToolType="Die", VWidth=16.0, Angle=88, Radius=2.5,
                             DieResistance=1000),
               ppdriver.Tool(**second_die), ppdriver.Tool(**second_punch)],
        setups=[ppdriver.Setup(SetupName="S", ControlType=7, SetupIndex=0, UserMachineName="Press")],
        machines=[ppdriver.Machine(UserMachineName="Press", Tonnage=100, MinTonnage=2, MaxBendingLength=3100)])


STEEL = ppdriver.Material(2.0, 40, code=1)
# name: (step 2's fields, its die's, its punch's, the material, warnings (code, step), without bend data)
CASES = {
    "V/t below 4": ({}, {"VWidth": 6.0}, {}, STEEL, [(51017, 12)], []),
    "V/t above 20": ({}, {"VWidth": 50.0}, {}, STEEL, [(51018, 12)], []),
    "elongation above 50%": ({"BendAngle": 45, "BendLength": 100}, {"VWidth": 12.0}, {},
                             ppdriver.Material(3.0, 20, code=3), [(51016, 12)], []),
    "force above the machine's": ({"BendLength": 3000}, {"VWidth": 8.0}, {}, STEEL, [(51020, 12)], []),
    "force above the punch's": ({}, {}, {"PunchResistance": 10}, STEEL, [(51021, 12)], []),
    "force above the die's": ({}, {"DieResistance": 10}, {}, STEEL, [(51022, 12)], []),
    "bend angle outside 20..180": ({"BendAngle": 10}, {}, {}, STEEL, [], [(12, 51034, ANGLE_OUTSIDE, True)]),
}


@pytest.mark.parametrize("case", sorted(CASES))
def test_each_warning_with_its_code_and_step(case: str, tmp_path: Path) -> None:
    step, die, punch, material, warnings, without = CASES[case]
    job = two_step_job(tmp_path, EXAMPLES / "tables", step, die, punch, material)
    result = ppdriver.generate(job, ui="headless", show_messages=False)
    assert [(w.code, w.step, w.text, w.run) for w in result.warnings] == [
        (code, number, TEXTS[code], 0) for code, number in warnings]
    assert [(s.step, s.code, s.text, s.force_computed) for s in result.steps_without_bend_data] == without
    assert len(result.programs) == 1
    assert result.ok == (not without)
    # The warning box as the operator gets it, left to the host here.
    boxes = [m for m in result.messages if m.code == 51023]
    assert [(m.step, m.left_to_host) for m in boxes] == [(number, True) for _, number in warnings]
    for box, (code, number) in zip(boxes, warnings):
        assert box.text == "Please note: [for step number: %d]\n%s\n" % (number, TEXTS[code])


def test_a_material_without_its_table_file(tmp_path: Path) -> None:
    """The operator picks aluminium in the dialog, whose table file f_2 the folder lacks: every step is
    computed without tables."""
    tables = tmp_path / "tables"
    tables.mkdir()
    shutil.copy(EXAMPLES / "tables" / "f_1", tables / "f_1")
    script = tmp_path / "operator.json"
    script.write_text('{"dialogs": [[{"action": "select", "control": 1009, "entry": "AL1"}]]}')
    job = two_step_job(tmp_path, tables, {}, {}, {}, STEEL)
    result = ppdriver.generate(job, ui="script:%s" % script, show_messages=False)
    assert [(w.code, w.step, w.text) for w in result.warnings] == [(51015, 1, TEXTS[51015]),
                                                                   (51015, 12, TEXTS[51015])]
    assert [(s.step, s.code) for s in result.steps_without_bend_data] == [(1, 51015), (12, 51015)]
    assert result.runs[0].operator_interface == "script"
    assert not result.ok, "a program without ram depths is not to be sent"
