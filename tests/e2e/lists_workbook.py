"""Checks a workbook of the list window program: it opens, every 13-digit number in it is a
text cell (its leading zeros kept), and the rows of its first sheet below the header begin with
the expected cells; or, with --among, the expected rows are among the sheet's rows, in their
order (the tables of Statistika, one below the other, each under its own header).

    lists_workbook.py FILE [--among] [ROW...]   each ROW its first cells joined by "|"; no ROW:
                                                not compared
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
    among = expected[:1] == ["--among"]
    if among:
        expected = expected[1:]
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
    if among:
        rows = [[text(v) for v in row] for row in book.worksheets[0].iter_rows(values_only=True)]
        at = 0
        for cells in wanted:
            while at < len(rows) and rows[at][:len(cells)] != cells:
                at += 1
            if at == len(rows):
                sys.exit(f"{path}: no row " + "|".join(cells) + " (in this order) among\n  " +
                         "\n  ".join("|".join(r) for r in rows))
            at += 1
        return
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
