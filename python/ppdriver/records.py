"""The five records of a job: Step, Tool, Setup, Machine and BackGauge.

Each field is the field of the same name of the library's class (CPPStepInfo, CPPTool, CPPSetup, CPPMachine,
CPPBGauge), spelled as the class and the job file spell it (`NumberInSquence`, `SignifcantSpan`,
`clampAtCerter`). A new record holds the class's defaults; a field is given as a keyword or set as an
attribute, and a value of the wrong type or outside the field's range is refused there and then with an
InputError naming the field:

    step = ppdriver.Step(NumberInSquence=1, SetupIndex=1, BendAngle=90, BendLength=1000,
                         XX=[120.0, 120.0], ToolID=["P88S-SEC", "D16-88", "DH-60", "", "SP-20"])
    step.StepValue = 120.0
    step.CycleNo = 40000      # InputError: Step.CycleNo: 40000 is outside -32768..32767

Values: whole numbers (int) for the int and short fields, numbers (int or float, finite) for the float and
double fields, bool (or 0 and 1) for the flags, str for the texts (8-bit: every character U+0001 to U+00FF),
and sequences for the arrays, nested per dimension; a shorter sequence leaves the rest 0, a longer one is
refused. Arrays are kept as tuples, so that an element can only change through the field.

The step's lengths StepValue, BendLength, ODC, RetractStroke, Offset and BendingSpeed are in the job's unit
and converted when the step is added to a job; None keeps the record's default (ODC 251 mm and BendingSpeed 8,
the others 0). Their range depends on the unit: a value beyond the millimetre range is refused when it is
set, one that an inch job takes beyond it when the step is added. The back-gauge values XX, YY and ZZ are in
the job's unit too; every other length is in millimetres.

A record read back from a job (Job.steps, ...) holds what the library stores: millimetres, whole numbers
where the class keeps one.
"""

from __future__ import annotations

import ctypes
import math
import numbers
import struct
from typing import Any, ClassVar, Dict, Iterable, List, Optional, Tuple

from . import _native
from ._native import ERROR_ARGUMENT, ERROR_TEXT
from .errors import InputError

_FLOAT32_MAX = 3.4028234663852886e38
_WHOLE_LIMITS = {ctypes.c_int32: (-2 ** 31, 2 ** 31 - 1), ctypes.c_int16: (-2 ** 15, 2 ** 15 - 1)}
# The struct fields that are no record fields.
_NOT_FIELDS = ("size", "reserved", "padding")


def _shortest_float32(value: float) -> float:
    """The shortest decimal that is the same single-precision number as `value` (0.2, not
    0.20000000298023224), so that a field reads back as it was written."""
    if not math.isfinite(value):
        return value
    for digits in range(1, 10):
        shorter = float("%.*g" % (digits, value))
        if struct.unpack("f", struct.pack("f", shorter))[0] == value:
            return shorter
    return value


def _kind_name(value: Any) -> str:
    text = repr(value)
    if len(text) > 40:
        text = text[:37] + "..."
    return "%s (%s)" % (text, type(value).__name__)


