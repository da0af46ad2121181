#!/usr/bin/python3
# Writes huge_dimensions.xls: items.xls with its sheet's DIMENSIONS record claiming 65536 rows and 256 columns,
# as a workbook of another program's making did; the cells stay a 4 x 4 table.
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
data = bytearray(open(os.path.join(HERE, "..", "items.xls"), "rb").read())
# the first DIMENSIONS record (type 0x0200, 14 bytes) is the Items sheet's
at = data.find(b"\x00\x02\x0e\x00")
data[at + 4:at + 18] = struct.pack("<IIHHH", 0, 65536, 0, 256, 0)
open(os.path.join(HERE, "huge_dimensions.xls"), "wb").write(data)
