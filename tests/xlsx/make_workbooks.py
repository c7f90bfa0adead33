#!/usr/bin/env python3
"""Writes the workbooks that the reader's tests read, into the folder given.

Most come from openpyxl, as a clerk's spreadsheet program would write them; the rest are
written part by part where a test needs what openpyxl never writes (inline strings, numbers in
E notation, rich text, gaps without cell references) or a workbook damaged in one way.
"""
import os
import sys
import zipfile

import openpyxl

out = sys.argv[1]
os.makedirs(out, exist_ok=True)


def path(name):
    return os.path.join(out, name)


# A clerk's list: numbers kept as text, numbers kept as numbers (one lost its leading zero),
# a gap of a column and of a row, and a second sheet.
book = openpyxl.Workbook()
sheet = book.active
sheet.title = "Radnici"
sheet.append(["JMBG", "Ime", "Broj"])
sheet.append(["0101990710006", "Ана", 101990710006])
sheet.append([1501985710013, None, 12.5])
sheet["A5"] = "kraj"
sheet["C5"] = True
other = book.create_sheet("Drugi")
other["B2"] = "druga lista"
book.save(path("list.xlsx"))

# Two lists, a sheet each, for the command: a number kept as a number, one that lost its
# leading zero, one typed with spaces around it.
book = openpyxl.Workbook()
sheet = book.active
sheet.title = "Maj"
for row in [["JMBG", "Ime"], ["0101990000000", "Ana"], [1505985710501, "Bora"],
            [" 2902900000007 ", "Ceca"], [101990000000, "Duda"]]:
    sheet.append(row)
sheet = book.create_sheet("Jun")
for row in [["JMBG"], ["1234567890123"], ["0101990000000"]]:
    sheet.append(row)
book.save(path("two-lists.xlsx"))

# Notes on the first sheet and the list on the second, as a clerk may keep them: kvor-list reads
# the first sheet, the window finds the list.
book = openpyxl.Workbook()
notes = book.active
notes.title = "Napomene"
notes.append(["Spisak radnika", "mart"])
notes.append(["Dopunjen u aprilu"])
staff = book.create_sheet("Spisak")
staff.append(["Ime", "JMBG"])
staff.append(["Ana", "0101990710016"])
staff.append(["Bora", "1506985715011"])
staff.append(["Ana", "0101990710016"])
book.save(path("notes-first.xlsx"))

# The parts of a workbook, written by hand.
CONTENT_TYPES = """<?xml version="1.0" encoding="UTF-8"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">
<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>
<Default Extension="xml" ContentType="application/xml"/>
</Types>"""
PACKAGE_RELS = """<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>
</Relationships>"""
WORKBOOK = """<?xml version="1.0" encoding="UTF-8"?>
<x:workbook xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main"
 xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">
<x:sheets>{}</x:sheets></x:workbook>"""
WORKBOOK_RELS = """<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">{}
<Relationship Id="rIdS" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="/xl/sharedStrings.xml"/>
</Relationships>"""
SHARED_STRINGS = """<?xml version="1.0" encoding="UTF-8"?>
<x:sst xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
<x:si><x:t>plain</x:t></x:si>
<x:si><x:r><x:t>rich </x:t></x:r><x:r><x:rPr><x:b/></x:rPr><x:t xml:space="preserve">text </x:t></x:r><x:rPh><x:t>guide</x:t></x:rPh></x:si>
</x:sst>"""


def handmade(name, sheets, shared_strings=SHARED_STRINGS, leave_out=()):
    """Writes a workbook of the sheets given as (name, XML or None for a missing part)."""
    entries = "".join(
        f'<x:sheet name="{sheet}" sheetId="{i + 1}" r:id="rId{i + 1}"/>'
        for i, (sheet, _) in enumerate(sheets))
    relationships = "".join(
        f'<Relationship Id="rId{i + 1}" Type="http://schemas.openxmlformats.org/'
        f'officeDocument/2006/relationships/worksheet" Target="worksheets/sheet{i + 1}.xml"/>'
        for i in range(len(sheets)))
    with zipfile.ZipFile(path(name), "w", zipfile.ZIP_DEFLATED) as archive:
        archive.writestr("[Content_Types].xml", CONTENT_TYPES)
        archive.writestr("_rels/.rels", PACKAGE_RELS)
        archive.writestr("xl/workbook.xml", WORKBOOK.format(entries))
        archive.writestr("xl/_rels/workbook.xml.rels", WORKBOOK_RELS.format(relationships))
        archive.writestr("xl/sharedStrings.xml", shared_strings)
        for i, (_, xml) in enumerate(sheets):
            if xml is not None:
                archive.writestr(f"xl/worksheets/sheet{i + 1}.xml", xml)


def sheet_xml(rows):
    return ('<?xml version="1.0" encoding="UTF-8"?>\n<x:worksheet xmlns:x="http://schemas.'
            'openxmlformats.org/spreadsheetml/2006/main"><x:sheetData>' + rows +
            '</x:sheetData></x:worksheet>')


CELLS = sheet_xml(
    '<x:row r="1">'
    '<x:c r="A1" t="s"><x:v>0</x:v></x:c>'
    '<x:c r="B1" t="s"><x:v>1</x:v></x:c>'
    '<x:c r="D1" t="inlineStr"><x:is><x:t>inline</x:t></x:is></x:c>'
    '</x:row>'
    '<x:row r="3">'
    '<x:c r="A3"><x:v>1.01990000000E+11</x:v></x:c>'
    '<x:c r="B3"><x:v>101990000000</x:v></x:c>'
    '<x:c r="C3"><x:v>-2.5E-3</x:v></x:c>'
    '<x:c r="D3" t="b"><x:v>0</x:v></x:c>'
    '<x:c r="E3" t="e"><x:v>#N/A</x:v></x:c>'
    '<x:c r="F3" t="str"><x:f>A1&amp;"x"</x:f><x:v>plainx</x:v></x:c>'
    '</x:row>'
    '<x:row>'  # no references: the row after 3, its cells one after another
    '<x:c><x:v>7</x:v></x:c><x:c t="inlineStr"><x:is><x:r><x:t>in</x:t></x:r>'
    '<x:r><x:t>line</x:t></x:r></x:is></x:c>'
    '</x:row>')
handmade("cells.xlsx", [("Prvi", CELLS)])

# Damaged in one way each.
with open(path("not-a-zip.xlsx"), "wb") as text:
    text.write(b"0101990710006\r\n1501985710013\r\n")
with open(path("list.xlsx"), "rb") as whole, open(path("truncated.xlsx"), "wb") as cut:
    data = whole.read()
    cut.write(data[: len(data) // 2])
with zipfile.ZipFile(path("no-workbook.xlsx"), "w") as archive:
    archive.writestr("readme.txt", "no workbook here")
handmade("missing-sheet-part.xlsx", [("Prvi", None)])
handmade("bad-xml.xlsx", [("Prvi", sheet_xml('<x:row r="1"><x:c r="A1"><x:v>1</x:c></x:row>'))])
handmade("bad-string-index.xlsx",
         [("Prvi", sheet_xml('<x:row r="1"><x:c r="A1" t="s"><x:v>9</x:v></x:c></x:row>'))])
handmade("doctype.xlsx", [("Prvi", '<?xml version="1.0"?><!DOCTYPE x [<!ENTITY a "aaaa">]>'
                                   '<x>&a;</x>')])
