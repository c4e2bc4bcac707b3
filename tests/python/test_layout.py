"""The package's ctypes declarations against the C interface: every struct the size the library reports
(the package refuses a library whose structs are smaller, one older than its declarations), and every
field at the offset ppdriver_c.h asserts for it (its table PPDRIVER_C_FIELDS)."""

from __future__ import annotations

import ctypes
import re

import pytest

from conftest import SOURCE
from ppdriver import _native

HEADER = (SOURCE / "include" / "ppdriver" / "ppdriver_c.h").read_text()


@pytest.mark.parametrize("struct", _native.STRUCTS, ids=lambda s: s.__name__)
def test_every_struct_is_the_size_of_the_library_s(struct: type) -> None:
    size = ctypes.c_uint32()
    assert _native.library().PPDriverStructSize(struct.__name__.encode(), ctypes.byref(size)) == _native.OK
    assert ctypes.sizeof(struct) == size.value


@pytest.mark.parametrize("struct", _native.STRUCTS, ids=lambda s: s.__name__)
def test_every_field_is_where_the_header_has_it(struct: type) -> None:
    asserted = {}
    fields = HEADER[HEADER.index("#define PPDRIVER_C_FIELDS(X)"):]
    for field, offset in re.findall(r"X\(%s, (\w+), ([^)]+)\)" % struct.__name__, fields):
        asserted[field] = eval(offset, {"PPDRIVER_PTR": ctypes.sizeof(ctypes.c_void_p)})
    declared = {name: getattr(struct, name).offset for name, _ in struct._fields_}
    assert declared == asserted
