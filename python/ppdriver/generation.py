"""Generating a job's programs, and what the generation came to: its outcomes as data."""

from __future__ import annotations

import ctypes
import os
import warnings
from dataclasses import dataclass
from typing import Any, Callable, List, Optional, Tuple, Union

from . import _native
from ._native import ERROR_ARGUMENT, ERROR_GENERATION, OK
from .errors import GenerationError, InputError
from .job import Job, Paths, PathLike, raise_failure


def _text(value: Optional[bytes]) -> str:
    return (value or b"").decode("utf-8", "replace")


def _path(value: Optional[bytes]) -> str:
    return os.fsdecode(value or b"")


@dataclass(frozen=True)
class Program:
    """A program file written and closed: its path, its program name and part reference, its bend steps
    and records (steps + 1), and the run (from 0) that wrote it."""

    path: str
    name: str
    part_reference: str
    steps: int
    records: int
    run: int


@dataclass(frozen=True)
class StepWarning:
    """One line of a step's warning box: the message number (e.g. 51020), the step's NumberInSquence and
    the text shown ("The calculated force is greater than machine maximum tonnage")."""

    code: int
    step: int
    text: str
    run: int


@dataclass(frozen=True)
class StepWithoutBendData:
    """A computed step that got no ram depth or force: its NumberInSquence, why (the message number, e.g.
    51015 "The material is not supported.", and the text), and whether the force was computed
    nevertheless."""

    step: int
    code: int
    text: str
    force_computed: bool
    run: int


@dataclass(frozen=True)
class Run:
    """The result of a run (a group of neighbouring steps with the same setup), before its program is
    written: status "confirmed", "cancelled" or "refused" (with the reason and the control concerned);
    the setup's SetupIndex; the run's first and last step as positions in the job's steps (from 0); the
    operator interface that served it."""

    run: int
    status: str
    setup_index: int
    first_step: int
    last_step: int
    operator_interface: str
    reason: str
    control_id: int


@dataclass(frozen=True)
class DialogClosed:
    """A run's program dialog closed: status "confirmed", "cancelled" or "not shown"; for a dialog the
    operator interface gave up, the reason and the control concerned."""

    run: int
    status: str
    reason: str
    control_id: int


@dataclass(frozen=True)
class Message:
    """A message box shown (or, with show_messages=False, left to the host: left_to_host): its text, its
    number where the library has one (0 otherwise), its style (0 plain, 0x10 stop icon), the step it is
    about (0 for none) and the run (-1 for none)."""

    text: str
    code: int
    style: int
    left_to_host: bool
    step: int
    run: int


@dataclass(frozen=True)
class Failure:
    """What stopped the generation: the message number and text, and for a file its path, what failed
    ("create", "write", "rename", ...), the system's reason and error number; program_in_place when the
    program file is in place nevertheless. run is -1 for a failure before the first run."""

    code: int
    text: str
    path: str
    call: str
    reason: str
    system_error: int
    program_in_place: bool
    run: int


Outcome = Union[Program, StepWarning, StepWithoutBendData, Run, DialogClosed, Message, Failure]

_RUN_STATUS = {_native.RUN_CONFIRMED: "confirmed", _native.RUN_CANCELLED: "cancelled", _native.RUN_REFUSED: "refused"}
_DIALOG_STATUS = {1: "confirmed", 2: "cancelled", -1: "not shown"}


def _outcome(o: _native.PPDriverOutcome) -> Optional[Outcome]:
    kind = o.kind
    if kind == _native.OUTCOME_PROGRAM:
        return Program(_path(o.path), _text(o.programName), _text(o.partReference), o.steps, o.records, o.run)
    if kind == _native.OUTCOME_STEP_WARNING:
        return StepWarning(o.messageId, o.step, _text(o.text), o.run)
    if kind == _native.OUTCOME_STEP_WITHOUT_BEND_DATA:
        return StepWithoutBendData(o.step, o.messageId, _text(o.text), o.value == 1, o.run)
    if kind == _native.OUTCOME_RUN:
        return Run(o.run, _RUN_STATUS.get(o.value, str(o.value)), o.setupIndex, o.firstStep, o.lastStep,
                   _text(o.operatorInterface), _text(o.text), o.controlId)
    if kind == _native.OUTCOME_DIALOG_CLOSED:
        return DialogClosed(o.run, _DIALOG_STATUS.get(o.value, str(o.value)), _text(o.text), o.controlId)
    if kind == _native.OUTCOME_MESSAGE:
        return Message(_text(o.text), o.messageId, o.value, o.leftToHost == 1, o.step, o.run)
    if kind == _native.OUTCOME_FAILURE:
        return Failure(o.messageId, _text(o.text), _path(o.path), _text(o.call), _text(o.reason), o.systemError,
                       o.value == 1, o.run)
    return None  # a kind of a newer library


