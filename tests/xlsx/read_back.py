#!/usr/bin/env python3
"""Prints what openpyxl, a reader independent of KVOR's, finds in a workbook: its one sheet's
name, the frozen cell, each column's width, and each cell's type, number format and value."""
import sys

import openpyxl

book = openpyxl.load_workbook(sys.argv[1])
for sheet in book.worksheets:
    print(f"sheet {sheet.title}")
    print(f"frozen {sheet.freeze_panes}")
    for letter, dimension in sorted(sheet.column_dimensions.items()):
        print(f"width {letter} {dimension.width:g}")
    for row in sheet.iter_rows():
        for cell in row:
            if cell.value is not None:
                print(f"cell {cell.coordinate} {cell.data_type} {cell.number_format} {cell.value!r}")
