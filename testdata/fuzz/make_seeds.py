#!/usr/bin/python3
"""Writes the seed corpora of the fuzz targets that are not fixtures of their own (testdata/fuzz/<target>/).

  make_seeds.py   (run from anywhere; rewrites the seeds it makes, leaves other files alone)
"""
import importlib.util
import io
import os
import struct
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
SEPARATOR = b"\n--8<--\n"


def module(path):
    spec = importlib.util.spec_from_file_location(os.path.basename(path)[:-3], os.path.join(ROOT, path))
    m = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(m)
    return m


def write(target, name, data):
    folder = os.path.join(HERE, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def read(path):
    with open(os.path.join(ROOT, path), "rb") as f:
        return f.read()


def label_records():
    for name in ("object_default_5_9", "object_distinct_5_9", "object_0_99", "object_1_0", "object_2_6",
                 "object_group_2_0"):
        write("label_record_fuzz", name, b"\0" + read("testdata/label_object/%s.bin" % name))
    for selector, name in ((1, "template_v1"), (3, "template_v2"), (5, "template_v3")):
        write("label_record_fuzz", name, bytes([selector]) + read("testdata/label_object/%s.bin" % name))


def profiles():
    write("profile_fuzz", "settings.ini",
          b"[Settings]\nUnit=1\nRecentFile1=/home/me/a.lbx\n\n[Scan]\nMailHost=pop3s://mail.example.org\n"
          b"MailPassword.ops@mail.example.org=secret\n[Printing]\nOutputFolder=/srv/out\n")
    write("profile_fuzz", "crlf_comments.ini",
          b"; kept\r\n[Section]\r\nKey = value with blanks \r\nEmpty=\r\n\r\n[Other]\r\nx=1\r\nX=2\r\n"
          b"[Section]\r\nKey=second\r\n")
    write("profile_fuzz", "escapes.ini", b"# comment\n[Help]\nLocation=\\sLeading\\tTab\\\\\nWebPage=caf\xc3\xa9\n")
    write("profile_fuzz", "schema.ini", b"[orders.csv]\r\nColNameHeader=True\r\nFormat=CSVDelimited\r\n"
          b"Col1=id Long\r\nCol2=name Text Width 30\r\n")


def text_sources():
    write("text_source_fuzz", "quoted", b"[data.csv]\r\nColNameHeader=True\r\nFormat=CSVDelimited\r\n"
          b"Col1=id Long\r\nCol2=name Text Width 30\r\nCol3=note Memo\r\n" + SEPARATOR +
          b"id,name,note\r\n1,\"Smith, John\",\"said \"\"hi\"\"\"\r\n2,Jones,\"two\r\nlines\"\r\n")
    write("text_source_fuzz", "tab", b"[data.csv]\nFormat=TabDelimited\n" + SEPARATOR + b"x\ty z\t\n1\t2\t3\n")
    write("text_source_fuzz", "fixed", b"[data.csv]\nFormat=FixedLength\nFixedFormat=TrueFixedLength\n"
          b"Col1=code Text Width 4\nCol2=\"unit price\" Currency Width 6\nCol3=day Date Width 8\n"
          b"DateTimeFormat=yyyymmdd\nCurrencySymbol=EUR\nCurrencyDecimalSymbol=,\nCurrencyPosFormat=3\n" +
          SEPARATOR + b"A001  1,5020240131\r\nB002 12,0020231201\r\n")
    write("text_source_fuzz", "delimited_unicode", b"[data.csv]\nFormat=Delimited(;)\nCharacterSet=UNICODE\n"
          b"TextDelimiter='\nNumberDigits=3\nDecimalSymbol=,\nNumberLeadingZeros=True\n" + SEPARATOR +
          "a;'b;c'\n1,5;x\n".encode("utf-16"))
    write("text_source_fuzz", "no_schema", SEPARATOR + b"1,2,3\n4,5\n6,,\"7\"\n")
    # UTF-8 without its mark, once under the default ANSI and once declared; a character cut by the end
    write("text_source_fuzz", "utf8_unmarked", b"[data.csv]\nColNameHeader=True\n" + SEPARATOR +
          "Name,City\nZo\u00eb Adams,K\u00f8ge\n\u0141\u00f3d\u017a,Gda\u0144sk\n".encode("utf-8"))
    write("text_source_fuzz", "utf8_declared", b"[data.csv]\nCharacterSet=65001\nFormat=FixedLength\n"
          b"Col1=name Text Width 4\nCol2=city Text Width 5\n" + SEPARATOR +
          "\u0141\u00f3d\u017aK\u00f8ge \n".encode("utf-8") + b"\xc5")
    # no columns, lines of old Macs, values that do not read as their columns' types
    write("text_source_fuzz", "no_columns", b"[data.csv]\nCol1=\nFormat=Delimited()\n" + SEPARATOR + b"1,2\n")
    write("text_source_fuzz", "mac_lines", b"[data.csv]\rCol1=price Double\rCol2=gtin Long\rCol3=a\rb Text\r" +
          SEPARATOR + b"\"1.234,50\",4006381333931,x\r2.5,-7,y\r")


def xlsx():
    sheet = (b'<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
             b'<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>'
             b'<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c><c r="C1" t="inlineStr">'
             b'<is><t>When</t></is></c></row>'
             b'<row r="2"><c r="A2"><v>42</v></c><c r="B2" t="s"><v>2</v></c><c r="C2" s="1"><v>45322.5</v></c></row>'
             b'<row r="3"><c r="A3" t="b"><v>1</v></c><c r="C3" t="str"><f>A2*2</f><v>84</v></c></row>'
             b'</sheetData></worksheet>')
    files = {
        "[Content_Types].xml":
            b'<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/'
            b'content-types"><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.'
            b'relationships+xml"/><Default Extension="xml" ContentType="application/xml"/><Override PartName="/'
            b'xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.'
            b'main+xml"/><Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.'
            b'openxmlformats-officedocument.spreadsheetml.worksheet+xml"/></Types>',
        "_rels/.rels":
            b'<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/'
            b'package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/'
            b'officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>',
        "xl/workbook.xml":
            b'<?xml version="1.0" encoding="UTF-8"?><workbook xmlns="http://schemas.openxmlformats.org/'
            b'spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/'
            b'relationships"><sheets><sheet name="Items" sheetId="1" r:id="rId1"/></sheets><definedNames>'
            b'<definedName name="Prices">Items!$A$1:$B$3</definedName></definedNames></workbook>',
        "xl/_rels/workbook.xml.rels":
            b'<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/'
            b'package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/'
            b'officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/><Relationship '
            b'Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings"'
            b' Target="sharedStrings.xml"/><Relationship Id="rId3" Type="http://schemas.openxmlformats.org/'
            b'officeDocument/2006/relationships/styles" Target="styles.xml"/></Relationships>',
        "xl/sharedStrings.xml":
            b'<?xml version="1.0" encoding="UTF-8"?><sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/'
            b'2006/main" count="3" uniqueCount="3"><si><t>Code</t></si><si><t>Name</t></si><si><r><t>Caf'
            b'\xc3\xa9</t></r><r><t xml:space="preserve"> au lait</t></r></si></sst>',
        "xl/styles.xml":
            b'<?xml version="1.0" encoding="UTF-8"?><styleSheet xmlns="http://schemas.openxmlformats.org/'
            b'spreadsheetml/2006/main"><numFmts count="1"><numFmt numFmtId="164" formatCode="yyyy-mm-dd hh:mm"/>'
            b'</numFmts><cellXfs count="2"><xf numFmtId="0"/><xf numFmtId="164" applyNumberFormat="1"/></cellXfs>'
            b'</styleSheet>',
        "xl/worksheets/sheet1.xml": sheet,
    }
    for name, method in (("stored.xlsx", zipfile.ZIP_STORED), ("deflated.xlsx", zipfile.ZIP_DEFLATED)):
        buffer = io.BytesIO()
        with zipfile.ZipFile(buffer, "w", method) as z:
            for path, data in files.items():
                info = zipfile.ZipInfo(path, date_time=(2024, 1, 1, 0, 0, 0))
                info.compress_type = method
                z.writestr(info, data)
        write("xlsx_fuzz", name, buffer.getvalue())


def dbf():
    def table(version, fields, records, memo_kind):
        header_length = 32 + 32 * len(fields) + 1
        record_length = 1 + sum(width for _, _, width, _ in fields)
        out = struct.pack("<BBBBIHH", version, 124, 1, 31, len(records), header_length, record_length)
        out += b"\0" * 17 + bytes([0x03 if memo_kind != "fox" else 0x03]) + b"\0\0"
        offset = 1
        for name, kind, width, decimals in fields:
            out += name.ljust(11, b"\0") + kind + struct.pack("<I", offset) + bytes([width, decimals]) + b"\0" * 14
            offset += width
        out += b"\r"
        for record in records:
            out += b" " + b"".join(value for value in record)
        return out + b"\x1a"

    fields = [(b"CODE", b"C", 6, 0), (b"PRICE", b"N", 8, 2), (b"DAY", b"D", 8, 0), (b"OK", b"L", 1, 0),
              (b"NOTE", b"M", 10, 0)]
    records = [[b"A001  ", b"   12.50", b"20240131", b"T", b"         1"],
               [b"B002  ", b"  -3.00 ", b"        ", b"?", b"          "]]
    # dBASE III memo: 512-byte blocks, text ended by 0x1A 0x1A.
    dbt = struct.pack("<I", 2) + b"\0" * 508 + b"first memo\x1a\x1a"
    write("dbf_fuzz", "dbase3_memo", table(0x83, fields, records, "dbt") + SEPARATOR + dbt)
    # dBASE IV memo: blocks carry a marker and their length.
    dbt4 = struct.pack("<I", 2) + b"\0" * 4 + b"\0" * 8 + struct.pack("<H", 512) + b"\0" * 494
    dbt4 += b"\xff\xff\x08\x00" + struct.pack("<I", 8 + 11) + b"fourth memo"
    write("dbf_fuzz", "dbase4_memo", table(0x8B, fields, records, "dbt") + SEPARATOR + dbt4)
    # FoxPro memo: a block size in the header, blocks of type and length (big-endian).
    fox_fields = [(b"CODE", b"C", 6, 0), (b"QTY", b"I", 4, 0), (b"COST", b"Y", 8, 0), (b"WHEN", b"T", 8, 0),
                  (b"NOTE", b"M", 4, 0), (b"RATE", b"B", 8, 0)]
    fox_records = [[b"A001  ", struct.pack("<i", 7), struct.pack("<q", 125000), struct.pack("<ii", 2460341, 3600000),
                    struct.pack("<I", 8), struct.pack("<d", 1.5)]]
    fpt = struct.pack(">I", 9) + b"\0\0" + struct.pack(">H", 64) + b"\0" * 504
    fpt += struct.pack(">II", 1, 8) + b"fox memo"
    write("dbf_fuzz", "foxpro_memo", table(0x30, fox_fields, fox_records, "fox") + SEPARATOR + fpt)
    write("dbf_fuzz", "no_memo", table(0x03, fields[:4], records, "none"))

    # Visual FoxPro 9: Varchar and Varbinary values shorter than their field hold their length in its last byte,
    # as the hidden _NullFlags field says; a blob is a memo of bytes.
    def vfp_table(fields, records):
        header_length = 32 + 32 * len(fields) + 1 + 263
        record_length = 1 + sum(width for _, _, width, _ in fields)
        out = struct.pack("<BBBBIHH", 0x32, 124, 12, 15, len(records), header_length, record_length)
        out += b"\0" * 16 + b"\x02\x03\0\0"
        offset = 1
        for name, kind, width, flags in fields:
            out += name.ljust(11, b"\0") + kind + struct.pack("<I", offset) + bytes([width, 0, flags]) + b"\0" * 13
            offset += width
        out += b"\r" + b"\0" * 263
        for record in records:
            out += b" " + record
        return out + b"\x1a"

    vfp_fields = [(b"NAME", b"V", 10, 0x02), (b"CODE", b"Q", 6, 0), (b"PIC", b"W", 4, 0x04), (b"QTY", b"I", 4, 0x02),
                  (b"_NullFlags", b"0", 1, 0x05)]
    vfp_records = [b"Zoe".ljust(9) + b"\x03" + b"\x00\x01\xff\x7f\x00\x03" + struct.pack("<Ii", 8, 7) + b"\x05",
                   b"Full width" + b"AB\0\0\0\x02" + struct.pack("<Ii", 0, 0) + b"\x0c",
                   b"\0" * 10 + b"\0" * 6 + struct.pack("<Ii", 0, 12) + b"\x06"]
    blob = struct.pack(">I", 9) + b"\0\0" + struct.pack(">H", 64) + b"\0" * 504 + struct.pack(">II", 0, 5) + b"\x89PNG\r"
    write("dbf_fuzz", "foxpro_varchar_blob", vfp_table(vfp_fields, vfp_records) + SEPARATOR + blob)

    # dBASE 7: a 68-byte header naming its language driver, 48-byte field descriptors, binary numbers big-endian
    # with the sign bit inverted.
    def db7_long(v):
        return struct.pack(">I", (v & 0xffffffff) ^ 0x80000000)

    def db7_double(v):
        bits = struct.unpack(">Q", struct.pack(">d", v))[0]
        return struct.pack(">Q", (~bits) & 0xffffffffffffffff if v < 0 else bits | (1 << 63))

    db7_fields = [(b"Product name", b"C", 8, 0), (b"QTY", b"N", 5, 0), (b"MADE", b"D", 8, 0), (b"ID", b"I", 4, 0),
                  (b"SEQ", b"+", 4, 0), (b"RATE", b"O", 8, 0), (b"STAMP", b"@", 8, 0), (b"NOTE", b"M", 10, 0)]
    db7_records = [b"Widget  " + b"   12" + b"20231224" + db7_long(-7) + db7_long(42) + db7_double(2.5) +
                   db7_double((693594 + 45284) * 86400000.0 + 47109000) + b"         1",
                   b"x       " + b"     " + b"        " + db7_long(0) + db7_long(1) + db7_double(-1.25) + b"\0" * 8 +
                   b"          "]
    db7 = struct.pack("<BBBBIHH", 0x8C, 124, 12, 15, len(db7_records), 68 + 48 * len(db7_fields) + 1,
                      1 + sum(width for _, _, width, _ in db7_fields))
    db7 += b"\0" * 17 + b"\x57\0\0" + b"DBWINUS0".ljust(32, b"\0") + b"\0" * 4
    for name, kind, width, decimals in db7_fields:
        db7 += name.ljust(32, b"\0") + kind + bytes([width, decimals]) + b"\0" * 13
    db7 += b"\r" + b"".join(b" " + r for r in db7_records) + b"\x1a"
    memo7 = struct.pack("<I", 2) + b"\0" * 16 + struct.pack("<H", 512) + b"\0" * 490
    memo7 += b"\xff\xff\x08\x00" + struct.pack("<I", 8 + 10) + b"dBASE memo"
    write("dbf_fuzz", "dbase7_memo", db7 + SEPARATOR + memo7)

    # Clipper and FoxPro: a character field of more than 255 with its width's high byte where decimals go; a
    # timestamp of FoxPro's bytes (Julian day, milliseconds) in a table of dBASE III's header.
    wide_fields = [(b"CODE", b"C", 6, 0), (b"NOTE", b"C", 300 & 0xff, 300 >> 8), (b"STAMP", b"@", 8, 0),
                   (b"QTY", b"N", 5, 0)]
    wide = struct.pack("<BBBBIHH", 0x03, 124, 12, 15, 1, 32 + 32 * len(wide_fields) + 1, 1 + 6 + 300 + 8 + 5)
    wide += b"\0" * 17 + b"\x03\0\0"
    for name, kind, width, decimals in wide_fields:
        wide += name.ljust(11, b"\0") + kind + b"\0" * 4 + bytes([width, decimals]) + b"\0" * 14
    wide += b"\r" + b" " + b"A-1   " + b"A note longer than forty-four characters, in a wide field.".ljust(300)
    wide += struct.pack("<ii", 2430691, 36900000) + b"   42" + b"\x1a"
    write("dbf_fuzz", "wide_character_field", wide)


def dbf_statements():
    """Tables read through the statement road: the reader's seeds with no code page file, and tables whose text
    is not valid in the code page their language driver or .cpg names."""
    folder = os.path.join(HERE, "dbf_fuzz")
    for name in sorted(os.listdir(folder)):
        with open(os.path.join(folder, name), "rb") as f:
            data = f.read()
        if SEPARATOR not in data:
            data += SEPARATOR
        write("dbf_statement_fuzz", name, data + SEPARATOR)

    def table(driver, values):
        out = struct.pack("<BBBBIHH", 0x03, 124, 1, 31, len(values), 32 + 32 * 2 + 1, 1 + 8 + 5)
        out += b"\0" * 17 + bytes([driver]) + b"\0\0"
        out += b"NAME".ljust(11, b"\0") + b"C" + struct.pack("<I", 1) + bytes([8, 0]) + b"\0" * 14
        out += b"QTY".ljust(11, b"\0") + b"N" + struct.pack("<I", 9) + bytes([5, 0]) + b"\0" * 14
        out += b"\r" + b"".join(b" " + v.ljust(8) + b"    1" for v in values) + b"\x1a"
        return out

    # a .cpg of UTF-8 over a Windows-1252 letter, in the first record and in a later one
    write("dbf_statement_fuzz", "utf8_cpg_1252_byte_first", table(0, [b"Caf\xe9", b"Tea"]) + SEPARATOR + SEPARATOR + b"65001")
    write("dbf_statement_fuzz", "utf8_cpg_1252_byte_later", table(0, [b"Tea", b"Caf\xe9"]) + SEPARATOR + SEPARATOR + b"65001")
    # language driver 0x13 (Shift JIS) with a letter cut after its first byte
    write("dbf_statement_fuzz", "shift_jis_cut_letter", table(0x13, [b"AB\x82", b"\x82\xa0"]) + SEPARATOR + SEPARATOR)
    # ISO-2022-JP: one value ends in the kanji set, the next begins without a shift
    write("dbf_statement_fuzz", "iso_2022_jp_shift",
          table(0, [b"\x1b$B@5", b"AB"]) + SEPARATOR + SEPARATOR + b"50220")
    # Greek (737), Nordic (865) and Russian Mac language drivers
    for driver, name in ((0x6A, "greek_737"), (0x66, "nordic_865"), (0x96, "russian_mac")):
        write("dbf_statement_fuzz", name, table(driver, [b"\x80\x81\x82", b"\xe0"]) + SEPARATOR + SEPARATOR)


def dbc():
    """A container as FoxPro keeps one: rows of objects, each with its properties in the .dct memo file."""
    def table(fields, records):
        header_length = 32 + 32 * len(fields) + 1
        record_length = 1 + sum(width for _, _, width in fields)
        out = struct.pack("<BBBBIHH", 0x30, 124, 1, 31, len(records), header_length, record_length)
        out += b"\0" * 17 + b"\x03\0\0"
        offset = 1
        for name, kind, width in fields:
            out += name.ljust(11, b"\0") + kind + struct.pack("<I", offset) + bytes([width, 0]) + b"\0" * 14
            offset += width
        out += b"\r"
        for record in records:
            out += b" " + b"".join(record)
        return out + b"\x1a"

    def properties(*pairs):
        # each: its length (the seven bytes before the value included), two bytes of kind, its number, its value
        return b"".join(struct.pack("<IHB", 7 + len(value) + 1, 1, number) + value + b"\0" for number, value in pairs)

    memos = [properties((7, b"People"), (1, b"items.dbf")), properties((1, b"other file.dbf"))]
    dct = struct.pack(">I", 0) + b"\0\0" + struct.pack(">H", 64) + b"\0" * 504
    blocks = []
    for memo in memos:
        blocks.append(len(dct) // 64)
        dct += struct.pack(">II", 1, len(memo)) + memo
        dct += b"\0" * (-len(dct) % 64)
    dct = struct.pack(">I", len(dct) // 64) + dct[4:]
    objects = [(1, 1, b"Database", b"Database", 0), (2, 1, b"Table", b"contacts", blocks[0]),
               (3, 2, b"Field", b"contact_type", 0), (4, 2, b"Field", b"qty", 0),
               (5, 1, b"Table", b"missing", blocks[1])]
    container = table([(b"OBJECTID", b"I", 4), (b"PARENTID", b"I", 4), (b"OBJECTTYPE", b"C", 10),
                       (b"OBJECTNAME", b"C", 128), (b"PROPERTY", b"M", 4)],
                      [[struct.pack("<ii", i, p), t.ljust(10), n.ljust(128), struct.pack("<I", b)]
                       for i, p, t, n, b in objects])
    items = table([(b"CONTACT_TY", b"C", 10), (b"QTY", b"I", 4)],
                  [[b"Friend".ljust(10), struct.pack("<i", 3)], [b"Client".ljust(10), struct.pack("<i", -1)]])
    write("dbc_fuzz", "container", container + SEPARATOR + dct + SEPARATOR + items)


def scan_configurations():
    lbi = module("automation/scan_configuration_files.py")
    for name in ("v10", "v12", "v13", "wide"):
        write("scan_configuration_fuzz", "lbi_" + name, b"\0" + lbi.fixture(name))
    write("scan_configuration_fuzz", "restart_state",
          b"\1zentagra restart state 1\n1 0\n" + lbi.fixture("v13"))


def template_files():
    pdt = module("stock/template_files.py")
    for version in (b"01", b"02", b"03"):
        path = os.path.join(HERE, "template_file_fuzz", "v" + version.decode())
        os.makedirs(os.path.dirname(path), exist_ok=True)
        pdt.fixture(version, path, [])
    pdt.fixture(b"03", os.path.join(HERE, "template_file_fuzz", "cut"), ["cut=150"])


def drop_files():
    write("drop_file_fuzz", "drop_two_prints",
          b"\0*JOBNAME,Night\n*PRINTERNUM,7\n*FORMAT,a.lbx\n*QUANTITY,5\n*DUPLICATES,3\n~Name,Ann~\n~Start,0001~\n"
          b"*PRINTLABEL\n*FORMAT,/srv/labels/b.lbx\n*PRINTERNAME,Office\n*PRINTTOFILE,out.pdf\n"
          b"~Picture,pic.png~\n*QUANTITY,2\n*PRINTLABEL\n")
    write("drop_file_fuzz", "drop_crlf_no_format", b"\0*QUANTITY,abc\r\n*PRINTLABEL\r\n*FORMAT,c.lbx\r\n")
    write("drop_file_fuzz", "prompt_file",
          b"\1~Name,A1~\n~Start,12345~\n~*QUANT,3~\n*NEWLABEL\n~Name,B2~\r\n~*QUANTITY,2~\n")
    write("drop_file_fuzz", "prompt_file_outside", b"\1before ~Name,A1~ after\nx~Picture,/etc/passwd~y\n~Name")
    write("drop_file_fuzz", "prompt_file_quantities_ahead",
          b"\1~*QUANT,2~\n~*QUANT,3~\n~Name,A1~\r\n~*QUANT,4~\n~Name,B2~\n~*QUANTITY,99999~\n~*QUANT,100000~\n")
    write("drop_file_fuzz", "prompt_file_unclosed_line", b"\1~Name,A1~\n\n~Start,0001\n~*QUANT,2~\n")


def pop_answers():
    message = (b"Received: from a\r\n\tby b\r\nSubject: PrintLabel night\r\nFrom: ops@example.org\r\n\r\n"
               b"*FORMAT,a.lbx\r\n..dot stuffed\r\n*PRINTLABEL\r\n")
    write("pop_client_fuzz", "session",
          b"+OK ready\r\n-ERR no CAPA\r\n+OK user\r\n+OK logged in\r\n+OK 1 %d\r\n+OK list\r\n1 %d\r\n.\r\n"
          % (len(message), len(message)) +
          b"+OK message\r\n" + message + b".\r\n+OK 1 abc-123\r\n+OK deleted\r\n+OK\r\n+OK bye\r\n")
    write("pop_client_fuzz", "capa_without_stls",
          b"+OK ready\r\n+OK\r\nUSER\r\nUIDL\r\n.\r\n+OK\r\n+OK\r\n+OK 0 0\r\n+OK\r\n.\r\n+OK bye\r\n")
    write("pop_client_fuzz", "refused", b"+OK ready\r\n-ERR\r\n+OK\r\n-ERR bad password\r\n")


def mail_claims():
    write("mail_claim_fuzz", "saved", b"saved\n")
    write("mail_claim_fuzz", "left_large", "left\t31457280\tsize\tPrintLabel \u00e9t\u00e9\n".encode())
    write("mail_claim_fuzz", "cut_short", b"left\t12\tfilter\tInvoi")


def mails():
    mime = b"MIME-Version: 1.0\r\n"
    write("mail_content_fuzz", "quoted_printable",
          b"Subject: =?UTF-8?B?UHJpbnRMYWJlbCDYs9mE2KfZhQ==?=\r\n" + mime +
          b"Content-Type: text/plain; charset=windows-1256\r\nContent-Transfer-Encoding: quoted-printable\r\n\r\n"
          b"Item,=D3=E1=C7=E3 soft=\r\n break\r\n")
    write("mail_content_fuzz", "base64",
          b"Subject: =?ISO-8859-2?Q?=B3=F3d=BC?=\r\n" + mime +
          b"Content-Type: text/plain; charset=utf-8\r\nContent-Transfer-Encoding: base64\r\n\r\nSXRlbSzDqcOfxZE=\r\n")
    write("mail_content_fuzz", "multipart_attachment",
          b"Subject: PrintLabel\r\n" + mime + b"Content-Type: multipart/mixed; boundary=\"m\"\r\n\r\n--m\r\n"
          b"Content-Type: multipart/alternative; boundary=\"a\"\r\n\r\n--a\r\n"
          b"Content-Type: text/plain; charset=iso-8859-7\r\n\r\n\xe1\xe2\r\n--a\r\nContent-Type: text/html\r\n\r\n"
          b"<p>x</p>\r\n--a--\r\n--m\r\nContent-Type: application/octet-stream\r\n"
          b"Content-Disposition: attachment; filename=\"order.dft\"\r\nContent-Transfer-Encoding: base64\r\n\r\n"
          b"//5JAHQAZQBtAA==\r\n--m--\r\n")


def ipp_attribute(tag, name, value):
    return bytes([tag]) + struct.pack(">H", len(name)) + name + struct.pack(">H", len(value)) + value


def ipp_answers():
    def message(groups):
        out = struct.pack(">BBHI", 2, 0, 0, 1)
        for group, attributes in groups:
            out += bytes([group])
            for tag, name, value in attributes:
                out += ipp_attribute(tag, name, value)
        return out + b"\x03"

    operation = (1, [(0x47, b"attributes-charset", b"utf-8"), (0x48, b"attributes-natural-language", b"en")])
    media = [(0x44, b"media-supported", b"na_letter_8.5x11in"), (0x44, b"", b"iso_a4_210x297mm"),
             (0x44, b"", b"oe_4x6-label_4x6in")]
    printer = (4, [(0x42, b"printer-name", b"Labels"), (0x45, b"printer-uri-supported",
                                                         b"ipp://localhost/printers/Labels"),
                   (0x41, b"printer-location", b"Dock 3"), (0x41, b"printer-info", b"Thermal"),
                   (0x45, b"device-uri", b"socket://10.0.0.9"), (0x23, b"printer-state", struct.pack(">i", 3)),
                   (0x23, b"printer-type", struct.pack(">i", 0x801c)),
                   (0x44, b"media-default", b"oe_4x6-label_4x6in")] + media + [
                   (0x32, b"printer-resolution-default", struct.pack(">iib", 203, 203, 3)),
                   (0x49, b"document-format-supported", b"application/pdf"),
                   (0x49, b"", b"application/postscript"),
                   (0x44, b"media-source-supported", b"auto"), (0x44, b"", b"manual"),
                   (0x23, b"orientation-requested-supported", struct.pack(">i", 3)),
                   (0x23, b"", struct.pack(">i", 4)),
                   (0x34, b"media-col-database", b""), (0x4a, b"", b"media-size"), (0x34, b"", b""),
                   (0x4a, b"", b"x-dimension"), (0x21, b"", struct.pack(">i", 10160)),
                   (0x4a, b"", b"y-dimension"), (0x21, b"", struct.pack(">i", 15240)),
                   (0x37, b"", b""), (0x37, b"", b"")])
    write("printer_answers_fuzz", "printer", message([operation, printer]))
    job = (2, [(0x21, b"job-id", struct.pack(">i", 7)), (0x23, b"job-state", struct.pack(">i", 6)),
               (0x44, b"job-state-reasons", b"processing-to-stop-point")])
    write("printer_answers_fuzz", "job_stopped", message([operation, job, printer]))
    write("printer_answers_fuzz", "error", struct.pack(">BBHI", 2, 0, 0x0406, 1) + b"\x01\x03")


def stock_catalogue():
    lines = [line for line in read("stock/catalogue/common_stocks.txt").split(b"\n")]
    write("stock_catalogue_fuzz", "first_stocks", b"\n".join(lines[:12]) + b"\n")
    write("stock_catalogue_fuzz", "refusals", b"# comment\nNo|such|family\n" + lines[-2] + b"\n" +
          lines[-2].replace(b"|", b"||", 1) + b"\n")


def command_lines():
    for name, arguments in (
            ("print", [b"-p", b"/srv/labels/a.lbx", b"-num=5", b"-printer=Labels", b"-ff=out.pdf"]),
            ("prompts", [b"/p", b"a.lbx", b"-PROMPTFILE=values.txt", b"-PROMPTSEP=;", b"-SHIFTX=0.5",
                         b"-SHIFTY=-1e3", b"-start=3", b"-repeat=2", b"-order=1"]),
            ("print_to", [b"/pt", b"a.lbx", b"Office Printer", b"CUPS", b"ipp://x"]),
            ("integration", [b"-integration", b"-INTEGRATION=/srv/scan.lbi", b"-LOG=/tmp/log", b"-help",
                             b"-Embedding", b"-Automation", b"/dde"]),
            ("records", [b"-p", b"a.lbx", b"-SQL=SELECT * FROM Items", b"-RECORDS=1-5,9", b"-cropmarks=1",
                         b"-JOBNAME=night", b"-PRINTERNUM=7", b"-DEBUG", b"-DD"])):
        write("command_line_fuzz", name, b"".join(a + b"\0" for a in arguments))


def text_files():
    # The selector byte: the encoding in its low three bits, the piece size less one in the rest.
    for name, selector, data in (
            ("utf8_mark", 0x08, b"\xef\xbb\xbfA\xc5\x81\xc3\xb3d\xc5\xba"),
            ("utf8_nul", 0x00, b"id,name\r\n1,\xe4\xb8\xad\x00x\r\n"),
            ("utf16le_mark", 0x12, b"\xff\xfeA\x00\x3d\xd8\x00\xde\r\x00\n\x00"),
            ("utf16be_mark", 0x13, b"\xfe\xff\x00A\xd8\x3d\xde\x00"),
            ("cp1252", 0x01, b"caf\xe9 \x80 \x81" b"141\x81"),
            ("mixed", 0x28, b"caf\xc3\xa9 " * 8 + b"\xe9"),
            ("cp1250", 0x04, b"\xa3\xf3d\x9f"),
            ("shift_jis", 0x05, b"\x90\x94\x97\xca\x81\x46" b"12"),
            ("mac_central_european", 0x06, b"\x80rkusz1"),
            ("utf16_unmarked", 0x0A, "~Lot,\u041f\u0440\u0438~\r\n".encode("utf-16-le")),
            ("thai", 0x01, b"\xCA\xC7\xD1\xCA\xB4\xD5\xA4\xC3\xD1\xBA \xBA\xD2\xB7\x00after")):
        write("text_file_fuzz", name, bytes([selector]) + data)


def field_tokens():
    write("field_tokens_fuzz", "plain", b"A:[[Name]] [[x [[\xc5\x81\xc3\xb3d\xc5\xba]] [[]] ]] [[open")
    write("field_tokens_fuzz", "rich", b"{\\rtf1\\ansi [[N\\u321?\\'f3d\\u378?]] [[{\\b a}]] [[\\\\x\\'zz]]\\par}")


if __name__ == "__main__":
    label_records()
    profiles()
    text_sources()
    xlsx()
    write("xls_fuzz", "items.xls", read("testdata/database/items.xls"))
    write("compound_file_fuzz", "items.xls", read("testdata/database/items.xls"))
    dbf()
    dbf_statements()
    dbc()
    scan_configurations()
    template_files()
    drop_files()
    pop_answers()
    mails()
    mail_claims()
    ipp_answers()
    stock_catalogue()
    command_lines()
    text_files()
    field_tokens()
