"""The C interface of ppdriver (ppdriver_c.h) declared for ctypes, and the library it is loaded from.

Everything here mirrors the header: the structs field for field, in the header's order and with its
fixed-width types (ctypes lays them out as the platform's C compiler does), and every function with its
argument and result types. The library is loaded at the first use, not at import; its struct sizes are
checked against these declarations then.
"""

from __future__ import annotations

import ctypes
import os
import sys
from ctypes import (CFUNCTYPE, POINTER, Structure, c_char_p, c_double, c_float, c_int16, c_int32, c_uint8,
                    c_uint32, c_void_p)
from typing import Optional

from .errors import Error, UnavailableError

# Status codes (PPDriverStatus).
OK = 0
ERROR_ARGUMENT = 1
ERROR_TEXT = 2
ERROR_JOB = 3
ERROR_UNAVAILABLE = 4
ERROR_GENERATION = 5
ERROR_MEMORY = 6
ERROR_INTERNAL = 7

# Kinds of records, for PPDriverJobCount.
RECORD_STEP = 1
RECORD_TOOL = 2
RECORD_SETUP = 3
RECORD_MACHINE = 4
RECORD_BACK_GAUGE = 5

# Kinds of outcomes (PPDriverOutcome.kind).
OUTCOME_MESSAGE = 1
OUTCOME_DIALOG_CLOSED = 2
OUTCOME_PROGRAM = 3
OUTCOME_RUN = 4
OUTCOME_STEP_WARNING = 5
OUTCOME_STEP_WITHOUT_BEND_DATA = 6
OUTCOME_FAILURE = 7

# Results of a run (the value of OUTCOME_RUN).
RUN_CONFIRMED = 1
RUN_CANCELLED = 2
RUN_REFUSED = 3

GENERATE_MESSAGES_TO_HOST = 1


class PPDriverStep(Structure):
    _fields_ = [
        ("size", c_uint32),
        ("NumberInSquence", c_int32),
        ("XX", c_double * 4),
        ("YY", c_double * 4),
        ("ZZ", c_double * 4),
        ("MaterialVPos", c_double),
        ("BendingSpeed", c_double),
        ("SetUpName", c_char_p),
        ("ToolID", c_char_p * 6),
        ("AuxFunc", c_char_p),
        ("SetupIndex", c_int32),
        ("BendType", c_int32),
        ("ControlType", c_int32),
        ("StepValue", c_float),
        ("BendLength", c_float),
        ("BendAngle", c_float),
        ("Y1", c_float),
        ("Y2", c_float),
        ("BendDeduction", c_float),
        ("TonnageValue", c_float),
        ("ODC", c_float),
        ("RetractStroke", c_float),
        ("Offset", c_float),
        ("RayID", c_int32 * 6),
        ("PinchPointValue", c_float),
        ("DwellBG", c_float),
        ("DwellEndBend", c_float),
        ("Y1Compen", c_float),
        ("Y2Compen", c_float),
        ("X1Compen", c_float),
        ("X2Compen", c_float),
        ("R1Compen", c_float),
        ("R2Compen", c_float),
        ("Z1Compen", c_float),
        ("Z2Compen", c_float),
        ("AngleCompen", c_float),
        ("FlangeLength", c_float),
        ("CycleNo", c_int16),
        ("CoiningFlag", c_int16),
        ("Mode", c_int16),
        ("FlagAutoCompen", c_int16),
        ("BGRetractFlag", c_int16),
        ("ReturnSpeed", c_int16),
        ("BendNoBGPos", c_int16),
        ("FlagSheetMove", c_int16),
        ("SequenceOrder", c_int16),
        ("ToolReverse", c_uint8 * 6),
    ]


