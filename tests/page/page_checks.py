#!/usr/bin/env python3
"""The exported answers as a reader sees them.

Each answer in answers/ is exported by plumade-convert and rendered by a real
reader: the PDF as it is, the .docx by LibreOffice, the .html printed by
headless Chromium. Every page is then read back with poppler
(pdftotext -bbox-layout for each word's box, pdftoppm for its pixels) and
checked: table headers over their columns, no words glued, display formulas
centred on lines of their own, formulas drawn rather than left as TeX, every
word and emoji of the answer drawn, links only where the answer had them; a
line break in a cell starts a line, sub- and superscripts sit small off the
line, aligned rows stand on lines of their own, a rule draws no text, and no
list or TeX markup shows.

usage: page_checks.py FORMAT PLUMADE_CONVERT OUTPUT_FOLDER
The renderings stay in OUTPUT_FOLDER for a reader of a failure.
"""
import html.parser
import os
import re
import shutil
import subprocess
import sys
import unittest
import xml.etree.ElementTree as ElementTree
from dataclasses import dataclass, field

ANSWERS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "answers")
ALL_FORMATS = ("pdf", "docx", "html")


@dataclass
class Column:
    header: str
    edge_words: list  # in each body cell, the word at the column's aligned edge
    align: str  # "left" or "right"


@dataclass
class Display:
    before: str  # a word of the paragraph above the formula
    after: str  # a word of the paragraph below it


@dataclass
class Answer:
    name: str
    columns: list = field(default_factory=list)
    displays: list = field(default_factory=list)
    visible: list = field(default_factory=list)  # text that must be drawn
    glyphs: dict = field(default_factory=dict)  # formula character -> formats it shows in
    emoji_before: list = field(default_factory=list)  # words each led by an emoji
    links: dict = field(default_factory=dict)  # text -> address: every link of the page
    # (the cell's first word, the word before a line break, the word after it)
    line_breaks: list = field(default_factory=list)
    scripts: list = field(default_factory=list)  # (a sub- or superscript's word, "sub" or "sup")
    aligned: list = field(default_factory=list)  # Display: a formula whose rows stand at their "=" signs
    blank_between: list = field(default_factory=list)  # Display: nothing drawn but a rule between
    absent: list = field(default_factory=list)  # patterns that must not show on the page


CASES = [
    Answer(
        "ordinary",
        columns=[Column("Sample", ["Granite", "Sand"], "left"), Column("Mass", ["12.5", "3.25"], "right"),
                 Column("Notes", ["washed", "dry"], "left")],
        displays=[Display("rest", "Closing")],
        visible=["Field notes", "Gather samples", "Label containers", "Weigh everything", "Record results",
                 "def average(values):", "return sum(values) / len(values)", "γεια σου", "привет мир",
                 "你好世界"],
        glyphs={"∫": ALL_FORMATS},
        emoji_before=["grinning", "rocket"],
        links={"Pandoc manual": "https://pandoc.org/MANUAL.html",
               "https://example.org/guide": "https://example.org/guide"},
    ),
    Answer(
        "page_faults",
        columns=[Column("Item", ["Assorted", "Shipping"], "left"), Column("Cost", ["12.00", "3.50"], "right")],
        displays=[Display("Haber", "Sulfate")],
        visible=["Assorted long description here that goes on and on", "dissolves", "stays liquid",
                 "releases gas"],
        glyphs={"⇌": ("docx", "html"), "→": ALL_FORMATS},
        emoji_before=["abacus", "receipt", "salute", "puzzle", "testtube", "Lima", "first"],
    ),
    Answer(
        "other_rows",
        # A table wider than the page, and one whose cell holds a list (the engine's own layout).
        columns=[Column("Term", ["Latency", "Jitter"], "left"), Column("Meaning", ["Delay", "Spread"], "left"),
                 Column("Count", ["120", "7"], "right"), Column("Option", ["Verbose", "Quiet"], "left")],
        displays=[Display("sum", "Geometric"), Display("result", "Hence")],
        visible=["you complained about repairs", "the landlord lacked registration", "P(+|D)"],
        line_breaks=[("Set", "Dockerfile", "or")],
        scripts=[("total", "sub"), ("6", "sup")],
        aligned=[Display("result", "Hence")],
        blank_between=[Display("Above", "Below")],
        absent=[r"-\s+you complained", r"-\s+the landlord", "‖"],
    ),
]