class _Field:
    """One field: how a value is checked and kept, and how it goes into and out of the C struct."""

    def __init__(self, name: str, ctype: Any, bound: Optional[float] = None, length: bool = False,
                 most_characters: Optional[int] = None):
        self.name = name
        self.shape: Tuple[int, ...] = ()
        while hasattr(ctype, "_length_"):
            self.shape += (ctype._length_,)
            ctype = ctype._type_
        self.element = ctype
        self.bound = bound
        self.length = length  # a step length in the job's unit; None keeps the default
        self.most_characters = most_characters

    # --- checking a value as it is set -----------------------------------------------------------------

    def check(self, value: Any, where: str) -> Any:
        if self.shape:
            return self._check_array(value, self.shape, where)
        return self._check_element(value, where)

    def _check_array(self, value: Any, shape: Tuple[int, ...], where: str) -> Tuple[Any, ...]:
        if isinstance(value, (str, bytes, dict)) or not hasattr(value, "__iter__"):
            raise InputError(ERROR_ARGUMENT, "%s: expected a sequence of %d, found %s" % (
                where, shape[0], _kind_name(value)), where)
        items = list(value)
        if len(items) > shape[0]:
            raise InputError(ERROR_ARGUMENT, "%s: %d values, more than %d" % (where, len(items), shape[0]), where)
        checked = []
        for i in range(shape[0]):
            element = "%s[%d]" % (where, i)
            if i < len(items):
                item = items[i]
            else:
                item = self._zero(shape[1:])
            if len(shape) > 1:
                checked.append(self._check_array(item, shape[1:], element))
            else:
                checked.append(self._check_element(item, element))
        return tuple(checked)

    def _zero(self, shape: Tuple[int, ...]) -> Any:
        if shape:
            return ()
        if self.element is ctypes.c_char_p:
            return ""
        if self.element is ctypes.c_uint8:
            return False
        if self.element in _WHOLE_LIMITS:
            return 0
        return 0.0

    def _check_element(self, value: Any, where: str) -> Any:
        e = self.element
        if e is ctypes.c_char_p:
            return _check_text(value, where, self.most_characters)
        if e is ctypes.c_uint8:
            if isinstance(value, bool):
                return value
            if isinstance(value, numbers.Integral) and value in (0, 1):
                return bool(value)
            raise InputError(ERROR_ARGUMENT, "%s: expected true or false, found %s" % (where, _kind_name(value)),
                             where)
        if e in _WHOLE_LIMITS:
            if isinstance(value, bool) or not isinstance(value, numbers.Integral):
                raise InputError(ERROR_ARGUMENT, "%s: expected a whole number, found %s" % (where, _kind_name(value)),
                                 where)
            lo, hi = _WHOLE_LIMITS[e]
            if not lo <= value <= hi:
                raise InputError(ERROR_ARGUMENT, "%s: %d is outside %d..%d" % (where, value, lo, hi), where)
            return int(value)
        if value is None and self.length:
            return None
        if isinstance(value, bool) or not isinstance(value, numbers.Real):
            raise InputError(ERROR_ARGUMENT, "%s: expected a number, found %s" % (where, _kind_name(value)), where)
        number = float(value)
        if not math.isfinite(number):
            raise InputError(ERROR_ARGUMENT, "%s: %s is not a finite number" % (where, value), where)
        bound = self.bound
        if bound is None and e is ctypes.c_float:
            bound = _FLOAT32_MAX
        if bound is not None and abs(number) > bound:
            unit = " mm" if self.length else ""
            raise InputError(ERROR_ARGUMENT, "%s: %s is outside %s..%s%s" % (
                where, _number(number), _number(-bound), _number(bound), unit), where)
        return number

    # --- the C struct ------------------------------------------------------------------------------------

    def to_c(self, value: Any, record: Any, keep: List[bytes]) -> None:
        if not self.shape:
            setattr(record, self.name, self._element_to_c(value, keep))
            return
        self._array_to_c(value, getattr(record, self.name), keep)

    def _array_to_c(self, value: Tuple[Any, ...], target: Any, keep: List[bytes]) -> None:
        for i, item in enumerate(value):
            if isinstance(item, tuple):
                self._array_to_c(item, target[i], keep)
            else:
                target[i] = self._element_to_c(item, keep)

    def _element_to_c(self, value: Any, keep: List[bytes]) -> Any:
        if self.element is ctypes.c_char_p:
            encoded = value.encode("utf-8")
            keep.append(encoded)
            return encoded
        if value is None:
            return math.nan
        return value

    def from_c(self, record: Any) -> Any:
        value = getattr(record, self.name)
        if self.shape:
            return self._array_from_c(value)
        return self._element_from_c(value)

    def _array_from_c(self, value: Any) -> Tuple[Any, ...]:
        if hasattr(value, "_length_") and hasattr(value._type_, "_length_"):
            return tuple(self._array_from_c(item) for item in value)
        return tuple(self._element_from_c(item) for item in value)

    def _element_from_c(self, value: Any) -> Any:
        e = self.element
        if e is ctypes.c_char_p:
            return (value or b"").decode("utf-8")
        if e is ctypes.c_uint8:
            return bool(value)
        if e in _WHOLE_LIMITS:
            return int(value)
        if self.length and math.isnan(value):
            return None
        if e is ctypes.c_float:
            return _shortest_float32(value)
        return float(value)