def _read_outcome(result: ctypes.c_void_p, index: int) -> Optional[Outcome]:
    lib = _native.library()
    outcome = _native.PPDriverOutcome()
    outcome.size = ctypes.sizeof(outcome)
    if lib.PPDriverResultGet(result, index, ctypes.byref(outcome)) != OK:
        raise_failure(_native.ERROR_INTERNAL)
    return _outcome(outcome)


class Result:
    """What a generation came to: every outcome in the order it happened (outcomes), the same by kind
    (programs, warnings, steps_without_bend_data, runs, dialogs, messages, failures), and the part file
    path the library handed back after its last program (None when it handed none back)."""

    def __init__(self, outcomes: Tuple[Outcome, ...], part_file: Optional[str]):
        self.outcomes = outcomes
        self.part_file = part_file

    def _of(self, kind: type) -> List[Any]:
        return [o for o in self.outcomes if isinstance(o, kind)]

    @property
    def programs(self) -> List[Program]:
        return self._of(Program)

    @property
    def warnings(self) -> List[StepWarning]:
        return self._of(StepWarning)

    @property
    def steps_without_bend_data(self) -> List[StepWithoutBendData]:
        return self._of(StepWithoutBendData)

    @property
    def runs(self) -> List[Run]:
        return self._of(Run)

    @property
    def dialogs(self) -> List[DialogClosed]:
        return self._of(DialogClosed)

    @property
    def messages(self) -> List[Message]:
        return self._of(Message)

    @property
    def failures(self) -> List[Failure]:
        return self._of(Failure)

    @property
    def ok(self) -> bool:
        """Every run confirmed and its program written, no failure, and no computed step without its ram
        depth or force (a program with such a step is not to be sent to the control)."""
        runs = self.runs
        return (not self.failures and not self.steps_without_bend_data and len(self.programs) == len(runs)
                and all(r.status == "confirmed" for r in runs))

    def __repr__(self) -> str:
        return "<ppdriver.Result %d programs, %d warnings, %d failures>" % (
            len(self.programs), len(self.warnings), len(self.failures))


def choose_operator_interface(choice: Optional[str]) -> None:
    """Chooses the operator interface for every later generation of the process: "auto", "headless",
    "script:FILE", "tty", "gui", "win32"; None or "" what PPDRIVER_UI names. An UnavailableError, with the
    reason, when it cannot be used."""
    lib = _native.library()
    status = lib.PPDriverChooseOperatorInterface(choice.encode("utf-8") if choice else None)
    if status != OK:
        raise_failure(status, "ui")


def operator_interface() -> str:
    """The operator interface in force: "headless", "script", "tty", "gui", "win32", or "none"."""
    name = ctypes.c_char_p()
    lib = _native.library()
    status = lib.PPDriverOperatorInterfaceName(ctypes.byref(name))
    if status != OK:
        raise_failure(status)
    return _text(name.value)


def create_serial_counter_key() -> None:
    """Creates the per-user key of the daily serial counter of the program names when it is missing, as
    the host product's installer does; without it every program name ends in 00."""
    status = _native.library().PPDriverCreateSerialCounterKey()
    if status != OK:
        raise_failure(status)


def _moved(paths: Paths, folder: str) -> Paths:
    name = os.path.basename(paths.part_file)
    return Paths(os.path.join(folder, name), paths.table_folder, paths.tool_name_file)


def _make_folder(folder: str) -> Optional[str]:
    """Makes `folder` with its missing parents; the outermost folder made, or None when it was there."""
    outermost = None
    probe = os.path.abspath(folder)
    while not os.path.exists(probe):
        outermost = probe
        parent = os.path.dirname(probe)
        if parent == probe:
            break
        probe = parent
    try:
        os.makedirs(folder, exist_ok=True)
    except OSError as e:
        raise InputError(ERROR_ARGUMENT, "output_folder: cannot make %s: %s" % (folder, e.strerror or e),
                         "output_folder") from None
    return outermost


