"""A record field of the wrong type or out of its range is refused as it is set, naming the field, and the
record keeps what it had; what only the job can judge (a length in an inch job, the material's name) is
refused as the job is made, naming the record or the field."""

from __future__ import annotations

import copy
import math
from pathlib import Path

import pytest

import ppdriver

# (record, field, value, the message after "Record.field: ")
BAD_VALUES = [
    (ppdriver.Step, "BendAngle", "90", "expected a number, found '90' (str)"),
    (ppdriver.Step, "BendAngle", True, "expected a number, found True (bool)"),
    (ppdriver.Step, "BendAngle", math.inf, "inf is not a finite number"),
    (ppdriver.Step, "Y1", 1e39, "1e+39 is outside -3.40282346638529e+38..3.40282346638529e+38"),
    (ppdriver.Step, "NumberInSquence", 1.5, "expected a whole number, found 1.5 (float)"),
    (ppdriver.Step, "NumberInSquence", 2 ** 31, "2147483648 is outside -2147483648..2147483647"),
    (ppdriver.Step, "CycleNo", 40000, "40000 is outside -32768..32767"),
    (ppdriver.Step, "BendLength", 40000, "40000 is outside -32767..32767 mm"),
    (ppdriver.Step, "StepValue", math.nan, "nan is not a finite number"),
    (ppdriver.Step, "TonnageValue", 3e9, "3000000000 is outside -2000000000..2000000000"),
    (ppdriver.Step, "XX", [0, 2e5], "[1]: 200000 is outside -100000..100000"),
    (ppdriver.Step, "XX", [1, 2, 3, 4, 5], "5 values, more than 4"),
    (ppdriver.Step, "XX", 120.0, "expected a sequence of 4, found 120.0 (float)"),
    (ppdriver.Step, "ToolID", ["P" * 32], "[0]: '%s' is longer than 31 characters" % ("P" * 32)),
    (ppdriver.Step, "ToolID", [""] * 7, "7 values, more than 6"),
    (ppdriver.Step, "ToolID", "P88", "expected a sequence of 6, found 'P88' (str)"),
    (ppdriver.Step, "ToolReverse", [False, 2], "[1]: expected true or false, found 2 (int)"),
    (ppdriver.Step, "AuxFunc", "00\x000", "the character '\\x00' (U+0000) is not one of the library's 8-bit "
                                          "texts' characters U+0001 to U+00FF"),
    (ppdriver.Step, "SetUpName", "Biegen \u2192 1", "the character '\u2192' (U+2192) is not one of the library's "
                                                  "8-bit texts' characters U+0001 to U+00FF"),
    (ppdriver.Step, "StepVal", 1.0, 'unknown field of a Step; did you mean "StepValue"?'),
    (ppdriver.Tool, "ToolName", 5, "expected a text, found 5 (int)"),
    (ppdriver.Tool, "Reverse", "yes", "expected true or false, found 'yes' (str)"),
    (ppdriver.Tool, "Profile", [[0, 0, 0]], "[0]: 3 values, more than 2"),
    (ppdriver.Tool, "Profile", [0, 0], "[0]: expected a sequence of 2, found 0 (int)"),
    (ppdriver.Setup, "SetupIndex", "0", "expected a whole number, found '0' (str)"),
    (ppdriver.Machine, "NumUpBeamPoint", [1, 2.5], "[1]: expected a whole number, found 2.5 (float)"),
    (ppdriver.Machine, "UpBeamProfile", [[[1, 2, 3, 4]]], "[0][0]: 4 values, more than 3"),
    (ppdriver.Machine, "ExtrusionVectorBlockOfUpBeam", [[1e39]], "[0][0]: 1e+39 is outside "
                                                                 "-3.40282346638529e+38..3.40282346638529e+38"),
    (ppdriver.BackGauge, "FingerHLeft", 5.5, "expected a whole number, found 5.5 (float)"),
]


@pytest.mark.parametrize("kind, field, value, message", BAD_VALUES,
                         ids=["%s.%s=%r" % (k.__name__, f, v)[:60] for k, f, v, _ in BAD_VALUES])
