# Prints what xlrd reads from an Excel 97-2003 workbook, one item per line, fields
# separated by tabs: "sheet NAME ROWS COLUMNS FROZEN_ROWS", "width COLUMN CHARACTERS"
# and "cell REF text|number|other VALUE" (line breaks in texts as \n). xlrd's own
# notes and warnings go to the same output, so a reader can see them.
import sys

import xlrd

book = xlrd.open_workbook(sys.argv[1], formatting_info=True, logfile=sys.stdout)
kinds = {xlrd.XL_CELL_TEXT: "text", xlrd.XL_CELL_NUMBER: "number"}
for sheet in book.sheets():
    frozen = sheet.horz_split_pos if sheet.panes_are_frozen else 0
    print("sheet\t%s\t%d\t%d\t%d" % (sheet.name, sheet.nrows, sheet.ncols, frozen))
    for col, info in sorted(sheet.colinfo_map.items()):
        print("width\t%d\t%r" % (col, info.width / 256))
    for row in range(sheet.nrows):
        for col in range(sheet.ncols):
            cell = sheet.cell(row, col)
            if cell.ctype == xlrd.XL_CELL_EMPTY:
                continue
            kind = kinds.get(cell.ctype, "other")
            value = repr(cell.value) if kind == "number" else str(cell.value).replace("\n", "\\n")
            print("cell\t%s\t%s\t%s" % (xlrd.cellname(row, col), kind, value))