def _number(value: float) -> str:
    return ("%.15g" % value)


def _check_text(value: Any, where: str, most: Optional[int]) -> str:
    if value is None:
        return ""
    if not isinstance(value, str):
        raise InputError(ERROR_ARGUMENT, "%s: expected a text, found %s" % (where, _kind_name(value)), where)
    for character in value:
        if character == "\0" or ord(character) > 0xFF:
            raise InputError(ERROR_TEXT, "%s: the character %r (U+%04X) is not one of the library's 8-bit texts' "
                             "characters U+0001 to U+00FF" % (where, character, ord(character)), where)
    if most is not None and len(value) > most:
        raise InputError(ERROR_ARGUMENT, "%s: %r is longer than %d characters" % (where, value, most), where)
    return value


class Record:
    """A job record; see the module's description. Records compare equal when every field is equal."""

    _struct: ClassVar[type]
    _special: ClassVar[Dict[str, Dict[str, Any]]] = {}
    _fields: ClassVar[Dict[str, _Field]]
    _defaults: ClassVar[Optional[Dict[str, Any]]] = None
    __slots__ = ("_values",)

    def __init_subclass__(cls, **kwargs: Any) -> None:
        super().__init_subclass__(**kwargs)
        cls._fields = {}
        for name, ctype in cls._struct._fields_:  # type: ignore[attr-defined]
            if name not in _NOT_FIELDS:
                cls._fields[name] = _Field(name, ctype, **cls._special.get(name, {}))
        declared = [name for name in cls.__dict__.get("__annotations__", {}) if not name.startswith("_")]
        if sorted(declared) != sorted(cls._fields):
            raise AssertionError("%s declares other fields than %s" % (cls.__name__, cls._struct.__name__))
        cls._defaults = None

    def __init__(self, **fields: Any):
        object.__setattr__(self, "_values", dict(self._default_values()))
        for name, value in fields.items():
            setattr(self, name, value)

    @classmethod
    def _default_values(cls) -> Dict[str, Any]:
        if cls._defaults is None:
            cls._defaults = cls._from_struct(_native.defaults(cls._struct))._values
        return cls._defaults

    @classmethod
    def field_names(cls) -> Tuple[str, ...]:
        """The record's fields, in the order of the C struct."""
        return tuple(cls._fields)

    def __getattr__(self, name: str) -> Any:
        try:
            return object.__getattribute__(self, "_values")[name]
        except KeyError:
            raise AttributeError("%s has no field %r" % (type(self).__name__, name)) from None

    def __setattr__(self, name: str, value: Any) -> None:
        field = self._fields.get(name)
        where = "%s.%s" % (type(self).__name__, name)
        if field is None:
            import difflib
            near = difflib.get_close_matches(name, self._fields, 1)
            hint = '; did you mean "%s"?' % near[0] if near else ""
            raise InputError(ERROR_ARGUMENT, "%s: unknown field of a %s%s" % (where, type(self).__name__, hint),
                             where)
        self._values[name] = field.check(value, where)

    def __eq__(self, other: object) -> bool:
        if type(other) is not type(self):
            return NotImplemented
        return self._values == other._values  # type: ignore[attr-defined]

    def __repr__(self) -> str:
        defaults = self._default_values()
        given = ["%s=%r" % (k, v) for k, v in self._values.items() if v != defaults[k]]
        return "%s(%s)" % (type(self).__name__, ", ".join(given))

    def __reduce__(self) -> Tuple[Any, ...]:
        # copy, deepcopy and pickle make the record again from its fields.
        return (_rebuilt, (type(self), self._values))

    def as_dict(self) -> Dict[str, Any]:
        """Every field by its name."""
        return dict(self._values)

    # --- the C struct ------------------------------------------------------------------------------------

    def _to_struct(self) -> Tuple[Any, List[bytes]]:
        """The C struct with this record's fields, and the texts it points to (to be kept while it is
        used)."""
        record = self._struct()
        record.size = ctypes.sizeof(self._struct)
        keep: List[bytes] = []
        for name, field in self._fields.items():
            field.to_c(self._values[name], record, keep)
        return record, keep

    @classmethod
    def _from_struct(cls, record: Any) -> "Record":
        made = cls.__new__(cls)
        object.__setattr__(made, "_values", {name: f.from_c(record) for name, f in cls._fields.items()})
        return made