# Lengths in PDF points.
EDGE_TOLERANCE = 2.0
CENTRE_TOLERANCE = 12.0
RASTER_DPI = 100


@dataclass
class Word:
    text: str
    page: int  # from 1
    x_min: float
    y_min: float
    x_max: float
    y_max: float

    @property
    def height(self):
        return self.y_max - self.y_min


def plain(word):
    """A word without the punctuation around it."""
    return word.strip(".,:;!?()\"'")


class Pages:
    """A rendered PDF's words with their boxes, in reading order, and its page sizes."""

    def __init__(self, pdf_path):
        self.path = pdf_path
        self.rasters = {}  # page number -> Raster
        layout = subprocess.run(["pdftotext", "-bbox-layout", pdf_path, "-"], check=True,
                                capture_output=True).stdout
        root = ElementTree.fromstring(re.sub(rb'xmlns="[^"]*"', b"", layout))
        self.words = []
        self.page_widths = []
        for number, page in enumerate(root.iter("page"), start=1):
            self.page_widths.append(float(page.get("width")))
            for word in page.iter("word"):
                self.words.append(Word(word.text or "", number, float(word.get("xMin")), float(word.get("yMin")),
                                       float(word.get("xMax")), float(word.get("yMax"))))
        self.text = subprocess.run(["pdftotext", "-layout", pdf_path, "-"], check=True,
                                   capture_output=True, text=True).stdout

    def find(self, text):
        return [word for word in self.words if plain(word.text) == text]

    def header_over(self, text, cell):
        """The nearest word text above the cell on its page, or None."""
        above = [word for word in self.find(text) if word.page == cell.page and word.y_max < cell.y_min]
        return max(above, key=lambda word: word.y_min, default=None)

    def only(self, text):
        found = self.find(text)
        if len(found) != 1:
            raise AssertionError(f"expected the word {text!r} once on the page, found it {len(found)} times")
        return found[0]

    def between(self, display):
        """The words drawn between the paragraphs of the display's two words, and those two."""
        before, after = self.only(display.before), self.only(display.after)
        if before.page != after.page:
            raise AssertionError(f"{display.before!r} and {display.after!r} are on different pages")
        inside = [word for word in self.words
                  if word.page == before.page and before.y_max < (word.y_min + word.y_max) / 2 < after.y_min]
        return inside, before, after

    def raster(self, page, folder):
        if page not in self.rasters:
            self.rasters[page] = Raster(self.path, page, folder)
        return self.rasters[page]


class Raster:
    """One page's pixels (pdftoppm's PPM), addressed in PDF points."""

    def __init__(self, pdf_path, page, folder):
        stem = os.path.join(folder, f"{os.path.splitext(os.path.basename(pdf_path))[0]}-page{page}")
        subprocess.run(["pdftoppm", "-r", str(RASTER_DPI), "-f", str(page), "-l", str(page), "-singlefile",
                        pdf_path, stem], check=True)
        with open(stem + ".ppm", "rb") as file:
            data = file.read()
        header = re.match(rb"P6\s+(\d+)\s+(\d+)\s+255\s", data)
        self.width, self.height = int(header.group(1)), int(header.group(2))
        self.pixels = data[header.end():]

    def colours(self, x_min, y_min, x_max, y_max):
        scale = RASTER_DPI / 72.0
        for y in range(max(0, int(y_min * scale)), min(self.height, int(y_max * scale) + 1)):
            for x in range(max(0, int(x_min * scale)), min(self.width, int(x_max * scale) + 1)):
                at = 3 * (y * self.width + x)
                yield self.pixels[at], self.pixels[at + 1], self.pixels[at + 2]

    def inked_columns(self, x_min, y_min, x_max, y_max):
        """The x of every pixel column, in points, that holds a dark pixel inside the box."""
        scale = RASTER_DPI / 72.0
        inked = set()
        for y in range(max(0, int(y_min * scale)), min(self.height, int(y_max * scale))):
            row = self.pixels[3 * y * self.width:3 * (y + 1) * self.width]
            for x in range(max(0, int(x_min * scale)), min(self.width, int(x_max * scale))):
                if sum(row[3 * x:3 * x + 3]) < 3 * 128:
                    inked.add(x / scale)
        return inked


