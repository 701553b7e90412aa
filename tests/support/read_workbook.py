"""Reads .xlsx workbooks with openpyxl, independently of the program, for the tests.

  read_workbook.py dump PATH   prints what openpyxl reads in the workbook, as JSON
  read_workbook.py make PATH   writes a workbook of two sheets with openpyxl
  read_workbook.py marks PATH  writes a workbook whose sheet name and texts hold U+FEFF
"""
import hashlib
import json
import sys
import zipfile

import openpyxl
from openpyxl.styles import Alignment, Border, Font, Side


def cell_of(cell):
    border = cell.border
    return {
        "value": cell.value,
        "type": cell.data_type,
        "format": cell.number_format,
        "font": cell.font.sz,
        "bold": bool(cell.font.b),
        "h": cell.alignment.horizontal,
        "v": cell.alignment.vertical,
        "border": [s.style for s in (border.left, border.right, border.top, border.bottom)],
    }


def sheet_of(ws):
    cells = {}
    for (row, col), cell in sorted(ws._cells.items()):
        if cell.value is not None or cell.has_style:
            cells[cell.coordinate] = cell_of(cell)
    widths = {}
    for key, dim in sorted(ws.column_dimensions.items()):
        if dim.customWidth or dim.hidden:
            widths[key] = {"min": dim.min, "max": dim.max, "width": dim.width, "hidden": bool(dim.hidden)}
    return {
        "state": ws.sheet_state,
        "selected": bool(ws.sheet_view.tabSelected),
        "cells": cells,
        "merges": sorted(str(r) for r in ws.merged_cells.ranges),
        "widths": widths,
    }


def dump(path):
    wb = openpyxl.load_workbook(path)
    with zipfile.ZipFile(path) as z:
        parts = {i.filename: hashlib.sha256(z.read(i)).hexdigest() for i in z.infolist()}
    result = {
        "sheetnames": wb.sheetnames,
        "active": wb.active.title if wb.active is not None else None,
        "sheets": {ws.title: sheet_of(ws) for ws in wb.worksheets},
        "cell_styles": len(wb._cell_styles),
        "parts": parts,
    }
    # Escaped: Qt's JSON reader drops a U+FEFF at the start of a string written as itself.
    json.dump(result, sys.stdout, ensure_ascii=True, default=str)


def make(path):
    wb = openpyxl.Workbook()
    ws = wb.active
    ws.title = "往来"
    ws["A1"] = "编号"
    ws["B1"] = "金额"
    ws["A2"] = "001"
    ws["B2"] = 1234.5
    ws["B2"].number_format = "#,##0.00"
    ws["A3"] = "编号"  # a string used twice: one shared string
    ws["A1"].font = Font(b=True, sz=14)
    ws["A1"].alignment = Alignment(horizontal="center")
    thin = Side(style="medium")
    ws["B1"].border = Border(left=thin, right=thin, top=thin, bottom=thin)
    ws.merge_cells("C1:D2")
    ws.column_dimensions["A"].width = 20
    other = wb.create_sheet("Second")
    other["A1"] = "second sheet"
    other["B2"] = 42
    wb.save(path)


def marks(path):
    wb = openpyxl.Workbook()
    ws = wb.active
    ws.title = "\ufeff车位"
    ws["A1"] = "R&\ufeffD"
    ws["A2"] = "\ufeff开头"
    other = wb.create_sheet("车位")
    other["A1"] = "旧"
    wb.save(path)


if __name__ == "__main__":
    {"dump": dump, "make": make, "marks": marks}[sys.argv[1]](sys.argv[2])