def _rebuilt(kind: type, values: Dict[str, Any]) -> Record:
    made = kind.__new__(kind)
    object.__setattr__(made, "_values", dict(values))
    return made


_LENGTH_MM = 32767.0  # 16-bit fields in millimetres
_LONG_LENGTH_MM = 1e6  # lengths the program cuts to a few decimals in 32 bits
_GAUGE = 1e5  # back-gauge values
_WHOLE = 2e9  # values the program writer cuts to 32-bit whole numbers


class Step(Record):
    """A bend step (CPPStepInfo). ToolID holds up to 6 tool names of at most 31 characters: punch, die,
    die holder, -, spacer, -. BendInnerRadius has no setter and is not here."""

    _struct = _native.PPDriverStep
    _special = {
        "StepValue": {"bound": _LONG_LENGTH_MM, "length": True},
        "BendLength": {"bound": _LENGTH_MM, "length": True},
        "ODC": {"bound": _LENGTH_MM, "length": True},
        "RetractStroke": {"bound": _LONG_LENGTH_MM, "length": True},
        "Offset": {"bound": _LONG_LENGTH_MM, "length": True},
        "BendingSpeed": {"bound": _LENGTH_MM, "length": True},
        "XX": {"bound": _GAUGE},
        "YY": {"bound": _GAUGE},
        "ZZ": {"bound": _GAUGE},
        "TonnageValue": {"bound": _WHOLE},
        "FlangeLength": {"bound": _WHOLE},
        "ToolID": {"most_characters": 31},
    }
    NumberInSquence: int
    XX: Tuple[float, ...]
    YY: Tuple[float, ...]
    ZZ: Tuple[float, ...]
    MaterialVPos: float
    BendingSpeed: Optional[float]
    SetUpName: str
    ToolID: Tuple[str, ...]
    AuxFunc: str
    SetupIndex: int
    BendType: int
    ControlType: int
    StepValue: Optional[float]
    BendLength: Optional[float]
    BendAngle: float
    Y1: float
    Y2: float
    BendDeduction: float
    TonnageValue: float
    ODC: Optional[float]
    RetractStroke: Optional[float]
    Offset: Optional[float]
    RayID: Tuple[int, ...]
    PinchPointValue: float
    DwellBG: float
    DwellEndBend: float
    Y1Compen: float
    Y2Compen: float
    X1Compen: float
    X2Compen: float
    R1Compen: float
    R2Compen: float
    Z1Compen: float
    Z2Compen: float
    AngleCompen: float
    FlangeLength: float
    CycleNo: int
    CoiningFlag: int
    Mode: int
    FlagAutoCompen: int
    BGRetractFlag: int
    ReturnSpeed: int
    BendNoBGPos: int
    FlagSheetMove: int
    SequenceOrder: int
    ToolReverse: Tuple[bool, ...]


class Tool(Record):
    """A tool (CPPTool): a punch, a die, a die holder or a spacer, found by its ToolName."""

    _struct = _native.PPDriverTool
    NumProfilePoint: int
    Profile: Tuple[Tuple[float, ...], ...]
    TipPoint: Tuple[float, ...]
    PrmyAttachPoint: Tuple[float, ...]
    SlaveAttachPoint: Tuple[float, ...]
    ToolHeight: float
    ToolRealHeight: float
    ToolWidth: float
    Edge2ForceLine: float
    VWidth: float
    Angle: float
    Radius: float
    XAttachOffset: float
    StepHeight: float
    MaxThickness: float
    MinThickness: float
    FollowAngle: float
    BackAngle: float
    FrontOffset: float
    BgEdgeMoveIn: float
    MidPointOffset: float
    SecondFollowAngle: float
    TipRadius: float
    TipOffset: float
    VOffset: float
    TipHeightOffset: float
    TipAngle: float
    VAngle: float
    ToolName: str
    ToolType: str
    Category: str
    SmallorLarger: int
    Flag4Die: int
    FollowType: int
    Sectional: int
    PunchResistance: float
    DieResistance: float
    Reverse: bool


