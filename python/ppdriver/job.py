"""A job: the length unit, the material, the paths and the five kinds of records, held by the library."""

from __future__ import annotations

import ctypes
import math
import numbers
import os
from dataclasses import dataclass
from typing import Any, Iterable, List, Optional, Type, Union

from . import _native
from ._native import ERROR_ARGUMENT, OK
from .errors import Error, InputError, UnavailableError
from .records import BackGauge, Machine, Record, Setup, Step, Tool, records_of

PathLike = Union[str, bytes, "os.PathLike[str]", "os.PathLike[bytes]"]

_INPUT = (_native.ERROR_ARGUMENT, _native.ERROR_TEXT, _native.ERROR_JOB)


def raise_failure(status: int, field: Optional[str] = None, message: Optional[str] = None) -> None:
    """Raises the Error for the status of a call that failed, with the library's message (read at once,
    as the library's next call replaces it)."""
    if message is None:
        message = _native.library().error_message()
    if status in _INPUT:
        raise InputError(status, message, field)
    if status == _native.ERROR_UNAVAILABLE:
        raise UnavailableError(status, message)
    raise Error(status, message)


def _call(status: int, field: Optional[str] = None) -> None:
    if status != OK:
        raise_failure(status, field)


def _path(value: Optional[PathLike], where: str, required: bool = False) -> Optional[str]:
    if value is None or value == "" or value == b"":
        if required:
            raise InputError(ERROR_ARGUMENT, "%s: the programs are named after the part file: give its path" % where,
                             where)
        return None
    try:
        return os.fsdecode(value)
    except TypeError:
        raise InputError(ERROR_ARGUMENT, "%s: expected a path, found %r (%s)" % (where, value, type(value).__name__),
                         where) from None


@dataclass(frozen=True)
class Material:
    """The sheet's material: its thickness in the job's unit (more than 0; the library converts an inch
    job's), its tensile value (the dialog's hardness for a material code it has no row for), and either
    its code (1 cold rolled steel, 3 aluminium, 5 stainless steel, 7 hot rolled steel; 2, 4, 6 and 8 are
    known too) or its name ("Aluminium", "Hot Rolled Steel", "Cold Rolled Steel", "Stainless Steel",
    written exactly so)."""

    thickness: float
    tensile: float = 0.0
    code: Optional[int] = None
    name: Optional[str] = None

    def __post_init__(self) -> None:
        for field in ("thickness", "tensile"):
            value = getattr(self, field)
            if isinstance(value, bool) or not isinstance(value, numbers.Real) or not math.isfinite(value):
                raise InputError(ERROR_ARGUMENT, "material.%s: expected a finite number, found %r" % (field, value),
                                 "material." + field)
        if not self.thickness > 0:
            raise InputError(ERROR_ARGUMENT, "material.thickness: %r; the thickness must be more than 0" %
                             self.thickness, "material.thickness")
        if (self.code is None) == (self.name is None):
            raise InputError(ERROR_ARGUMENT, "material: give exactly one of code and name", "material")
        if self.code is not None and (isinstance(self.code, bool) or not isinstance(self.code, numbers.Integral)
                                      or not -2 ** 31 <= self.code < 2 ** 31):
            raise InputError(ERROR_ARGUMENT, "material.code: expected a whole number, found %r" % (self.code,),
                             "material.code")
        if self.name is not None and not isinstance(self.name, str):
            raise InputError(ERROR_ARGUMENT, "material.name: expected a text, found %r" % (self.name,),
                             "material.name")


@dataclass(frozen=True)
class Paths:
    """The part file path (the programs are written beside it and named after it), the folder of the
    material table files f_1 ... f_4, and the tool-name conversion file; None for none. Paths are the file
    system's (str, bytes or path objects; kept as str, with the file system's encoding); a relative one is
    taken relative to the current folder when the job is generated."""

    part_file: str
    table_folder: Optional[str] = None
    tool_name_file: Optional[str] = None

    def __init__(self, part_file: PathLike, table_folder: Optional[PathLike] = None,
                 tool_name_file: Optional[PathLike] = None):
        object.__setattr__(self, "part_file", _path(part_file, "paths.part_file", required=True))
        object.__setattr__(self, "table_folder", _path(table_folder, "paths.table_folder"))
        object.__setattr__(self, "tool_name_file", _path(tool_name_file, "paths.tool_name_file"))


def _encoded(path: Optional[str]) -> Optional[bytes]:
    return os.fsencode(path) if path is not None else None


@dataclass(frozen=True)
class JobRun:
    """A run the generation cuts the job's steps into: neighbouring steps with the same SetupIndex, which
    get one program creation dialog and one program. first_step and last_step are positions in the job's
    steps (from 0); setup_index is the SetupIndex of the run's setup (the steps' SetupIndex - 1), setup its
    position among the job's setups (-1 when the job has none such)."""

    first_step: int
    last_step: int
    setup_index: int
    setup: int


