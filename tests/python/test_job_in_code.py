"""A job built in code, record by record as a host builds it: the millimetre example's job, which must hold
what the job file holds and write the programs `ppdriver run` writes from that file."""

from __future__ import annotations

from pathlib import Path

import ppdriver
from conftest import EXAMPLES, programs, run_job

TOOLS = ["P88S-SEC", "D16-88", "DH-60", "", "SP-20"]
RETURN_TOOLS = ["P88-R08", "D2V-12-22", "DH-60", "", "SP-20"]


def outer_flange(number: int, value: float, **more) -> ppdriver.Step:
    fields = dict(NumberInSquence=number, SetUpName="Outer flanges", SetupIndex=1, BendType=0, ControlType=7,
                  StepValue=value, CycleNo=1, BendLength=1000, BendAngle=90, XX=[value, value], YY=[0, 0],
                  ZZ=[-350.0, 350.0], RetractStroke=5.0, BendingSpeed=10, ReturnSpeed=80, ToolID=TOOLS,
                  AuxFunc="000000", SequenceOrder=number, FlangeLength=value)
    fields.update(more)
    return ppdriver.Step(**fields)


def return_bend(number: int, value: float, **more) -> ppdriver.Step:
    step = ppdriver.Step(NumberInSquence=number, SetUpName="Return bends", SetupIndex=2, ControlType=7,
                         StepValue=value, BendAngle=90, XX=[value, value], YY=[10.0, 10.0], RetractStroke=3.0,
                         BendingSpeed=6, ReturnSpeed=60, ToolID=RETURN_TOOLS, ToolReverse=[False, True],
                         AuxFunc="000000", SequenceOrder=number, FlangeLength=value)
    for name, value in more.items():
        setattr(step, name, value)
    return step


def bracket_job(part_file: Path) -> ppdriver.Job:
    punch = dict(ToolType="Punch", Category="1", ToolHeight=100.0, ToolRealHeight=100.0, ToolWidth=26.0,
                 Angle=88, TipRadius=0.8, TipAngle=88, TipPoint=[0, 0], PrmyAttachPoint=[0, 100.0],
                 PunchResistance=100)
    die = dict(ToolType="Die", ToolHeight=60.0, ToolRealHeight=60.0, ToolWidth=60.0, Angle=88, VAngle=88,
               PrmyAttachPoint=[0, -60.0])
    press = dict(CtrlSystem="BandR", ProtocolBoard="RS-232", CylinderNumber=2, LengthUnit=True, FrameTightness=0)
    return ppdriver.Job(
        unit=0,
        material=ppdriver.Material(thickness=2.0, tensile=40, code=1),
        paths=ppdriver.Paths(part_file, EXAMPLES / "tables", EXAMPLES / "tools.txt"),
        steps=[
            outer_flange(1, 120.0, DwellEndBend=0.2, ToolReverse=[False] * 5, RayID=[101, 102, 103, 0, 105, 0]),
            outer_flange(2, 85.0),
            outer_flange(3, 40.0, BendAngle=135, Offset=-30.0, ZZ=[-380.0, 320.0], BendingSpeed=8,
                         AuxFunc="000100"),
            outer_flange(4, 60.0, Mode=1, Y1=-6.45, Y2=-6.45, TonnageValue=175),
            return_bend(5, 60.0, BendType=3, CycleNo=3, BendLength=600, ZZ=[-200.0, 200.0], DwellBG=0.1),
            return_bend(6, 25.0, BendType=0, CycleNo=1, BendLength=1600, ZZ=[-780.0, 780.0]),
        ],
        tools=[
            ppdriver.Tool(ToolName="P88S-SEC", Sectional=1, NumProfilePoint=4,
                          Profile=[[-13.0, 100.0], [13.0, 100.0], [0.8, 0.8], [-0.8, 0.8]], DieResistance=0, **punch),
            ppdriver.Tool(ToolName="P88-R08", **punch),
            ppdriver.Tool(ToolName="D16-88", Category="1V", VWidth=16.0, Radius=2.5, DieResistance=80, **die),
            ppdriver.Tool(ToolName="D2V-12-22", Category="2V", SmallorLarger=1, VWidth=12.0, Radius=2.0,
                          VOffset=17.0, DieResistance=60, **die),
            ppdriver.Tool(ToolName="DH-60", ToolType="Die holder", Category="Holder", ToolHeight=60.0,
                          ToolWidth=60.0),
            {"ToolName": "SP-20", "ToolType": "Spacer", "Category": "Spacer", "ToolHeight": 20.0, "ToolWidth": 60.0},
        ],
        setups=[
            ppdriver.Setup(SetupName="Outer flanges", ControlType=7, MachineModel="PB-100/3100", SetupIndex=0,
                           UserMachineName="Press 1", BendingCoefficient=1.0),
            ppdriver.Setup(SetupName="Return bends", ControlType=7, MachineModel="PB-35/2050", SetupIndex=1,
                           UserMachineName="Press 2", BendingCoefficient=1.2),
        ],
        machines=[
            ppdriver.Machine(UserMachineName="Press 1", MachineName="PB-100/3100", FingerType="F2", Tonnage=100,
                             MinTonnage=2, MaxBendingLength=3100, MaxStrokeHeight=200, OpenHeight=420,
                             MainBeamSpan=2600, MainBodyDepth=410, ClampLength=3100, ClampPitch=100, **press),
            ppdriver.Machine(UserMachineName="Press 2", MachineName="PB-35/2050", FingerType="F1", Tonnage=35,
                             MinTonnage=1, MaxBendingLength=2050, MaxStrokeHeight=150, OpenHeight=360,
                             MainBeamSpan=1700, MainBodyDepth=300, ClampLength=2050, ClampPitch=100, **press),
        ],
        back_gauges=[
            ppdriver.BackGauge(Num=1, ControlSystem="BandR", FingerType="F2", NumberOfAxis=4, AdjustmentMethod=1,
                               LengthUnit=0, FingerWidth=20, FingerThickness=10, FingerHLeft=5, FingerHRight=5,
                               YRangeMin=0, YRangeMax=150, ZRangeMin=-1500, ZRangeMax=1500, BodyDir=[1, 0, 0],
                               FingerDir=[1, 0, 0], MotorDir=[0, 0, 1]),
        ])


