"""What the package raises: Error for every failure, with the library's own text."""

from __future__ import annotations

from typing import TYPE_CHECKING, Optional

if TYPE_CHECKING:
    from .generation import Result


class Error(Exception):
    """A failure of ppdriver: `status` is the C interface's status code (1 to 7, PPDRIVER_ERROR_...), and the
    text is the library's (or the package's) one line saying what and why."""

    def __init__(self, status: int, message: str):
        super().__init__(message)
        self.status = status
        self.message = message


class InputError(Error):
    """Bad input: a record field of the wrong type or out of its range, a text that is not 8-bit, a job file
    with a fault, records that do not agree. `field` names what was refused where the package knows it:
    "Step.BendLength" for a field refused as it was set, "steps[2]" for a record the library refused as it
    was added (the text names the field), None for a fault of a job file or of the whole job (the text
    names the file, the place and the fault)."""

    def __init__(self, status: int, message: str, field: Optional[str] = None):
        super().__init__(status, message)
        self.field = field


class UnavailableError(Error):
    """Something the call needs cannot be used here: the library itself, the operator interface chosen,
    the job-file reader module, the serial counter's key."""


class GenerationError(Error):
    """The generation stopped on a failure (a program that could not be created). `result` holds what
    happened up to there, its failures included."""

    def __init__(self, status: int, message: str, result: "Result"):
        super().__init__(status, message)
        self.result = result
