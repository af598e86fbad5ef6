#!/usr/bin/env python3
"""Restyle Pandoc's default reference document into Plumade's own.

Usage: restyle_reference.py DEFAULT.docx OUTPUT.docx
       restyle_reference.py DEFAULT.odt OUTPUT.odt

Only the styles change (word/styles.xml, or styles.xml of an OpenDocument):
a readable body font and size, coloured headings, a shaded table header and
a distinct code style; Word's tables get borders too. Both formats share the
same look.
"""
import io
import sys
import xml.etree.ElementTree as ET
import zipfile

W = "http://schemas.openxmlformats.org/wordprocessingml/2006/main"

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
LINE_SPACING = "276"  # 240ths of a line: 1.15 lines


def register_namespaces(xml):
    """Writes the namespaces back with their own prefixes, as readers of
    the document may look for them by prefix."""
    for _, (prefix, uri) in ET.iterparse(io.BytesIO(xml), events=["start-ns"]):
        ET.register_namespace(prefix, uri)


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
    spacing.set(w("line"), LINE_SPACING)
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


def restyled_word(styles_xml):
    register_namespaces(styles_xml)
    root = ET.fromstring(styles_xml)
    restyle_body(root)
    restyle_headings(root)
    restyle_table(root)
    restyle_code(root)
    return ET.tostring(root, encoding="UTF-8", xml_declaration=True)


# OpenDocument: the same look on the styles LibreOffice and the converter use.
STYLE = "urn:oasis:names:tc:opendocument:xmlns:style:1.0"
FO = "urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
SVG = "urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"
OFFICE = "urn:oasis:names:tc:opendocument:xmlns:office:1.0"
CODE_SIZE_POINTS = "10pt"
BODY_SIZE_POINTS = "11pt"


def qualified(namespace, name):
    return "{%s}%s" % (namespace, name)


def odf_style(root, name):
    for candidate in root.iter(qualified(STYLE, "style")):
        if candidate.get(qualified(STYLE, "name")) == name:
            return candidate
    raise SystemExit("reference document has no style " + name)


def properties(element, kind):
    """The style's paragraph-properties or text-properties, made when missing;
    paragraph properties come before text properties."""
    found = element.find(qualified(STYLE, kind))
    if found is None:
        found = ET.Element(qualified(STYLE, kind))
        element.insert(0 if kind == "paragraph-properties" else len(element), found)
    return found


def declare_fonts(root, fonts):
    declarations = root.find(qualified(OFFICE, "font-face-decls"))
    for font in fonts:
        ET.SubElement(declarations, qualified(STYLE, "font-face"),
                      {qualified(STYLE, "name"): font, qualified(SVG, "font-family"): "'%s'" % font})


def set_odf_font(text_properties, font, size=None):
    for script in ("", "-asian", "-complex"):
        text_properties.set(qualified(STYLE, "font-name" + script), font)
        if size is not None:
            text_properties.set(qualified(STYLE if script else FO, "font-size" + script), size)


def restyled_open_document(styles_xml):
    register_namespaces(styles_xml)
    root = ET.fromstring(styles_xml)
    declare_fonts(root, (BODY_FONT, HEADING_FONT, CODE_FONT))
    set_odf_font(properties(odf_style(root, "Standard"), "text-properties"), BODY_FONT, BODY_SIZE_POINTS)
    properties(odf_style(root, "Text_20_body"), "paragraph-properties").set(qualified(FO, "line-height"), "115%")
    set_odf_font(properties(odf_style(root, "Heading"), "text-properties"), HEADING_FONT)
    for style_id, colour in HEADING_COLOURS.items():
        name = style_id.replace("Heading", "Heading_20_")
        properties(odf_style(root, name), "text-properties").set(qualified(FO, "color"), "#" + colour)
    code_block = odf_style(root, "Preformatted_20_Text")
    set_odf_font(properties(code_block, "text-properties"), CODE_FONT, CODE_SIZE_POINTS)
    properties(code_block, "paragraph-properties").set(qualified(FO, "background-color"), "#" + CODE_SHADING)
    code_span = properties(odf_style(root, "Source_Text"), "text-properties")
    set_odf_font(code_span, CODE_FONT, CODE_SIZE_POINTS)
    code_span.set(qualified(FO, "background-color"), "#" + CODE_SHADING)
    properties(odf_style(root, "Table_20_Heading"), "paragraph-properties").set(
        qualified(FO, "background-color"), "#" + HEADER_SHADING)
    return ET.tostring(root, encoding="UTF-8", xml_declaration=True)


# By the file's extension: the entry that holds the styles, and its restyling.
STYLES = {"docx": ("word/styles.xml", restyled_word), "odt": ("styles.xml", restyled_open_document)}


def main(source, target):
    styles_entry, restyled = STYLES[source.rsplit(".", 1)[-1]]
    with zipfile.ZipFile(source) as original, \
            zipfile.ZipFile(target, "w", zipfile.ZIP_DEFLATED) as result:
        # Entries keep their order and compression: an OpenDocument's first,
        # "mimetype", must stay first and stored.
        for entry in original.infolist():
            data = original.read(entry.filename)
            if entry.filename == styles_entry:
                data = restyled(data)
            result.writestr(entry, data)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    main(sys.argv[1], sys.argv[2])