def test_a_bad_value_is_refused_as_it_is_set(kind, field: str, value, message: str) -> None:
    head = message.split(":")[0] if message.startswith("[") else ""
    where = "%s.%s%s" % (kind.__name__, field, head)
    with pytest.raises(ppdriver.InputError) as raised:
        kind(**{field: value})
    assert str(raised.value) == "%s.%s%s" % (kind.__name__, field, message if head else ": " + message)
    assert raised.value.field == where

    record = kind()
    before = record.as_dict()
    with pytest.raises(ppdriver.InputError):
        setattr(record, field, value)
    assert record.as_dict() == before, "a refused value changes nothing"


def test_good_values_are_kept_as_the_field_holds_them() -> None:
    step = ppdriver.Step(XX=[1, 2], ToolReverse=[1, 0], ToolID=["P88"], ODC=None, SetUpName=None)
    assert step.XX == (1.0, 2.0, 0.0, 0.0)
    assert step.ToolReverse == (True, False, False, False, False, False)
    assert step.ToolID == ("P88", "", "", "", "", "")
    assert (step.ODC, step.SetUpName) == (None, "")
    step.BendAngle = 90
    assert step.BendAngle == 90.0 and isinstance(step.BendAngle, float)
    tool = ppdriver.Tool(Profile=[[1, 2]])
    assert tool.Profile[0] == (1.0, 2.0) and tool.Profile[63] == (0.0, 0.0) and len(tool.Profile) == 64
    assert ppdriver.Step().DwellEndBend == 0.2 and ppdriver.Step().AuxFunc == "000000"
    assert ppdriver.Machine().clampAtCerter is True
    copied = copy.deepcopy(step)
    copied.BendAngle = 45
    assert (copied.XX, copied.BendAngle, step.BendAngle) == (step.XX, 45.0, 90.0)


def minimal_job(tmp_path: Path, **given) -> ppdriver.Job:
    fields = dict(unit=0, material=ppdriver.Material(2.0, code=1), paths=ppdriver.Paths(tmp_path / "p.kvt"))
    fields.update(given)
    return ppdriver.Job(**fields)


def test_what_only_the_job_can_judge(tmp_path: Path) -> None:
    # 2000 is a length within the millimetre range, but not in inches.
    step = ppdriver.Step(BendLength=2000)
    assert minimal_job(tmp_path, steps=[step]).steps[0].BendLength == 2000
    with pytest.raises(ppdriver.InputError) as raised:
        minimal_job(tmp_path, unit=1, steps=[ppdriver.Step(), step])
    assert raised.value.field == "steps[1]"
    assert str(raised.value) == ("PPDriverJobAddStep: step.BendLength: 2000 inch (50800 mm) is outside the "
                                 "field's range of -32767..32767 mm")

    with pytest.raises(ppdriver.InputError) as raised:
        minimal_job(tmp_path, material=ppdriver.Material(2.0, name="stainless steel"))
    assert raised.value.field == "material.name"
    assert 'did you mean "Stainless Steel"?' in str(raised.value)

    with pytest.raises(ppdriver.InputError) as raised:
        minimal_job(tmp_path, unit=2)
    assert (raised.value.field, str(raised.value)) == (
        "unit", "PPDriverJobSetUnit: unit is 2; it is 0 (millimetre) or 1 (inch)")

    with pytest.raises(ppdriver.InputError) as raised:
        minimal_job(tmp_path, tools=[ppdriver.Tool(), ppdriver.Step()])
    assert (raised.value.field, str(raised.value)) == ("tools[1]", "tools[1]: expected a Tool, found Step() (Step)")

    for material, field in ((dict(thickness=0, code=1), "material.thickness"),
                            (dict(thickness=2.0), "material"), (dict(thickness=2.0, code=1, name="Aluminium"), "material"),
                            (dict(thickness=2.0, code="1"), "material.code")):
        with pytest.raises(ppdriver.InputError) as raised:
            ppdriver.Material(**material)
        assert raised.value.field == field, material
    with pytest.raises(ppdriver.InputError) as raised:
        ppdriver.Paths("")
    assert raised.value.field == "paths.part_file"
