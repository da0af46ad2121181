#!/usr/bin/python3
# Writes items.xls, the Excel 97-2003 workbook of the Excel reader's tests (needs python3-xlwt).
# Sheet "Items": a header row, then text, numbers, dates and empty cells; sheet "Empty" has no cells.
import datetime
import os

import xlwt

book = xlwt.Workbook(encoding="utf-8")
sheet = book.add_sheet("Items")
date = xlwt.easyxf(num_format_str="YYYY-MM-DD")
rows = [
    ("name", "qty", "made", ""),
    ("Widget", 3, datetime.date(2024, 3, 1), "x"),
    ("Gadget \u20ac", 12.5, datetime.date(2023, 12, 24), None),
    (None, -1, None, "y"),
]
for r, row in enumerate(rows):
    for c, value in enumerate(row):
        if value is None:
            continue
        if isinstance(value, datetime.date):
            sheet.write(r, c, value, date)
        elif value != "":
            sheet.write(r, c, value)
book.add_sheet("Empty")
book.save(os.path.join(os.path.dirname(os.path.abspath(__file__)), "items.xls"))
