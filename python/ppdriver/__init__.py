"""ppdriver for Python: bending jobs turned into press-brake machine programs (.PRG) by libppdriver,
through its C interface (ctypes; no compiled extension).

    import ppdriver

    job = ppdriver.Job.load("examples/bracket-mm.json")        # a job file (docs/job-file.md)
    result = ppdriver.generate(job, ui="headless", output_folder="out")
    for program in result.programs:
        print(program.path, program.name, program.steps)
    for warning in result.warnings:
        print(warning.code, warning.step, warning.text)       # 51020 6 The calculated force is ...

A job is also built in code from Step, Tool, Setup, Machine and BackGauge records (see Job). Every failure
raises ppdriver.Error with the library's text; bad input an InputError naming the field.

The library: PPDRIVER_LIBRARY names it when set; otherwise an installed package loads the library of its
own prefix, and one that is not installed the system's libppdriver.so.0 (ppdriver.dll on Windows).
docs/python.md describes the package with a complete example.
"""

from ._native import library_name
from .errors import Error, GenerationError, InputError, UnavailableError
from .generation import (DialogClosed, Failure, Message, Outcome, Program, Result, Run, StepWarning,
                         StepWithoutBendData, choose_operator_interface, create_serial_counter_key, generate,
                         operator_interface)
from .job import Job, JobRun, Material, Paths
from .records import BackGauge, Machine, Record, Setup, Step, Tool

__all__ = [
    "BackGauge", "DialogClosed", "Error", "Failure", "GenerationError", "InputError", "Job", "JobRun", "Machine",
    "Material", "Message", "Outcome", "Paths", "Program", "Record", "Result", "Run", "Setup", "Step",
    "StepWarning", "StepWithoutBendData", "Tool", "UnavailableError", "choose_operator_interface",
    "create_serial_counter_key", "generate", "library_name", "operator_interface",
]