def test_the_job_holds_what_the_job_file_holds() -> None:
    loaded = ppdriver.Job.load(EXAMPLES / "bracket-mm.json")
    built = bracket_job(EXAMPLES / "bracket.kvt")
    assert built.unit == loaded.unit == 0
    assert built.material == loaded.material == ppdriver.Material(2.0, 40.0, code=1)
    assert built.paths == loaded.paths
    for kind in ("steps", "tools", "setups", "machines", "back_gauges"):
        assert getattr(built, kind) == getattr(loaded, kind), kind
    # Read back, the records hold what the library stores, the given values where it keeps them whole.
    step = built.steps[3]
    assert (step.Mode, step.Y1, step.TonnageValue, step.ODC, step.DwellEndBend) == (1, -6.45, 175.0, 251.0, 0.2)
    assert step.ToolID == ("P88S-SEC", "D16-88", "DH-60", "", "SP-20", "")


def test_the_job_writes_the_programs_of_ppdriver_run(tmp_path: Path) -> None:
    expected = run_job(EXAMPLES / "bracket-mm.json", tmp_path / "cli", tmp_path / "config-cli")
    assert sorted(expected) == ["bracket.S1P1.PRG", "bracket.S2P2.PRG"]
    job = bracket_job(tmp_path / "python" / "bracket.kvt")
    (tmp_path / "python").mkdir()
    result = ppdriver.generate(job, ui="headless", show_messages=False)
    assert programs(tmp_path / "python") == expected
    assert [(p.path, p.name[4:], p.part_reference, p.steps, p.records) for p in result.programs] == [
        (str(tmp_path / "python" / "bracket.S1P1.PRG"), "00", "BRACKET", 4, 5),
        (str(tmp_path / "python" / "bracket.S2P2.PRG"), "01", "BRACKET", 2, 3),
    ]
    assert result.part_file == str(tmp_path / "python" / "bracket.kvt")
