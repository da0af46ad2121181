#!/usr/bin/python3
"""Scan configuration files (.lbi) read and written with struct, apart from the program's own archive code.

  scan_configuration_files.py read FILE          prints the fields, one a line, strings in hex
  scan_configuration_files.py fixture NAME FILE  writes a named fixture
"""
import struct
import sys


def put_string(text):
    n = len(text)
    if n < 255:
        return bytes([n]) + text
    if n < 0xFFFE:
        return b"\xff" + struct.pack("<H", n) + text
    return b"\xff\xff\xff" + struct.pack("<I", n) + text


def put_wide(text):
    units = text.decode("latin-1").encode("utf-16-le")
    n = len(units) // 2
    prefix = bytes([n]) if n < 255 else b"\xff" + struct.pack("<H", n)
    return b"\xff\xfe\xff" + prefix + units


def fixture(name):
    version = {"v10": 1.0, "v12": 1.2}.get(name, 1.3)
    put = put_wide if name == "wide" else put_string
    folder = b"/srv/drop"
    if name == "long255":
        folder = b"/" + b"f" * 254
    if name == "long65534":
        folder = b"/" + b"g" * 65533
    out = struct.pack("<d", version) + struct.pack("<i", 2) + put(b".done") + struct.pack("<iii", 7, 0, 45)
    for kind in (0, 1):
        out += put(folder) + put(b"*.dft") + struct.pack("<i", kind) + put(b"mail.example.org") + put(b"ops")
        out += put(b"") + put(b".dft") + put(b"PrintLabel*") + put(b"/srv/mail\xe9")
    if version > 1.0:
        out += struct.pack("<i", 2) + put(b"raw9100") + struct.pack("<i", 3) + put(b"pdffile") + struct.pack("<i", 7)
    if version > 1.21:
        out += struct.pack("<ii", 22, 15)
    return out


class Reader:
    def __init__(self, data):
        self.data, self.at = data, 0

    def take(self, fmt):
        value = struct.unpack_from(fmt, self.data, self.at)
        self.at += struct.calcsize(fmt)
        return value[0]

    def string(self):
        wide = False
        while True:
            n = self.take("<B")
            if n < 255:
                break
            n = self.take("<H")
            if n == 0xFFFE:
                wide = True
                continue
            if n == 0xFFFF:
                n = self.take("<I")
            break
        if wide:
            text = self.data[self.at:self.at + 2 * n].decode("utf-16-le").encode("latin-1")
            self.at += 2 * n
        else:
            text = self.data[self.at:self.at + n]
            self.at += n
        if len(text) != n:
            raise ValueError("truncated")
        return text.hex()


def read(path):
    r = Reader(open(path, "rb").read())
    version = r.take("<d")
    lines = ["version %g" % version]
    count = r.take("<i")
    lines.append("entries %d" % count)
    lines.append("newExtension %s" % r.string())
    lines.append("lockout %d rename %d interval %d" % (r.take("<i"), r.take("<i"), r.take("<i")))
    for i in range(count):
        folder, mask, kind = r.string(), r.string(), r.take("<i")
        rest = [r.string() for _ in range(6)]
        lines.append("entry %d %s %s %d %s" % (i, folder, mask, kind, " ".join(rest)))
    if version > 1.0:
        for _ in range(r.take("<i")):
            name = r.string()
            lines.append("pair %s %d" % (name, r.take("<i")))
    if version > 1.21:
        lines.append("restart %d:%d" % (r.take("<i"), r.take("<i")))
    if r.at != len(r.data):
        raise ValueError("%d bytes left over" % (len(r.data) - r.at))
    print("\n".join(lines))


if __name__ == "__main__":
    if sys.argv[1] == "read":
        read(sys.argv[2])
    else:
        open(sys.argv[3], "wb").write(fixture(sys.argv[2]))
