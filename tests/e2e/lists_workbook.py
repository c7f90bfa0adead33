"""Checks a workbook of the list window program: it opens, every 13-digit number in it is a
text cell (its leading zeros kept), and the rows of its first sheet below the header begin with
the expected cells.

    lists_workbook.py FILE [ROW...]   each ROW its first cells joined by "|"; no ROW: not compared
"""
import re
import sys

import openpyxl


def text(value):
    if value is None:
        return ""
    if isinstance(value, float) and value.is_integer():
        return str(int(value))
    return str(value)


def main():
    path, expected = sys.argv[1], sys.argv[2:]
    book = openpyxl.load_workbook(path)
    numbers = re.compile(r"\d{13}")
    for sheet in book.worksheets:
        for row in sheet.iter_rows():
            for cell in row:
                if isinstance(cell.value, (int, float)) and numbers.fullmatch(text(cell.value)):
                    sys.exit(f"{path}: {cell.coordinate} holds the number {cell.value} as a number")
    if not expected:
        return
    wanted = [line.split("|") for line in expected]
    width = max(len(cells) for cells in wanted)
    found = [[text(v) for v in row[:width]]
             for row in book.worksheets[0].iter_rows(min_row=2, values_only=True)
             if any(v is not None for v in row)]
    found = [cells + [""] * (width - len(cells)) for cells in found]
    wanted = [cells + [""] * (width - len(cells)) for cells in wanted]
    if found != wanted:
        sys.exit(f"{path}: rows\n  " + "\n  ".join("|".join(c) for c in found) +
                 "\nexpected\n  " + "\n  ".join("|".join(c) for c in wanted))


main()
