#!/usr/bin/python3
"""Template files (.pdt) read and written with struct, apart from the program's own record code.

  template_files.py read FILE                         prints the name and every record field, one a line
  template_files.py fixture VERSION FILE [KEY=VALUE]  writes a file of version 01, 02 or 03 (or any two bytes);
                                                      KEY=VALUE replaces a field, name_length, magic or cut
"""
import math
import struct
import sys

SLOTS = 15

# (field, struct format) in file order; the record of version 01 ends at RegionUsed.
RECORD_V1 = [
    ("Orientation", "c"), ("PaperType", "c"), ("PageWidth", "f"), ("PageHeight", "f"),
    ("Columns", "i"), ("Rows", "i"), ("LeftMargin", "f"), ("TopMargin", "f"),
    ("ColumnGap", "f"), ("RowGap", "f"), ("Alignment", "c"), ("LabelShapeIndex", "i"),
    ("LabelShape", "c"), ("LabelShiftX", "f"), ("LabelShiftY", "f"), ("LabelWidth", "f"),
    ("LabelHeight", "f"), ("LabelCornerWidth", "f"), ("LabelCornerHeight", "f"), ("LabelOperation", "c"),
    ("RegionCount", "i"), ("RegionIndex", "15i"), ("RegionShape", "15s"), ("RegionShiftX", "15f"),
    ("RegionShiftY", "15f"), ("RegionWidth", "15f"), ("RegionHeight", "15f"), ("RegionCornerWidth", "15f"),
    ("RegionCornerHeight", "15f"), ("RegionOperation", "15s"), ("RegionUsed", "15i"),
]
RECORD_V2 = [("BackgroundKind", "i"), ("BackgroundColor", "I"), ("BackgroundImage", "256s")]
RECORD_V3 = [("Comments", "255s")]


def layout(version):
    fields = list(RECORD_V1)
    if version in (b"02", b"03"):
        fields += RECORD_V2
    if version == b"03":
        fields += RECORD_V3
    return fields


def sample():
    """A stock with every field away from the defaults of a new template."""
    return {
        "name": b"Roll 4 x 6 \xe9\xfc",
        "Orientation": b"L", "PaperType": b"T", "PageWidth": 4.0, "PageHeight": 6.5,
        "Columns": 2, "Rows": 3, "LeftMargin": 0.25, "TopMargin": 0.5,
        "ColumnGap": 0.125, "RowGap": 0.0625, "Alignment": b"C", "LabelShapeIndex": 1,
        "LabelShape": b"C", "LabelShiftX": 0.0, "LabelShiftY": 0.0, "LabelWidth": 1.75,
        "LabelHeight": 2.0, "LabelCornerWidth": 0.125, "LabelCornerHeight": 0.25, "LabelOperation": b"N",
        "RegionCount": 2,
        "RegionIndex": [i + 2 for i in range(SLOTS)],
        "RegionShape": b"ER" + b"C" * (SLOTS - 2),
        "RegionShiftX": [0.5 + i for i in range(SLOTS)],
        "RegionShiftY": [0.25 * i for i in range(SLOTS)],
        "RegionWidth": [0.75] * SLOTS,
        "RegionHeight": [0.5 + 0.125 * i for i in range(SLOTS)],
        "RegionCornerWidth": [0.0] * SLOTS,
        "RegionCornerHeight": [0.0625] * SLOTS,
        "RegionOperation": b"DX" + b"O" * (SLOTS - 2),
        "RegionUsed": [1, 1] + [0] * (SLOTS - 2),
        "BackgroundKind": 1, "BackgroundColor": 0x004080FF, "BackgroundImage": b"/srv/labels/back.png",
        "Comments": b"Thermal roll, 2 across",
    }


def number(text):
    return float(text) if any(c in text for c in ".eEna") else int(text, 0)


def apply(values, key, text):
    """KEY=VALUE: a scalar, or Field[i] for one slot; texts as Latin-1 bytes."""
    if "[" in key:
        field, index = key[:-1].split("[")
        current = values[field]
        if isinstance(current, bytes):
            chars = bytearray(current)
            chars[int(index)] = text.encode("latin-1")[0]
            values[field] = bytes(chars)
        else:
            current[int(index)] = number(text)
        return
    if isinstance(values.get(key), bytes) or key in ("name", "magic"):
        values[key] = text.encode("latin-1")
    else:
        values[key] = number(text)


def pack_field(fmt, value):
    if fmt in ("c",):
        return struct.pack("<c", value)
    if fmt.endswith("s"):
        return struct.pack("<" + fmt, value)
    if fmt[0].isdigit():
        return struct.pack("<" + fmt, *value)
    return struct.pack("<" + fmt, value)


def fixture(version, path, overrides):
    values = sample()
    for item in overrides:
        key, text = item.split("=", 1)
        apply(values, key, text)
    header = values.get("magic", b"PDTF") + version
    header += b"\0" * (100 - len(header))
    name = values["name"]
    out = header + struct.pack("<i", values.get("name_length", len(name))) + name
    for field, fmt in layout(version):
        out += pack_field(fmt, values[field])
    if "cut" in values:
        out = out[:values["cut"]]
    with open(path, "wb") as f:
        f.write(out)


def show(value):
    if isinstance(value, bytes):
        return value.hex()
    if isinstance(value, float):
        return "%.9g" % value if math.isfinite(value) else str(value)
    return str(value)


def read(path):
    data = open(path, "rb").read()
    if data[:4] != b"PDTF":
        raise ValueError("magic")
    version = data[4:6]
    print("version=" + version.decode("latin-1"))
    print("reserved=" + ("zero" if data[6:100] == b"\0" * 94 else data[6:100].hex()))
    (n,) = struct.unpack_from("<i", data, 100)
    print("name=" + data[104:104 + n].hex())
    at = 104 + n
    for field, fmt in layout(version):
        size = struct.calcsize("<" + fmt)
        values = struct.unpack_from("<" + fmt, data, at)
        at += size
        if len(values) > 1:
            print("%s=%s" % (field, ",".join(show(v) for v in values)))
        else:
            print("%s=%s" % (field, show(values[0])))
    print("trailing=%d" % (len(data) - at))


def main(argv):
    if len(argv) >= 3 and argv[1] == "read":
        read(argv[2])
    elif len(argv) >= 4 and argv[1] == "fixture":
        fixture(argv[2].encode("latin-1"), argv[3], argv[4:])
    else:
        sys.stderr.write(__doc__)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