class PPDriverTool(Structure):
    _fields_ = [
        ("size", c_uint32),
        ("NumProfilePoint", c_int32),
        ("Profile", (c_double * 2) * 64),
        ("TipPoint", c_double * 2),
        ("PrmyAttachPoint", c_double * 2),
        ("SlaveAttachPoint", c_double * 2),
        ("ToolHeight", c_double),
        ("ToolRealHeight", c_double),
        ("ToolWidth", c_double),
        ("Edge2ForceLine", c_double),
        ("VWidth", c_double),
        ("Angle", c_double),
        ("Radius", c_double),
        ("XAttachOffset", c_double),
        ("StepHeight", c_double),
        ("MaxThickness", c_double),
        ("MinThickness", c_double),
        ("FollowAngle", c_double),
        ("BackAngle", c_double),
        ("FrontOffset", c_double),
        ("BgEdgeMoveIn", c_double),
        ("MidPointOffset", c_double),
        ("SecondFollowAngle", c_double),
        ("TipRadius", c_double),
        ("TipOffset", c_double),
        ("VOffset", c_double),
        ("TipHeightOffset", c_double),
        ("TipAngle", c_double),
        ("VAngle", c_double),
        ("ToolName", c_char_p),
        ("ToolType", c_char_p),
        ("Category", c_char_p),
        ("reserved", c_char_p),
        ("SmallorLarger", c_int32),
        ("Flag4Die", c_int32),
        ("FollowType", c_int32),
        ("Sectional", c_int32),
        ("PunchResistance", c_float),
        ("DieResistance", c_float),
        ("Reverse", c_uint8),
        ("padding", c_uint8 * 7),
    ]


class PPDriverSetup(Structure):
    _fields_ = [
        ("size", c_uint32),
        ("ControlType", c_int32),
        ("SetupName", c_char_p),
        ("MachineModel", c_char_p),
        ("UserMachineName", c_char_p),
        ("reserved", c_char_p),
        ("SetupIndex", c_int32),
        ("BendingCoefficient", c_float),
    ]


class PPDriverMachine(Structure):
    _fields_ = [
        ("size", c_uint32),
        ("CylinderNumber", c_int32),
        ("Tonnage", c_double),
        ("MinTonnage", c_double),
        ("FrameTightness", c_double),
        ("OriginPressure", c_double),
        ("MaxPressure", c_double),
        ("MaxBendingLength", c_double),
        ("MaxStrokeHeight", c_double),
        ("OpenHeight", c_double),
        ("SignificantHeight", c_double),
        ("LowerBeamHeight", c_double),
        ("MainBeamSpan", c_double),
        ("SignifcantSpan", c_double),
        ("MainBodyDepth", c_double),
        ("UpBeamProfile", ((c_double * 3) * 64) * 32),
        ("LowBeamProfile", ((c_double * 3) * 64) * 32),
        ("UpBeamAttach", c_double * 2),
        ("LowBeamAttach", c_double * 2),
        ("ClampLength", c_double),
        ("ClampPitch", c_double),
        ("DefaultPHLLength", c_double),
        ("DefaultPHLPitch", c_double),
        ("PHLProfile", (c_double * 2) * 64),
        ("PHLTopAttach", c_double * 2),
        ("PHLPunchAttach", (c_double * 2) * 2),
        ("PHLClampAttach", (c_double * 2) * 2),
        ("ClampProfile", (c_double * 2) * 64),
        ("ClampAttach", c_double * 2),
        ("UserMachineName", c_char_p),
        ("MachineName", c_char_p),
        ("CtrlSystem", c_char_p),
        ("FingerType", c_char_p),
        ("ProtocolBoard", c_char_p),
        ("reserved", c_char_p),
        ("BlockInUpBeam", c_int32),
        ("BlockInLowBeam", c_int32),
        ("ExtrusionVectorBlockOfUpBeam", (c_float * 3) * 32),
        ("ExtrusionVectorBlockOfLowerBeam", (c_float * 3) * 32),
        ("NumUpBeamPoint", c_int32 * 32),
        ("NumLowerBeamPoint", c_int32 * 32),
        ("NumPHLPoint", c_int32),
        ("NumClampPoint", c_int32),
        ("LengthUnit", c_uint8),
        ("clampAtCerter", c_uint8),
        ("padding", c_uint8 * 6),
    ]


class PPDriverBackGauge(Structure):
    _fields_ = [
        ("size", c_uint32),
        ("Num", c_int32),
        ("FingerWidth", c_double),
        ("FingerThickness", c_double),
        ("FingerVLower", c_double),
        ("FingerVUpper", c_double),
        ("FingerContactMin", c_double),
        ("YRangeMin", c_double),
        ("YRangeMax", c_double),
        ("ZRangeMin", c_double),
        ("ZRangeMax", c_double),
        ("BodyProfile", (c_double * 3) * 64),
        ("BodyDir", c_double * 3),
        ("FingerProfile", (c_double * 3) * 64),
        ("FingerDir", c_double * 3),
        ("MotorProfile", (c_double * 3) * 64),
        ("MotorDir", c_double * 3),
        ("ControlSystem", c_char_p),
        ("FingerType", c_char_p),
        ("NumberOfAxis", c_int32),
        ("AdjustmentMethod", c_int32),
        ("LengthUnit", c_int32),
        ("FingerAdjustLocation", c_int32),
        ("FingerAdjustHeight", c_int32),
        ("FingerHLeft", c_int32),
        ("FingerHRight", c_int32),
        ("NumBodyPoint", c_int32),
        ("NumFingerPoint", c_int32),
        ("NumMotorPoint", c_int32),
    ]


