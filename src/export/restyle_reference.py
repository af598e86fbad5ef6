#!/usr/bin/env python3
"""Restyle Pandoc's default reference document into Plumade's own.

Usage: restyle_reference.py DEFAULT.docx OUTPUT.docx

Only word/styles.xml changes: a readable body font and size, coloured
headings, bordered tables and a distinct code style.
"""
import sys
import xml.etree.ElementTree as ET
import zipfile

W = "http://schemas.openxmlformats.org/wordprocessingml/2006/main"
ET.register_namespace("w", W)
ET.register_namespace("r", "http://schemas.openxmlformats.org/officeDocument/2006/relationships")

BODY_FONT = "Calibri"
BODY_SIZE = "22"  # half-points: 11 pt
HEADING_FONT = "Calibri Light"
HEADING_COLOURS = {"Heading1": "1F3864", "Heading2": "2E74B5", "Heading3": "2E74B5",
                   "Heading4": "1F4D78", "Heading5": "1F4D78", "Heading6": "1F4D78"}
TABLE_BORDER_COLOUR = "A6A6A6"
CODE_FONT = "Consolas"
CODE_SIZE = "20"  # 10 pt
CODE_SHADING = "F2F2F2"
HEADER_SHADING = "DEEAF6"


def w(name):
    return "{%s}%s" % (W, name)


def style(root, style_id):
    for candidate in root.iter(w("style")):
        if candidate.get(w("styleId")) == style_id:
            return candidate
    raise SystemExit("reference document has no style " + style_id)


def set_fonts(rpr, font):
    fonts = rpr.find(w("rFonts"))
    fonts.attrib.clear()
    for slot in ("ascii", "hAnsi", "eastAsia", "cs"):
        fonts.set(w(slot), font)


def set_size(rpr, size):
    rpr.find(w("sz")).set(w("val"), size)
    rpr.find(w("szCs")).set(w("val"), size)


def restyle_body(root):
    rpr = root.find("%s/%s/%s" % (w("docDefaults"), w("rPrDefault"), w("rPr")))
    set_fonts(rpr, BODY_FONT)
    set_size(rpr, BODY_SIZE)
    spacing = root.find("%s/%s/%s/%s" % (w("docDefaults"), w("pPrDefault"), w("pPr"), w("spacing")))
    spacing.set(w("line"), "276")  # 1.15 lines
    spacing.set(w("lineRule"), "auto")


def restyle_headings(root):
    for style_id, colour in HEADING_COLOURS.items():
        rpr = style(root, style_id).find(w("rPr"))
        set_fonts(rpr, HEADING_FONT)
        colour_element = rpr.find(w("color"))
        colour_element.attrib.clear()  # a theme colour would win over the value
        colour_element.set(w("val"), colour)


def table_borders():
    borders = ET.Element(w("tblBorders"))
    for side in ("top", "left", "bottom", "right", "insideH", "insideV"):
        ET.SubElement(borders, w(side), {w("val"): "single", w("sz"): "4", w("space"): "0",
                                         w("color"): TABLE_BORDER_COLOUR})
    return borders


def shading(fill):
    return ET.Element(w("shd"), {w("val"): "clear", w("color"): "auto", w("fill"): fill})


def restyle_table(root):
    table = style(root, "Table")
    tblpr = table.find(w("tblPr"))
    # The schema wants the borders just before the cell margins.
    tblpr.insert(list(tblpr).index(tblpr.find(w("tblCellMar"))), table_borders())
    for part in table.findall(w("tblStylePr")):
        if part.get(w("type")) == "firstRow":
            bold = ET.Element(w("rPr"))
            ET.SubElement(bold, w("b"))
            part.insert(0, bold)  # run properties come first here
            part.find(w("tcPr")).append(shading(HEADER_SHADING))


def restyle_code(root):
    rpr = style(root, "VerbatimChar").find(w("rPr"))
    set_fonts(rpr, CODE_FONT)
    rpr.find(w("sz")).set(w("val"), CODE_SIZE)
    rpr.append(shading(CODE_SHADING))  # shading follows the size in a run's properties


def restyled(styles_xml):
    root = ET.fromstring(styles_xml)
    restyle_body(root)
    restyle_headings(root)
    restyle_table(root)
    restyle_code(root)
    return ET.tostring(root, encoding="UTF-8", xml_declaration=True)


def main(source, target):
    with zipfile.ZipFile(source) as original, \
            zipfile.ZipFile(target, "w", zipfile.ZIP_DEFLATED) as result:
        for entry in original.infolist():
            data = original.read(entry.filename)
            if entry.filename == "word/styles.xml":
                data = restyled(data)
            result.writestr(entry, data)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    main(sys.argv[1], sys.argv[2])