def letter_runs(text):
    return re.findall(r"[A-Za-z]{2,}", text)


class PageChecks(unittest.TestCase):
    format = None
    convert = None
    output = None
    rendered = {}  # answer name -> Pages
    prepared = {}  # answer name -> the Markdown Plumade hands to the converter
    convert_errors = {}

    @classmethod
    def setUpClass(cls):
        os.makedirs(cls.output, exist_ok=True)
        for case in CASES:
            source = os.path.join(ANSWERS, case.name + ".md")
            cls.prepared[case.name] = subprocess.run([cls.convert, source, "--emit-markdown", "-"], check=True,
                                                     capture_output=True, text=True).stdout
            exported = os.path.join(cls.output, f"{case.name}.{cls.format}")
            run = subprocess.run([cls.convert, source, "-o", exported], capture_output=True, text=True)
            if run.returncode != 0:
                raise AssertionError(f"plumade-convert failed on {case.name}: {run.stderr}")
            cls.convert_errors[case.name] = run.stderr
            cls.rendered[case.name] = Pages(render(cls.format, exported, cls.output))

    def test_table_headers_sit_over_their_columns(self):
        for case in CASES:
            pages = self.rendered[case.name]
            for column in case.columns:
                with self.subTest(answer=case.name, header=column.header):
                    cells = [pages.only(word) for word in column.edge_words]
                    # A table broken over pages repeats its header on each.
                    headers = [pages.header_over(column.header, cell) for cell in cells]
                    self.assertNotIn(None, headers, "the header is above its cells on their page")
                    if column.align == "left":
                        edge, header_edge = min(cell.x_min for cell in cells), headers[0].x_min
                    else:
                        edge, header_edge = max(cell.x_max for cell in cells), headers[0].x_max
                    self.assertAlmostEqual(header_edge, edge, delta=EDGE_TOLERANCE,
                                           msg=f"{column.header!r} is not {column.align}-aligned with its cells")

    def test_no_words_run_together(self):
        for case in CASES:
            with self.subTest(answer=case.name):
                vocabulary = set(letter_runs(self.prepared[case.name]))
                words = [word.text for word in self.rendered[case.name].words]
                glued = [run for at, word in enumerate(words) for run in letter_runs(word)
                         if run not in vocabulary and not hyphenated(words, at, run, vocabulary)]
                self.assertEqual(glued, [], "words on the page that the answer does not have: glued or mangled")

    def test_display_formulas_are_centred_on_lines_of_their_own(self):
        for case in CASES:
            pages = self.rendered[case.name]
            for display in case.displays:
                with self.subTest(answer=case.name, formula_after=display.before):
                    _, before, after = pages.between(display)
                    # What is drawn between the two paragraphs, from the pixels: a
                    # reader may draw a formula as shapes rather than text.
                    width = pages.page_widths[before.page - 1]
                    raster = pages.raster(before.page, self.output)
                    inked = raster.inked_columns(0, before.y_max + 1, width, after.y_min - 1)
                    self.assertTrue(inked, "something is drawn between the paragraphs")
                    left, right = min(inked), max(inked)
                    margin = min(word.x_min for word in pages.words if word.page == before.page)
                    self.assertGreater(left, margin + CENTRE_TOLERANCE, "the formula is indented, not at the margin")
                    self.assertAlmostEqual((left + right) / 2, width / 2, delta=CENTRE_TOLERANCE,
                                           msg="the formula is not centred")

    def test_line_breaks_in_cells_start_new_lines(self):
        for case in CASES:
            pages = self.rendered[case.name]
            for first, before, after in case.line_breaks:
                with self.subTest(answer=case.name, before=before):
                    self.assertGreater(pages.only(after).y_min, pages.only(before).y_max - 1)
                    # The new line starts in the same cell, not in the next row or column.
                    self.assertAlmostEqual(pages.only(after).x_min, pages.only(first).x_min, delta=EDGE_TOLERANCE)

    def test_sub_and_superscripts_are_small_and_off_the_line(self):
        for case in CASES:
            pages = self.rendered[case.name]
            for text, kind in case.scripts:
                with self.subTest(answer=case.name, script=text):
                    script = pages.only(text)
                    # The word the script hangs on: the nearest before it on its line.
                    base = max((word for word in pages.words if word.page == script.page and
                                word.x_max <= script.x_min + 1 and abs(word.y_max - script.y_max) < script.height),
                               key=lambda word: word.x_max)
                    self.assertLess(script.height, 0.85 * base.height, "the script is set small")
                    # Boxes come from the fonts' full heights, and a smaller font has a
                    # shallower descent, so the boxes' middles tell the shift.
                    script_middle, base_middle = (script.y_min + script.y_max) / 2, (base.y_min + base.y_max) / 2
                    if kind == "sub":
                        self.assertGreater(script_middle, base_middle + 0.5, "a subscript sits below the line")
                    else:
                        self.assertLess(script_middle, base_middle - 0.5, "a superscript sits above the line")

    def test_aligned_rows_stand_on_lines_of_their_own(self):
        if self.format == "docx":
            self.skipTest("LibreOffice here draws a Word equation's alignment points as \"¿\"")
        for case in CASES:
            pages = self.rendered[case.name]
            for display in case.aligned:
                with self.subTest(answer=case.name, formula_after=display.before):
                    # A reader may glue the sign to the symbol before it ("𝐼="), so a
                    # sign is a word ending in one, and the rows align at its right edge.
                    signs = [word for word in pages.between(display)[0] if word.text.endswith("=")]
                    self.assertEqual(len(signs), 2, "one = sign on each row")
                    if self.format == "pdf":  # Chromium's MathML ignores a table's column alignment
                        self.assertAlmostEqual(signs[0].x_max, signs[1].x_max, delta=EDGE_TOLERANCE,
                                               msg="rows aligned at =")
                    self.assertGreater(abs(signs[0].y_min - signs[1].y_min), signs[0].height, "rows on two lines")

    def test_a_rule_draws_no_text(self):
        for case in CASES:
            pages = self.rendered[case.name]
            for display in case.blank_between:
                with self.subTest(answer=case.name, after=display.before):
                    between = [word.text for word in pages.between(display)[0]]
                    self.assertEqual(between, [], "nothing but a rule between the paragraphs")

    def test_no_markup_shows(self):
        for case in CASES:
            with self.subTest(answer=case.name):
                for pattern in case.absent:
                    self.assertIsNone(re.search(pattern, self.rendered[case.name].text), pattern)

    def test_formulas_are_drawn_not_left_as_tex(self):
        for case in CASES:
            with self.subTest(answer=case.name):
                text = self.rendered[case.name].text
                self.assertNotIn("\\", text, "TeX shows on the page")
                for glyph, formats in case.glyphs.items():
                    if self.format in formats:
                        self.assertIn(glyph, text)

    def test_every_word_of_the_answer_is_drawn(self):
        for case in CASES:
            pages = self.rendered[case.name]
            drawn = {plain(word.text) for word in pages.words}
            with self.subTest(answer=case.name):
                for text in case.visible:
                    self.assertEqual([word for word in map(plain, text.split()) if word not in drawn], [],
                                     f"words of {text!r} not drawn")
                self.assertNotIn("could not be drawn", self.convert_errors[case.name])

    def test_emoji_are_drawn_in_colour_before_their_words(self):
        if self.format == "docx":
            self.skipTest("a .docx holds emoji as text; LibreOffice here draws none of them in colour")
        for case in CASES:
            pages = self.rendered[case.name]
            for text in case.emoji_before:
                with self.subTest(answer=case.name, emoji_before=text):
                    word = pages.only(text)
                    raster = pages.raster(word.page, self.output)
                    # The emoji and a space's width before the word, on its line.
                    box = (word.x_min - 2.2 * word.height, word.y_min, word.x_min - 0.5, word.y_max)
                    colours = list(raster.colours(*box))
                    coloured = sum(1 for r, g, b in colours if max(r, g, b) - min(r, g, b) > 60)
                    self.assertGreater(coloured, len(colours) // 40, "no colour where the emoji should be")

    def test_links_are_only_those_of_the_answer(self):
        if self.format != "html":
            self.skipTest("links are read from the page's DOM")
        footer = subprocess.run([self.convert, "--emit-markdown", "-", "-"], input="", check=True,
                                capture_output=True, text=True).stdout
        footer_links = {address: address for address in re.findall(r"https?://[^\s)>]+", footer)}
        for case in CASES:
            with self.subTest(answer=case.name):
                dom = chromium(["--dump-dom", file_url(os.path.join(self.output, case.name + ".html"))], self.output)
                links = LinkReader.read(dom)
                # The converter's own anchors (a code line's number) hold no text and stay on the page.
                own = {text: address for text, address in links.items() if text or not address.startswith("#")}
                self.assertEqual(own, {**case.links, **footer_links})


def hyphenated(words, at, run, vocabulary):
    """Whether run is a piece of a word the engine hyphenated at a line's end."""
    if words[at].endswith(run + "-") and at + 1 < len(words):
        following = letter_runs(words[at + 1])
        if following and run + following[0] in vocabulary:
            return True
    if at > 0 and words[at - 1].endswith("-"):
        prior = letter_runs(words[at - 1])
        if prior and prior[-1] + run in vocabulary:
            return True
    return False


class LinkReader(html.parser.HTMLParser):
    """Every link of a page: its text and its address."""

    def __init__(self):
        super().__init__()
        self.links = {}
        self.open = None

    @classmethod
    def read(cls, page):
        reader = cls()
        reader.feed(page)
        return reader.links

    def handle_starttag(self, tag, attributes):
        if tag == "a":
            self.open = [dict(attributes).get("href"), ""]

    def handle_data(self, data):
        if self.open is not None:
            self.open[1] += data

    def handle_endtag(self, tag):
        if tag == "a" and self.open is not None:
            self.links[self.open[1].strip()] = self.open[0]
            self.open = None


def file_url(path):
    return "file://" + os.path.abspath(path)


def chromium(arguments, folder):
    profile = os.path.join(folder, "chromium-profile")
    shutil.rmtree(profile, ignore_errors=True)
    os.makedirs(profile)
    return subprocess.run(["chromium", "--headless", "--no-sandbox", "--disable-gpu", "--no-first-run",
                           "--disable-background-networking", "--disable-component-update", "--disable-sync",
                           "--user-data-dir=" + profile] + arguments, check=True, capture_output=True, text=True,
                          timeout=120).stdout


def render(format, exported, folder):
    """The PDF a reader of the exported file would see."""
    if format == "pdf":
        return exported
    pdf = os.path.splitext(exported)[0] + f".{format}.pdf"
    if format == "docx":
        profile = os.path.join(folder, "libreoffice-profile")
        converted = os.path.join(folder, "libreoffice")
        subprocess.run(["soffice", "--headless", "--norestore", "-env:UserInstallation=" + file_url(profile),
                        "--convert-to", "pdf", "--outdir", converted, exported], check=True, capture_output=True,
                       timeout=180)
        os.replace(os.path.join(converted, os.path.splitext(os.path.basename(exported))[0] + ".pdf"), pdf)
    else:
        chromium(["--no-pdf-header-footer", "--print-to-pdf=" + pdf, file_url(exported)], folder)
    if not os.path.exists(pdf):
        raise AssertionError(f"the reader did not open {exported}")
    return pdf


if __name__ == "__main__":
    PageChecks.format, PageChecks.convert, PageChecks.output = sys.argv[1:4]
    if PageChecks.format not in ALL_FORMATS:
        sys.exit(f"unknown format {PageChecks.format}")
    unittest.main(argv=sys.argv[:1], verbosity=2)