class PPDriverRun(Structure):
    _fields_ = [
        ("size", c_uint32),
        ("firstStep", c_int32),
        ("lastStep", c_int32),
        ("setupIndex", c_int32),
        ("setup", c_int32),
        ("reserved", c_int32),
    ]


class PPDriverOutcome(Structure):
    _fields_ = [
        ("size", c_uint32),
        ("kind", c_int32),
        ("run", c_int32),
        ("value", c_int32),
        ("controlId", c_int32),
        ("setupIndex", c_int32),
        ("firstStep", c_int32),
        ("lastStep", c_int32),
        ("step", c_int32),
        ("messageId", c_int32),
        ("steps", c_int32),
        ("records", c_int32),
        ("systemError", c_int32),
        ("leftToHost", c_int32),
        ("text", c_char_p),
        ("operatorInterface", c_char_p),
        ("path", c_char_p),
        ("programName", c_char_p),
        ("partReference", c_char_p),
        ("call", c_char_p),
        ("reason", c_char_p),
        ("reserved", c_char_p),
    ]


# void (*)(const PPDriverResult* result, int32_t index, void* context), with the C calling convention.
OutcomeCallback = CFUNCTYPE(None, c_void_p, c_int32, c_void_p)


class PPDriverGenerateOptions(Structure):
    _fields_ = [
        ("size", c_uint32),
        ("flags", c_uint32),
        ("onOutcome", OutcomeCallback),
        ("context", c_void_p),
    ]


# The structs by their names in the header, for the size check.
STRUCTS = (PPDriverStep, PPDriverTool, PPDriverSetup, PPDriverMachine, PPDriverBackGauge, PPDriverRun,
           PPDriverOutcome, PPDriverGenerateOptions)

_status = c_int32
_handle = c_void_p
_out_handle = POINTER(c_void_p)
_text = c_char_p
_out_text = POINTER(c_char_p)

# Name: (result type, argument types).
_FUNCTIONS = {
    "PPDriverErrorMessage": (_text, []),
    "PPDriverStructSize": (_status, [_text, POINTER(c_uint32)]),
    "PPDriverJobCreate": (_status, [_out_handle]),
    "PPDriverJobDestroy": (None, [_handle]),
    "PPDriverJobLoadFile": (_status, [_text, _out_handle]),
    "PPDriverJobSetUnit": (_status, [_handle, c_int32]),
    "PPDriverJobSetMaterialByCode": (_status, [_handle, c_float, c_float, c_int32]),
    "PPDriverJobSetMaterialByName": (_status, [_handle, c_float, c_float, _text]),
    "PPDriverJobSetPaths": (_status, [_handle, _text, _text, _text]),
    "PPDriverStepDefaults": (_status, [POINTER(PPDriverStep)]),
    "PPDriverToolDefaults": (_status, [POINTER(PPDriverTool)]),
    "PPDriverSetupDefaults": (_status, [POINTER(PPDriverSetup)]),
    "PPDriverMachineDefaults": (_status, [POINTER(PPDriverMachine)]),
    "PPDriverBackGaugeDefaults": (_status, [POINTER(PPDriverBackGauge)]),
    "PPDriverJobAddStep": (_status, [_handle, POINTER(PPDriverStep)]),
    "PPDriverJobAddTool": (_status, [_handle, POINTER(PPDriverTool)]),
    "PPDriverJobAddSetup": (_status, [_handle, POINTER(PPDriverSetup)]),
    "PPDriverJobAddMachine": (_status, [_handle, POINTER(PPDriverMachine)]),
    "PPDriverJobAddBackGauge": (_status, [_handle, POINTER(PPDriverBackGauge)]),
    "PPDriverJobGetUnit": (_status, [_handle, POINTER(c_int32)]),
    "PPDriverJobGetMaterial": (_status, [_handle, POINTER(c_float), POINTER(c_float), POINTER(c_int32), _out_text]),
    "PPDriverJobGetPaths": (_status, [_handle, _out_text, _out_text, _out_text]),
    "PPDriverJobCount": (_status, [_handle, c_int32, POINTER(c_int32)]),
    "PPDriverJobGetStep": (_status, [_handle, c_int32, POINTER(PPDriverStep)]),
    "PPDriverJobGetTool": (_status, [_handle, c_int32, POINTER(PPDriverTool)]),
    "PPDriverJobGetSetup": (_status, [_handle, c_int32, POINTER(PPDriverSetup)]),
    "PPDriverJobGetMachine": (_status, [_handle, c_int32, POINTER(PPDriverMachine)]),
    "PPDriverJobGetBackGauge": (_status, [_handle, c_int32, POINTER(PPDriverBackGauge)]),
    "PPDriverJobRunCount": (_status, [_handle, POINTER(c_int32)]),
    "PPDriverJobGetRun": (_status, [_handle, c_int32, POINTER(PPDriverRun)]),
    "PPDriverChooseOperatorInterface": (_status, [_text]),
    "PPDriverOperatorInterfaceName": (_status, [_out_text]),
    "PPDriverCreateSerialCounterKey": (_status, []),
    "PPDriverJobGenerate": (_status, [_handle, POINTER(PPDriverGenerateOptions), _out_handle]),
    "PPDriverResultCount": (_status, [_handle, POINTER(c_int32)]),
    "PPDriverResultGet": (_status, [_handle, c_int32, POINTER(PPDriverOutcome)]),
    "PPDriverResultPartFile": (_status, [_handle, _out_text]),
    "PPDriverResultDestroy": (None, [_handle]),
}