# Each kind of record: its C interface name, its record kind for PPDriverJobCount and the job's list.
_KINDS = {
    Step: ("Step", _native.RECORD_STEP, "steps"),
    Tool: ("Tool", _native.RECORD_TOOL, "tools"),
    Setup: ("Setup", _native.RECORD_SETUP, "setups"),
    Machine: ("Machine", _native.RECORD_MACHINE, "machines"),
    BackGauge: ("BackGauge", _native.RECORD_BACK_GAUGE, "back_gauges"),
}


class Job:
    """A job held by the library, made in code or loaded from a job file:

        job = ppdriver.Job(unit=0, material=ppdriver.Material(2.0, 40, code=1),
                           paths=ppdriver.Paths("out/bracket.kvt", "tables", "tools.txt"),
                           steps=[ppdriver.Step(...)], tools=[...], setups=[...], machines=[...],
                           back_gauges=[...])
        job = ppdriver.Job.load("examples/bracket-mm.json")

    The records are copied into the job when it is made (or added with add()); a record changed afterwards
    does not change the job. A record the library refuses raises an InputError that names it ("steps[2]")
    and whose text names the field; nothing of such a job is kept. What the records must agree on (every
    step's setup there, every tool name a tool's, the table file of the material) is checked when the job
    is generated.

    Reading the job back (unit, material, paths, steps, ...) gives what the library holds: lengths in
    millimetres, so a step read back from an inch job is not to be added to an inch job again.
    """

    def __init__(self, *, unit: int = 0, material: Material, paths: Paths, steps: Iterable[Any] = (),
                 tools: Iterable[Any] = (), setups: Iterable[Any] = (), machines: Iterable[Any] = (),
                 back_gauges: Iterable[Any] = ()):
        lib = _native.library()
        if not isinstance(material, Material):
            raise InputError(ERROR_ARGUMENT, "material: expected a ppdriver.Material, found %r" % (material,),
                             "material")
        if not isinstance(paths, Paths):
            raise InputError(ERROR_ARGUMENT, "paths: expected a ppdriver.Paths, found %r" % (paths,), "paths")
        lists = [records_of(kind, given, _KINDS[kind][2])
                 for kind, given in ((Step, steps), (Tool, tools), (Setup, setups), (Machine, machines),
                                     (BackGauge, back_gauges))]
        handle = ctypes.c_void_p()
        _call(lib.PPDriverJobCreate(ctypes.byref(handle)))
        self._handle: Optional[ctypes.c_void_p] = handle
        try:
            if isinstance(unit, bool) or not isinstance(unit, numbers.Integral) or not -2 ** 31 <= unit < 2 ** 31:
                raise InputError(ERROR_ARGUMENT, "unit: expected 0 (millimetre) or 1 (inch), found %r" % (unit,),
                                 "unit")
            _call(lib.PPDriverJobSetUnit(handle, unit), "unit")
            if material.name is not None:
                _call(lib.PPDriverJobSetMaterialByName(handle, material.thickness, material.tensile,
                                                       material.name.encode("utf-8")), "material.name")
            else:
                _call(lib.PPDriverJobSetMaterialByCode(handle, material.thickness, material.tensile, material.code),
                      "material")
            self._set_paths(paths)
            for records in lists:
                for record in records:
                    self.add(record)
        except BaseException:
            self.close()
            raise

    @classmethod
    def load(cls, path: PathLike) -> "Job":
        """Reads a job file of the documented JSON format (docs/job-file.md) as `ppdriver run` reads it; "-"
        reads standard input. Relative paths of the file are taken relative to its folder. A file with a
        fault raises an InputError with the message `ppdriver run` gives ("job.json: /steps/2/ToolID/0:
        ..."); a file that cannot be read the same with the system's reason."""
        lib = _native.library()
        handle = ctypes.c_void_p()
        encoded = os.fsencode(path)
        _call(lib.PPDriverJobLoadFile(encoded, ctypes.byref(handle)))
        job = cls.__new__(cls)
        job._handle = handle
        return job

    # --- what the job holds --------------------------------------------------------------------------------

    def _live(self) -> ctypes.c_void_p:
        if self._handle is None:
            raise Error(ERROR_ARGUMENT, "ppdriver.Job: the job is closed")
        return self._handle

    @property
    def unit(self) -> int:
        """The length unit of the job's lengths: 0 millimetre, 1 inch."""
        unit = ctypes.c_int32()
        _call(_native.library().PPDriverJobGetUnit(self._live(), ctypes.byref(unit)))
        return unit.value

    @property
    def material(self) -> Material:
        """The material as it was given (by code, or by name)."""
        thickness, tensile, code, name = ctypes.c_float(), ctypes.c_float(), ctypes.c_int32(), ctypes.c_char_p()
        _call(_native.library().PPDriverJobGetMaterial(self._live(), ctypes.byref(thickness), ctypes.byref(tensile),
                                                       ctypes.byref(code), ctypes.byref(name)))
        from .records import _shortest_float32
        if name.value is not None:
            return Material(_shortest_float32(thickness.value), _shortest_float32(tensile.value),
                            name=name.value.decode("utf-8"))
        return Material(_shortest_float32(thickness.value), _shortest_float32(tensile.value), code=code.value)

    @property
    def paths(self) -> Paths:
        """The three paths (a job file's relative paths taken relative to its folder)."""
        part, tables, tools = ctypes.c_char_p(), ctypes.c_char_p(), ctypes.c_char_p()
        _call(_native.library().PPDriverJobGetPaths(self._live(), ctypes.byref(part), ctypes.byref(tables),
                                                    ctypes.byref(tools)))
        return Paths(part.value or b"", tables.value, tools.value)

    def _set_paths(self, paths: Paths) -> None:
        _call(_native.library().PPDriverJobSetPaths(self._live(), _encoded(paths.part_file),
                                                    _encoded(paths.table_folder), _encoded(paths.tool_name_file)),
              "paths")

    def _records(self, kind: Type[Record]) -> List[Record]:
        lib = _native.library()
        name, record_kind, _ = _KINDS[kind]
        count = ctypes.c_int32()
        _call(lib.PPDriverJobCount(self._live(), record_kind, ctypes.byref(count)))
        get = getattr(lib, "PPDriverJobGet" + name)
        records = []
        for index in range(count.value):
            struct = kind._struct()
            struct.size = ctypes.sizeof(kind._struct)
            _call(get(self._live(), index, ctypes.byref(struct)))
            records.append(kind._from_struct(struct))
        return records

    @property
    def steps(self) -> List[Step]:
        """The bend steps, in the job's order."""
        return self._records(Step)  # type: ignore[return-value]

    @property
    def tools(self) -> List[Tool]:
        return self._records(Tool)  # type: ignore[return-value]

    @property
    def setups(self) -> List[Setup]:
        return self._records(Setup)  # type: ignore[return-value]

    @property
    def machines(self) -> List[Machine]:
        return self._records(Machine)  # type: ignore[return-value]

    @property
    def back_gauges(self) -> List[BackGauge]:
        return self._records(BackGauge)  # type: ignore[return-value]

    @property
    def runs(self) -> List[JobRun]:
        """The runs the generation will cut the steps into, in their order."""
        lib = _native.library()
        count = ctypes.c_int32()
        _call(lib.PPDriverJobRunCount(self._live(), ctypes.byref(count)))
        runs = []
        for index in range(count.value):
            run = _native.PPDriverRun()
            run.size = ctypes.sizeof(run)
            _call(lib.PPDriverJobGetRun(self._live(), index, ctypes.byref(run)))
            runs.append(JobRun(run.firstStep, run.lastStep, run.setupIndex, run.setup))
        return runs

    def add(self, *records: Record) -> None:
        """Appends records to the job, each to the list of its kind, in the order given."""
        lib = _native.library()
        for record in records:
            kind = type(record)
            if kind not in _KINDS:
                raise InputError(ERROR_ARGUMENT, "Job.add: expected a Step, Tool, Setup, Machine or BackGauge, "
                                 "found %r" % (record,), None)
            name, record_kind, where = _KINDS[kind]
            count = ctypes.c_int32()
            _call(lib.PPDriverJobCount(self._live(), record_kind, ctypes.byref(count)))
            # `texts` holds what the struct's texts point to until the library has copied them.
            struct, texts = record._to_struct()
            status = getattr(lib, "PPDriverJobAdd" + name)(self._live(), ctypes.byref(struct))
            del texts
            _call(status, "%s[%d]" % (where, count.value))

    # --- releasing it ---------------------------------------------------------------------------------------

    def close(self) -> None:
        """Releases the job in the library; the job cannot be used afterwards. Also done when the job is
        garbage-collected, or at the end of a `with` block."""
        handle, self._handle = getattr(self, "_handle", None), None
        if handle is not None and _native._library is not None:
            _native._library.PPDriverJobDestroy(handle)

    def __enter__(self) -> "Job":
        return self

    def __exit__(self, *exc: Any) -> None:
        self.close()

    def __del__(self) -> None:
        try:
            self.close()
        except Exception:
            pass

    def __repr__(self) -> str:
        if self._handle is None:
            return "<ppdriver.Job (closed)>"
        count = ctypes.c_int32()
        _call(_native.library().PPDriverJobCount(self._handle, _native.RECORD_STEP, ctypes.byref(count)))
        return "<ppdriver.Job unit=%d, %s, %d steps>" % (self.unit, self.paths.part_file, count.value)