def _remove_made(folder: str, outermost: str) -> None:
    """Removes the empty folders from `folder` up to `outermost`, which _make_folder made."""
    current = os.path.abspath(folder)
    while True:
        try:
            os.rmdir(current)
        except OSError:
            return
        if current == outermost:
            return
        current = os.path.dirname(current)


def generate(job: Job, ui: Optional[str] = None, output_folder: Optional[PathLike] = None, *,
             show_messages: bool = True, create_serial_key: bool = True,
             on_outcome: Optional[Callable[[Outcome], None]] = None) -> Result:
    """Generates the job's programs: one program creation dialog and one program file per run of
    neighbouring steps with the same setup.

    ui chooses the operator interface first (see choose_operator_interface; None keeps the one in force,
    chosen from PPDRIVER_UI at the first use). output_folder writes the programs there instead of the
    part file's folder: the part file path's folder is replaced by it (made when missing, and removed
    again when no program is written), for this generation only. create_serial_key creates the serial
    counter's key first when it is missing, as `ppdriver run` does (a key that cannot be made is a
    RuntimeWarning: every program name then ends in 00). With show_messages=False the headless and
    script interfaces write no message box to standard error; the messages are in the result
    (Message.left_to_host). on_outcome is called with each outcome as it happens (a program as soon as
    it is written); an exception it raises is raised again when the generation is done.

    Returns the Result, also when a run was cancelled or refused (see Result.ok). Raises an InputError
    when the job's records do not agree (nothing is written), an UnavailableError for an operator
    interface that cannot be used, and a GenerationError, holding the result up to there, when the
    generation stopped on a failure.
    """
    lib = _native.library()
    if ui is not None:
        choose_operator_interface(ui)
    if create_serial_key and lib.PPDriverCreateSerialCounterKey() != OK:
        warnings.warn("ppdriver: " + lib.error_message(), RuntimeWarning, stacklevel=2)

    raised: List[BaseException] = []

    def forward(result: Any, index: int, context: Any) -> None:
        if raised or on_outcome is None:
            return
        try:
            outcome = _read_outcome(result, index)
            if outcome is not None:
                on_outcome(outcome)
        except BaseException as e:  # raised again after the generation; never into the library
            raised.append(e)

    options = _native.PPDriverGenerateOptions()
    options.size = ctypes.sizeof(options)
    options.flags = 0 if show_messages else _native.GENERATE_MESSAGES_TO_HOST
    callback = _native.OutcomeCallback(forward) if on_outcome is not None else _native.OutcomeCallback()
    options.onOutcome = callback

    paths = job.paths
    made: Optional[str] = None
    folder: Optional[str] = None
    if output_folder is not None:
        folder = os.fsdecode(output_folder)
        job._set_paths(_moved(paths, folder))
        try:
            made = _make_folder(folder)
        except BaseException:
            job._set_paths(paths)
            raise
    handle = ctypes.c_void_p()
    try:
        status = lib.PPDriverJobGenerate(job._live(), ctypes.byref(options), ctypes.byref(handle))
        message = lib.error_message()
    finally:
        if folder is not None:
            job._set_paths(paths)

    result = None
    if handle:
        try:
            count = ctypes.c_int32()
            if lib.PPDriverResultCount(handle, ctypes.byref(count)) != OK:
                raise_failure(_native.ERROR_INTERNAL)
            outcomes = [_read_outcome(handle, i) for i in range(count.value)]
            part = ctypes.c_char_p()
            if lib.PPDriverResultPartFile(handle, ctypes.byref(part)) != OK:
                raise_failure(_native.ERROR_INTERNAL)
            result = Result(tuple(o for o in outcomes if o is not None), _path(part.value) or None)
        finally:
            lib.PPDriverResultDestroy(handle)
    if folder is not None and made is not None and (result is None or not result.programs):
        _remove_made(folder, made)
    if raised:
        raise raised[0]
    if status == ERROR_GENERATION and result is not None:
        raise GenerationError(status, message, result)
    if status != OK:
        raise_failure(status, message=message)
    assert result is not None
    return result