def _installed_library() -> Optional[str]:
    """The library an installed package belongs to: what the build wrote into _location.py (a path
    relative to this folder, or a bare file name for the system's loader to find), or None for a package
    that was not installed."""
    try:
        from . import _location  # type: ignore[attr-defined]
    except ImportError:
        return None
    name = _location.LIBRARY
    if os.path.basename(name) == name:
        return name
    return os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), name))


def _default_library() -> str:
    if sys.platform == "win32":
        return "ppdriver.dll"
    return "libppdriver.so.0"


def library_name() -> str:
    """The library the package loads: PPDRIVER_LIBRARY when it is set, else the library of the prefix the
    package is installed in, else the system's libppdriver.so.0 (ppdriver.dll on Windows)."""
    named = os.environ.get("PPDRIVER_LIBRARY", "")
    if named:
        return named
    return _installed_library() or _default_library()


class _Library:
    """The loaded library with its functions declared; its struct sizes checked against ours."""

    def __init__(self, name: str):
        self.name = name
        try:
            self.dll = ctypes.CDLL(name)
        except OSError as e:
            where = " (PPDRIVER_LIBRARY)" if os.environ.get("PPDRIVER_LIBRARY") else ""
            raise UnavailableError(ERROR_UNAVAILABLE, "ppdriver: cannot load the library %s%s: %s" % (name, where, e)) \
                from None
        for function, (result, arguments) in _FUNCTIONS.items():
            try:
                f = getattr(self.dll, function)
            except AttributeError:
                raise UnavailableError(ERROR_UNAVAILABLE, "ppdriver: the library %s has no function %s: it is older "
                                       "than this package" % (name, function)) from None
            f.restype = result
            f.argtypes = arguments
            setattr(self, function, f)
        for struct in STRUCTS:
            size = c_uint32(0)
            if self.PPDriverStructSize(struct.__name__.encode(), ctypes.byref(size)) != OK:
                raise UnavailableError(ERROR_UNAVAILABLE, "ppdriver: the library %s: %s" % (name, self.error_message()))
            if ctypes.sizeof(struct) > size.value:
                raise UnavailableError(ERROR_UNAVAILABLE, "ppdriver: the library %s is older than this package: its "
                                       "%s has %d bytes, this package's %d" % (name, struct.__name__, size.value,
                                                                               ctypes.sizeof(struct)))

    def error_message(self) -> str:
        return (self.PPDriverErrorMessage() or b"").decode("utf-8", "replace")


_library: Optional[_Library] = None


def library() -> _Library:
    """The library, loaded at the first call."""
    global _library
    if _library is None:
        _library = _Library(library_name())
    return _library


def defaults(struct: type) -> Structure:
    """A struct with the library's defaults for its record."""
    record = struct()
    record.size = ctypes.sizeof(struct)
    function = getattr(library(), struct.__name__ + "Defaults")
    if function(ctypes.byref(record)) != OK:
        raise Error(ERROR_INTERNAL, library().error_message())
    return record