class Setup(Record):
    """A setup (CPPSetup): the steps with SetupIndex n belong to the setup whose SetupIndex is n - 1."""

    _struct = _native.PPDriverSetup
    ControlType: int
    SetupName: str
    MachineModel: str
    UserMachineName: str
    SetupIndex: int
    BendingCoefficient: float


class Machine(Record):
    """A press brake (CPPMachine), named by the setups through its UserMachineName."""

    _struct = _native.PPDriverMachine
    CylinderNumber: int
    Tonnage: float
    MinTonnage: float
    FrameTightness: float
    OriginPressure: float
    MaxPressure: float
    MaxBendingLength: float
    MaxStrokeHeight: float
    OpenHeight: float
    SignificantHeight: float
    LowerBeamHeight: float
    MainBeamSpan: float
    SignifcantSpan: float
    MainBodyDepth: float
    UpBeamProfile: Tuple[Tuple[Tuple[float, ...], ...], ...]
    LowBeamProfile: Tuple[Tuple[Tuple[float, ...], ...], ...]
    UpBeamAttach: Tuple[float, ...]
    LowBeamAttach: Tuple[float, ...]
    ClampLength: float
    ClampPitch: float
    DefaultPHLLength: float
    DefaultPHLPitch: float
    PHLProfile: Tuple[Tuple[float, ...], ...]
    PHLTopAttach: Tuple[float, ...]
    PHLPunchAttach: Tuple[Tuple[float, ...], ...]
    PHLClampAttach: Tuple[Tuple[float, ...], ...]
    ClampProfile: Tuple[Tuple[float, ...], ...]
    ClampAttach: Tuple[float, ...]
    UserMachineName: str
    MachineName: str
    CtrlSystem: str
    FingerType: str
    ProtocolBoard: str
    BlockInUpBeam: int
    BlockInLowBeam: int
    ExtrusionVectorBlockOfUpBeam: Tuple[Tuple[float, ...], ...]
    ExtrusionVectorBlockOfLowerBeam: Tuple[Tuple[float, ...], ...]
    NumUpBeamPoint: Tuple[int, ...]
    NumLowerBeamPoint: Tuple[int, ...]
    NumPHLPoint: int
    NumClampPoint: int
    LengthUnit: bool
    clampAtCerter: bool


class BackGauge(Record):
    """A back gauge (CPPBGauge)."""

    _struct = _native.PPDriverBackGauge
    Num: int
    FingerWidth: float
    FingerThickness: float
    FingerVLower: float
    FingerVUpper: float
    FingerContactMin: float
    YRangeMin: float
    YRangeMax: float
    ZRangeMin: float
    ZRangeMax: float
    BodyProfile: Tuple[Tuple[float, ...], ...]
    BodyDir: Tuple[float, ...]
    FingerProfile: Tuple[Tuple[float, ...], ...]
    FingerDir: Tuple[float, ...]
    MotorProfile: Tuple[Tuple[float, ...], ...]
    MotorDir: Tuple[float, ...]
    ControlSystem: str
    FingerType: str
    NumberOfAxis: int
    AdjustmentMethod: int
    LengthUnit: int
    FingerAdjustLocation: int
    FingerAdjustHeight: int
    FingerHLeft: int
    FingerHRight: int
    NumBodyPoint: int
    NumFingerPoint: int
    NumMotorPoint: int


def records_of(kind: type, values: Iterable[Any], where: str) -> List[Record]:
    """`values` as records of `kind`: records as they are, a dict of fields made into one."""
    made = []
    for i, value in enumerate(values):
        if isinstance(value, dict):
            value = kind(**value)
        if not isinstance(value, kind):
            place = "%s[%d]" % (where, i)
            raise InputError(ERROR_ARGUMENT, "%s: expected a %s, found %s" % (place, kind.__name__, _kind_name(value)),
                             place)
        made.append(value)
    return made
