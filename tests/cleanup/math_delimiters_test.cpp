#include "cleanup/math_delimiters.h"

#include "cleanup/bullet_lists.h"

#include <gtest/gtest.h>

namespace plumade {
namespace {

struct Case {
    Text input;
    Text expected;
};

template <size_t N>
void ExpectAllNormalized(const Case (&cases)[N]) {
    for (const Case& c : cases) {
        EXPECT_EQ(NormalizeMath(c.input), c.expected) << testing::PrintToString(c.input);
    }
}

// One line outside any display block: the bracket rewrite, then the
// parenthesis rewrite, each cell of a table row on its own.
TEST(NormalizeMath, SingleLines) {
    const Case cases[] = {
        {u"see [ a^2 + b^2 = c^2 ] here", u"see $a^2 + b^2 = c^2$ here"},
        {u"where (a+b) is the sum", u"where $a+b$ is the sum"},
        {u"a (hello) word", u"a (hello) word"},
        {u"a ( x + 1 ) term", u"a $x + 1$ term"},
        {u"f(x+1) and f(x)", u"f$x+1$ and f(x)"},
        {u"((a+b) c)", u"$(a+b) c$"},
        {u"a (b+c", u"a (b+c"},
        {u"costs $5 (x+1)", u"costs $5 (x+1)"},
        {u"from $5 to $6 (x+1)", u"from $5 to $6 (x+1)"},
        {u"a[i] and x_{n}[k]", u"a[i] and x_{n}[k]"},
        {u"| (x+1) | (note) |", u"| $x+1$ | (note) |"},
        {u"| $a$ | (b+c) |", u"| $a$ | $b+c$ |"},
        {u"$|x|$", u"$|x|$"},
        // Links and images stay Markdown, and so does their destination.
        {u"[docs](page.html)", u"[docs](page.html)"},
        {u"![chart](a-b.png)", u"![chart](a-b.png)"},
        {u"see [docs](https://example.com/a-b) and (x+1)", u"see [docs](https://example.com/a-b) and $x+1$"},
        {u"[a+b] then [docs](x.html)", u"$a+b$ then [docs](x.html)"},
        {u"a ](x-y) and ] (x-y)", u"a ](x-y) and ] $x-y$"},
        // Task boxes stay Markdown; any other one-letter group is still math.
        {u"* [ ] task", u"* [ ] task"},
        {u"* [x] done", u"* [x] done"},
        {u"- [X] done", u"- [X] done"},
        {u"[y] and [  ]", u"[y] and [  ]"},
    };
    ExpectAllNormalized(cases);
}

// Prose, citations and link syntax hold brackets, parentheses, hyphens and
// slashes too; they stay as written, while formulas written without
// backslashes still become dollar math.
TEST(NormalizeMath, ProseCitationsAndLinksStay) {
    const Text stays[] = {
        u"See (e.g., real-time updates) and (read/write access).",
        u"Citations [1] and [2, 3] and [Note].",
        u"A link [docs][ref] here and [docs][].",
        u"[ref]: https://example.com/a-b",
        u"[^1]: The note",
        u"A claim.[^1]",
        u"(see https://example.com/a-b#x)",
        u"([python.org](https://devguide.python.org/versions/))",
        u"(C++11 and later), (10-20 minutes), (2025-12-11), (14:30), (GPT-4), (ab/cd)",
        u"(a `b` c) and (run `x+1`)",
        u"<https://example.com/(x+1)>",
        u"a (well-known) fact",
        u"a (hello) word",
    };
    for (const Text& text : stays) EXPECT_EQ(NormalizeMath(text), text);
}

TEST(NormalizeMath, FormulasWithoutBackslashesAreStillRecovered) {
    const Case cases[] = {
        {u"( a^2 + b^2 = c^2 )", u"$a^2 + b^2 = c^2$"},
        {u"[ \\frac{a}{b} ]", u"$\\frac{a}{b}$"},
        {u"[ x^2 + 1 ]", u"$x^2 + 1$"},
        {u"(x-1), (a/2), (n+1), (1+2)", u"$x-1$, $a/2$, $n+1$, $1+2$"},
        {u"(\\text{area} = \\pi r^2) and (O(n \\log n))", u"$\\text{area} = \\pi r^2$ and $O(n \\log n)$"},
        {u"(a - b) and (x/2)", u"$a - b$ and $x/2$"},
        // Next to citations, code and links, each judged alone.
        {u"Citations [1] and (n+1)", u"Citations [1] and $n+1$"},
        {u"Run `x` then (x+1)", u"Run `x` then $x+1$"},
        {u"[docs][ref] says (x+1)", u"[docs][ref] says $x+1$"},
    };
    ExpectAllNormalized(cases);
}

// Prose in parentheses and brackets that holds the characters of math stays
// as written; beside each, a formula of the same shape still becomes math.
TEST(NormalizeMath, ProseStaysTextFormulasOfTheSameShapeBecomeMath) {
    const Case cases[] = {
        {u"## Content (due 2024-08-23)", u"## Content (due 2024-08-23)"},
        {u"(x - 2024)", u"$x - 2024$"},
        {u"PostgreSQL (13+), (14+), (ES6+), (C++)", u"PostgreSQL (13+), (14+), (ES6+), (C++)"},
        {u"(13+x), (c+1)", u"$13+x$, $c+1$"},
        {u"Continue? [Y/n]", u"Continue? [Y/n]"},
        {u"so [y/2]", u"so $y/2$"},
        {u"(pp. 3-7, 58-59) and (p. 12)", u"(pp. 3-7, 58-59) and (p. 12)"},
        {u"(p - 3)", u"$p - 3$"},
        {u"(-O0) and (--verbose)", u"(-O0) and (--verbose)"},
        {u"(-x)", u"$-x$"},
        {u"(8 on x86-64), (10-15 min), (so 100 km/h \u2248 27.8 m/s)",
         u"(8 on x86-64), (10-15 min), (so 100 km/h \u2248 27.8 m/s)"},
        {u"(10 - m) and (v = 100/h)", u"$10 - m$ and $v = 100/h$"},
        {u"(e.g. Mon / Wed / Fri), (A/B), (I/O)", u"(e.g. Mon / Wed / Fri), (A/B), (I/O)"},
        {u"(A/2) and (a/b + c)", u"$A/2$ and $a/b + c$"},
        {u"(\u0635 145-150) and (\u092A\u0943\u0937\u094D\u0920 12-15 \u0926\u0947\u0916\u0947\u0902)",
         u"(\u0635 145-150) and (\u092A\u0943\u0937\u094D\u0920 12-15 \u0926\u0947\u0916\u0947\u0902)"},
        {u"(\u03B1 - \u03B2)", u"$\u03B1 - \u03B2$"},
        {u"(Alt+F4), (Ctrl + C), (UTC+2), (GMT-5)", u"(Alt+F4), (Ctrl + C), (UTC+2), (GMT-5)"},
        {u"(a+f) and (t+2)", u"$a+f$ and $t+2$"},
        {u"(>= 3.8) and (Q3-2024) and (+/-)", u"(>= 3.8) and (Q3-2024) and (+/-)"},
        {u"(x >= 3.8) and (q-3) and (+a)", u"$x >= 3.8$ and $q-3$ and $+a$"},
        {u"match [a-z] or [A-Za-z0-9]", u"match [a-z] or [A-Za-z0-9]"},
        {u"the set [a - z]", u"the set $a - z$"},
    };
    ExpectAllNormalized(cases);
}

// A group that runs on into an operator, "^", "_" or "=" outside it is part of
// a larger expression whose other part is text: it stays as written.
TEST(NormalizeMath, GroupsTouchingAnOperatorStay) {
    const Case cases[] = {
        {u"(x-3)^2 = 0", u"(x-3)^2 = 0"},
        {u"(a+b)^2 and (a+b)_i", u"(a+b)^2 and (a+b)_i"},
        {u"(4 + 8 + 6 + 5 + 7) / 5 = 6", u"(4 + 8 + 6 + 5 + 7) / 5 = 6"},
        {u"y = (a+b)", u"y = (a+b)"},
        {u"(x-3) is zero", u"$x-3$ is zero"},
        {u"so (4 + 8) is 12", u"so $4 + 8$ is 12"},
        // A list marker at the start of the line is no operator.
        {u"* (a+b) first", u"* $a+b$ first"},
    };
    ExpectAllNormalized(cases);
}

TEST(NormalizeMath, LostInlineDelimitersBecomeMath) {
    const Case cases[] = {
        // A lone symbol padded by spaces is what "\( u \)" leaves without its backslashes.
        {u"let ( u ) and ( dv ) be, with ( x ), ( m ) and ( \\alpha )", u"let $u$ and $dv$ be, with $x$, $m$ and $\\alpha$"},
        {u"items (a), (u) and ( word )", u"items (a), (u) and ( word )"},
        // A bar inside parentheses is part of the formula, not a table cell's end.
        {u"( P(+|D) = 0.95 ), ( P(+|\\neg D) = 0.05 )", u"$P(+|D) = 0.95$, $P(+|\\neg D) = 0.05$"},
        {u"| (x+1) | (note) |", u"| $x+1$ | (note) |"},
        // Each stretch outside the dollar math already there is judged alone.
        {u"The bound \\(M\\) gives [ b^* = \\min(n, M / s) ] rows.", u"The bound $M$ gives $b^* = \\min(n, M / s)$ rows."},
        {u"with $x$ and (a+b)", u"with $x$ and $a+b$"},
        {u"costs $5 and [ a+b ]", u"costs $5 and [ a+b ]"},
        {u"from $5 to $6 (x+1)", u"from $5 to $6 (x+1)"},
    };
    ExpectAllNormalized(cases);
}

// "align" and its kin end in "Erroneous nesting" inside display math; their
// display forms do not. A bare environment on lines of its own becomes display math.
TEST(NormalizeMath, MathEnvironments) {
    const Case cases[] = {
        {u"$$\r\n\\begin{align}\r\na &= b\r\n\\end{align}\r\n$$",
         u"$$\r\n\\begin{aligned}\r\na &= b\r\n\\end{aligned}\r\n$$"},
        {u"\\[\r\n\\begin{align*}\r\na &= b\r\n\\end{align*}\r\n\\]",
         u"$$\r\n\\begin{aligned}\r\na &= b\r\n\\end{aligned}\r\n$$"},
        {u"so $$\\begin{gather} x \\end{gather}$$ and $$\\begin{alignat}{2} y \\end{alignat}$$",
         u"so $$\\begin{gathered} x \\end{gathered}$$ and $$\\begin{alignedat}{2} y \\end{alignedat}$$"},
        {u"$$\r\n\\begin{aligned}\r\na &= b\r\n\\end{aligned}\r\n$$",
         u"$$\r\n\\begin{aligned}\r\na &= b\r\n\\end{aligned}\r\n$$"},
        {u"Then\r\n\\begin{align}\r\nx &= (a+b)\r\n\\end{align}\r\nso",
         u"Then\r\n$$\r\n\\begin{aligned}\r\nx &= (a+b)\r\n\\end{aligned}\r\n$$\r\nso"},
        {u"\\begin{equation*}\r\nE = mc^2\r\n\\end{equation*}",
         u"$$\r\n\\begin{gathered}\r\nE = mc^2\r\n\\end{gathered}\r\n$$"},
        {u"  \\begin{pmatrix} a & b \\end{pmatrix}", u"$$\r\n  \\begin{pmatrix} a & b \\end{pmatrix}\r\n$$"},
        // Outside math the names stay: in code, in prose, and in an environment of text.
        {u"```\r\n\\begin{align}\r\nx\r\n\\end{align}\r\n```", u"```\r\n\\begin{align}\r\nx\r\n\\end{align}\r\n```"},
        {u"use \\begin{align} for that", u"use \\begin{align} for that"},
        {u"\\begin{itemize}\r\nx\r\n\\end{itemize}", u"\\begin{itemize}\r\nx\r\n\\end{itemize}"},
        {u"\\begin{align}\r\nnever ended", u"\\begin{align}\r\nnever ended"},
    };
    ExpectAllNormalized(cases);
}

TEST(NormalizeMath, TexDelimiters) {
    const Case cases[] = {
        {u"\\(x^2\\) in a sentence", u"$x^2$ in a sentence"},
        // The converter does not read "$ x $", so the content is trimmed.
        {u"so \\( x^2 \\) and \\(\ty\t\\)", u"so $x^2$ and $y$"},
        {u"\\( a \\) b \\)", u"$a$ b \\)"},
        {u"empty \\(   \\) pair", u"empty \\(   \\) pair"},
        {u"\\( \\) then \\(z\\)", u"\\( \\) then $z$"},
        {u"\\( a\r\nb \\)", u"\\( a\r\nb \\)"},
        {u"\\(\r\nx\\)", u"\\(\r\nx\\)"},
        // The pair ends where a pattern's "." stops: NEL and a broken surrogate too.
        {u"\\(a\u0085b\\) \\(\U0001F525\\)", u"\\(a\u0085b\\) $\U0001F525$"},
        {Text(u"\\(a") + char16_t(0xD800) + u"b\\)", Text(u"\\(a") + char16_t(0xD800) + u"b\\)"},
        {u"\\[ x \\] inside a line", u"$$ x $$ inside a line"},
        {u"a \\[ x\r\n y \\] b", u"a $$ x\r\n y $$ b"},
    };
    ExpectAllNormalized(cases);
}

TEST(NormalizeMath, WholeTexts) {
    const Case cases[] = {
        // A "\[" or "\]" line becomes "$$"; the line breaks and blank lines around it stay.
        {u"a\r\n\r\n\\[\r\nE = mc^2\r\n\\]\r\nb", u"a\r\n\r\n$$\r\nE = mc^2\r\n$$\r\nb"},
        {u"a\r\n  \\]  \r\n\r\nb", u"a\r\n$$\r\n\r\nb"},
        {u"\\[\nx\n\\]\n\n### Step 1: Divide by \\( a \\)", u"$$\r\nx\r\n$$\r\n\r\n### Step 1: Divide by $a$"},
        {u"The formula:\r\n[\r\nx = \\frac{a}{b}\r\n]\r\n(a+b)",
         u"The formula:\r\n\r\n$$\r\nx = \\frac{a}{b}\r\n$$\r\n\r\n$a+b$"},
        {u"a\r\n]\r\nb (x+1)", u"a\r\n$$\r\n\r\nb $x+1$"},
        {u"a\r\n [ \r\n(x+1)\r\n[y]\r\n(z-1)", u"a\r\n\r\n$$\r\n(x+1)\r\n[y]\r\n(z-1)"},
        {u"a\r\n\r\n\r\n\r\nb", u"a\r\n\r\nb"},
        {u"a\r\n\n\r\nb\n\n\nc", u"a\r\n\r\nb\r\n\r\nc"},
        {u"a\r\n \r\n \r\n \r\nb", u"a\r\n \r\n \r\n \r\nb"},
        {u" \r\n(x+1)\r\n\r\n", u"$x+1$"},
        {u" \t\r\n ", u""},
        {u"", u""},
        // Every line break cuts a line, a lone LF or CR too.
        {u"[\n(x+1)\n]", u"$$\r\n(x+1)\r\n$$"},
    };
    ExpectAllNormalized(cases);
}

// Formulas spread over lines keep their inside as written, whether they come
// from "\[" and "\]" lines or from "$$" lines; a one-line "$$ x $$" opens nothing.
TEST(NormalizeMath, MultiLineDisplayFormulas) {
    const Case cases[] = {
        {u"\\[\r\n\\begin{aligned}\r\nS &= \\frac{(k+1)(k+2)}{2}\r\n[a+b] \\\\\r\n\\end{aligned}\r\n\\]\r\nso (x+1)\r\n(c+d)",
         u"$$\r\n\\begin{aligned}\r\nS &= \\frac{(k+1)(k+2)}{2}\r\n[a+b] \\\\\r\n\\end{aligned}\r\n$$\r\nso $x+1$\r\n$c+d$"},
        {u"$$\r\nx &= (a+b)\r\n]\r\n$$\r\n(c+d)", u"$$\r\nx &= (a+b)\r\n]\r\n$$\r\n$c+d$"},
        {u"  $$ \\begin{cases}\r\n(a+b)\r\n\\end{cases} $$ (k)\r\n(c+d)",
         u"$$ \\begin{cases}\r\n(a+b)\r\n\\end{cases} $$ (k)\r\n$c+d$"},
        {u"$$ x $$\r\nwhere (a+b)", u"$$ x $$\r\nwhere $a+b$"},
        {u"$$$\r\n(a+b)\r\n$$$$\r\n(c+d)\r\n$$", u"$$$\r\n(a+b)\r\n$$$$\r\n(c+d)\r\n$$"},
        // Inside a "[" block a "$$" line is formula text and opens nothing.
        {u"[\r\n$$\r\n]\r\n(a+b)", u"$$\r\n$$\r\n$$\r\n\r\n$a+b$"},
        // A block never closed leaves the rest of the text alone.
        {u"$$\r\n(a+b)\r\n\r\n[c-d]", u"$$\r\n(a+b)\r\n\r\n[c-d]"},
    };
    ExpectAllNormalized(cases);
}

// The "Emoji Only" items open with a lone LF; the one that follows a blank
// line joins it, so that line breaks never run three in a row.
TEST(NormalizeMath, EmojiOnlyItemAfterABlankLine) {
    const Text text = u"intro\r\n\r\n\U0001F525 one\r\n\U0001F525 two\r\n";
    Document document = ReadDocument(text);
    NormalizeBulletLists(document, ListStyle::EmojiOnly);
    NormalizeMath(document);
    EXPECT_EQ(WriteDocument(document), u"intro\r\n\r\n\U0001F525 one\r\n\n\U0001F525 two");
}

TEST(NormalizeMath, WorkedExample) {
    const Text input =
        u"The formula:\r\n"
        u"[\r\n"
        u"x = \\frac{a}{b}\r\n"
        u"]\r\n"
        u"where (a+b) is the sum and (hello) a word\r\n"
        u"| (x+1) | (note) |\r\n";
    const Text expected =
        u"The formula:\r\n"
        u"\r\n"
        u"$$\r\n"
        u"x = \\frac{a}{b}\r\n"
        u"$$\r\n"
        u"\r\n"
        u"where $a+b$ is the sum and (hello) a word\r\n"
        u"| $x+1$ | (note) |";
    EXPECT_EQ(NormalizeMath(input), expected);
}

TEST(MathTests, WhatCountsAsMath) {
    struct Probe {
        Text text;
        bool dollar;
        bool bracket;
        bool content;
    };
    const Probe probes[] = {
        {u"$$", true, false, false},
        {u"$5 and $6", true, false, false},
        {u"$5\n$6", false, false, false},
        {u"costs $5", false, false, false},
        {u"[a]", false, false, false},
        {u"[a+b] [1]", false, true, true},
        {u"GPT-4 or ab/cd", false, false, false},
        {u"a+b, see https://x.org", false, false, false},
        {u"a[i] x}[k] 1[2] \\[x\\]", false, false, false},
        {u"[] [docs](x) [ ] [x] [X]", false, false, false},
        {u"[xy] [docs] (x)", false, false, false},
        {u"\\textbf{x} \\pin", false, false, true},
        {u"\\Alpha and hello", false, false, false},
        {u"a-b", false, false, true},
        {u"x<y", false, false, true},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(testing::PrintToString(p.text));
        EXPECT_EQ(HasDollarMath(p.text), p.dollar);
        EXPECT_EQ(HasBracketMath(p.text), p.bracket);
        EXPECT_EQ(LooksLikeMath(p.text), p.content);
    }
}

TEST(ConvertParenMath, ScansGroupsOutsideDollars) {
    EXPECT_EQ(ConvertParenMath(u"a) (b*c) (d (e"), u"a) $b*c$ (d (e");
    // Two "$" split by a line break are no dollar math, but they still pause the count.
    EXPECT_EQ(ConvertParenMath(u"$a (b\n$ (c+d)"), u"$a (b\n$ $c+d$");
    EXPECT_EQ(ConvertParenMath(u"[link](a-b) [x] (a-b)"), u"[link](a-b) [x] $a-b$");
    EXPECT_EQ(ConvertParenMath(u"[a+1] (b+c)"), u"[a+1] (b+c)");
    EXPECT_EQ(ConvertParenMath(u"[a] (b+c)"), u"[a] $b+c$");
}

TEST(ConvertParenMathInCells, JudgesEachCellAlone) {
    EXPECT_EQ(ConvertParenMathInCells(u"|(a+b)|$x$|(c)|"), u"|$a+b$|$x$|(c)|");
    EXPECT_EQ(ConvertParenMathInCells(u"a $|$ (b+c)"), u"a $|$ (b+c)");
    EXPECT_EQ(ConvertParenMathInCells(u"(a+b)"), u"$a+b$");
}

}  // namespace
}  // namespace plumade
