#include "cleanup/math_delimiters.h"

#include "cleanup/bullet_lists.h"
#include "cleanup_steps.h"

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

// How the brackets were written decides: "( x )" keeps the spaces of a
// "\( x \)" that lost its backslashes and becomes a formula; brackets that hug
// their content are prose unless only TeX writes what they hold, and then
// they stay around the formula.
TEST(NormalizeMath, PaddedGroupsAreFormulasHuggingGroupsProse) {
    const Case cases[] = {
        {u"see [ a^2 + b^2 = c^2 ] here", u"see $a^2 + b^2 = c^2$ here"},
        {u"a ( x + 1 ) term", u"a $x + 1$ term"},
        {u"where (a+b) is the sum", u"where (a+b) is the sum"},
        {u"f(x+1) and [a+b] and ((a+b) c)", u"f(x+1) and [a+b] and ((a+b) c)"},
        {u"a (b+c", u"a (b+c"},
        {u"( a (b+c", u"( a (b+c"},
        // Unmistakable TeX in hugging brackets: a command, "^{" or "_{".
        {u"speed (v = f\\lambda) and (x^{2}) and (a_{n+1} > a_n)",
         u"speed ($v = f\\lambda$) and ($x^{2}$) and ($a_{n+1} > a_n$)"},
        {u"(x^2) and (a_n)", u"(x^2) and (a_n)"},
        {u"(\\frac{a}{b})^2 stays", u"(\\frac{a}{b})^2 stays"},
        // Lone terms, as "\( u \)" leaves them.
        {u"let ( u ) and ( dv ) be, with ( x ), ( KE ), ( 42 ), ( S_n ) and ( \\alpha )",
         u"let $u$ and $dv$ be, with $x$, $KE$, $42$, $S_n$ and $\\alpha$"},
        {u"items (a), (u) and ( word ) and ( see the notes )", u"items (a), (u) and ( word ) and ( see the notes )"},
        // A padded formula touching an operator is still one: the operator is the answer's text.
        {u"* ( u ) = initial velocity", u"* $u$ = initial velocity"},
        // "%" is the percent sign that "\%" lost.
        {u"( i = 1% ) and ( r = 5\\% )", u"$i = 1\\%$ and $r = 5\\%$"},
        // Each cell of a table row is judged alone; a bar inside parentheses is no cell's end.
        {u"| ( x+1 ) | (note) | (x+1) |", u"| $x+1$ | (note) | (x+1) |"},
        {u"| $a$ | ( b+c ) |", u"| $a$ | $b+c$ |"},
        {u"$|x|$", u"$|x|$"},
        // Links and images stay Markdown, and so does their destination.
        {u"[docs](page.html)", u"[docs](page.html)"},
        {u"![chart](a-b.png)", u"![chart](a-b.png)"},
        {u"see [docs](https://example.com/a-b) and ( x+1 )", u"see [docs](https://example.com/a-b) and $x+1$"},
        {u"[ a+b ] then [docs](x.html)", u"$a+b$ then [docs](x.html)"},
        {u"a ]( x-y ) and ] ( x-y )", u"a ]( x-y ) and ] $x-y$"},
        // Task boxes stay Markdown.
        {u"* [ ] task", u"* [ ] task"},
        {u"* [x] done", u"* [x] done"},
        {u"- [X] done", u"- [X] done"},
        {u"[y] and [  ]", u"[y] and [  ]"},
        {u"a[i] and x_{n}[ k ]", u"a[i] and x_{n}[ k ]"},
    };
    ExpectAllNormalized(cases);
}

// The rows of the issue's table, both ways: prose whose brackets a formula
// took, and formulas the guess missed.
TEST(NormalizeMath, ProseStaysAndFormulasAreFoundInAnswers) {
    const Case cases[] = {
        {u"Combustion is exothermic (\u0394H < 0), so heat flows out.", u"Combustion is exothermic (\u0394H < 0), so heat flows out."},
        {u"| SIGKILL (128 + 9) | 137 |", u"| SIGKILL (128 + 9) | 137 |"},
        {u"Santa Catalina (S/ 40), substitution (SN1/SN2)", u"Santa Catalina (S/ 40), substitution (SN1/SN2)"},
        {u"not significant at $\\alpha = 0.05$ (p = 0.094).", u"not significant at $\\alpha = 0.05$ (p = 0.094)."},
        {u"### Walkthrough (W = 7)", u"### Walkthrough (W = 7)"},
        {u"Bundle size (min+gz)", u"Bundle size (min+gz)"},
        {u"(You can check this numerically: ( e^2 \\approx 7.389 ), so the result is about 4.19.)",
         u"(You can check this numerically: $e^2 \\approx 7.389$, so the result is about 4.19.)"},
        {u"Data: 4, 8, 6, 5, 3 (n = 5)", u"Data: 4, 8, 6, 5, 3 (n = 5)"},
        {u"**Given:** ( u = 0 ), ( a = 3 )", u"**Given:** $u = 0$, $a = 3$"},
        {u"* ( u ) = initial velocity", u"* $u$ = initial velocity"},
        {u"\u548C ( S_n ) \u306F", u"\u548C $S_n$ \u306F"},
        {u"- ( PMT = 500 ) (aporte mensal, em R$)", u"- $PMT = 500$ (aporte mensal, em R$)"},
        {u"[ VF = 500 \\cdot \\frac{(1 + 0{,}008)^{120} - 1}{0{,}008} \\approx R\\$ 100.106 ]",
         u"$$VF = 500 \\cdot \\frac{(1 + 0{,}008)^{120} - 1}{0{,}008} \\approx R\\$ 100.106$$"},
        {u"so [ VF \\approx R\\$ 100.106 ] in total", u"so $VF \\approx R\\$ 100.106$ in total"},
    };
    ExpectAllNormalized(cases);
}

// Prose, citations and link syntax hold brackets, parentheses, hyphens and
// slashes too, padded or not; they stay as written.
TEST(NormalizeMath, ProseCitationsAndLinksStay) {
    const Text stays[] = {
        u"See (e.g., real-time updates) and (read/write access).",
        u"Citations [1] and [2, 3] and [Note].",
        u"A link [docs][ref] here and [docs][].",
        u"[ref]: https://example.com/a-b",
        u"[^1]: The note",
        u"A claim.[^1]",
        u"(see https://example.com/a-b#x) and ( see https://example.com/a-b )",
        u"([python.org](https://devguide.python.org/versions/))",
        u"(C++11 and later), (10-20 minutes), (2025-12-11), (14:30), (GPT-4), (ab/cd)",
        u"( a `b` c ) and ( run `x+1` )",
        u"<https://example.com/(x+1)>",
        u"a ( well-known ) fact",
        u"( 2024-08-23 ), ( 13+ ), ( Y/n ), ( pp. 3-7 ), ( -O0 ), ( Alt+F4 ), ( UTC+2 ), ( >= 3.8 )",
        u"( 8 on x86-64 ), ( 10-15 min ), ( e.g. Mon / Wed / Fri ), ( \u0635 145-150 ), ( \u6CE8\u610F )",
        u"match [ a-z ] or [ A-Za-z0-9 ]",
        u"costs $5 and ( $6 + x )",
        u"[ Note: see the appendix ]",
        u"( see my_file.txt ) and ( user_id )",
    };
    for (const Text& text : stays) EXPECT_EQ(NormalizeMath(text), text);
}

// Context does not keep a padded formula from being found: emphasis, letters
// of other scripts beside it, a list marker, money elsewhere on the line.
TEST(NormalizeMath, ContextDoesNotBlockRecovery) {
    const Case cases[] = {
        {u"**( x = 4 )** and *( y )*", u"**$x = 4$** and *$y$*"},
        {u"\u5F53 ( x = 2 ) \u65F6\uFF0C( f(x) = 7 )\u3002", u"\u5F53 $x = 2$ \u65F6\uFF0C$f(x) = 7$\u3002"},
        {u"1. Write it: ( 2x + 3 = 11 ).", u"1. Write it: $2x + 3 = 11$."},
        {u"A tip on $45 is $4.50, so ( t = 0.1 \\times 45 ).", u"A tip on $45 is $4.50, so $t = 0.1 \\times 45$."},
        {u"costs $5 and [ a+b ]", u"costs $5 and $a+b$"},
        {u"with $x$ and ( a+b ) and \\(y\\)", u"with $x$ and $a+b$ and $y$"},
        {u"The bound \\(M\\) gives [ b^* = \\min(n, M / s) ] rows.", u"The bound $M$ gives $b^* = \\min(n, M / s)$ rows."},
        {u"(( x )) and (see ( y ))", u"($x$) and (see $y$)"},
        {u"( P(+|D) = 0.95 ), ( P(+|\\neg D) = 0.05 )", u"$P(+|D) = 0.95$, $P(+|\\neg D) = 0.05$"},
    };
    ExpectAllNormalized(cases);
}

// A bracket formula alone on its line was "\[ ... \]": display math. In a
// table row "\|" is the cell's bar, escaped for the table, never TeX's double bar.
TEST(NormalizeMath, BracketLinesAndTableBars) {
    const Case cases[] = {
        {u"[ S_n = \\frac{n(a + l)}{2} ]", u"$$S_n = \\frac{n(a + l)}{2}$$"},
        {u"a\r\n  [ x^2 + 1 ]  \r\nb", u"a\r\n  $$x^2 + 1$$\r\nb"},
        {u"[a+b]\r\n[ see below ]\r\n[ x ] and [ y ]", u"[a+b]\r\n[ see below ]\r\n$x$ and $y$"},
        {u"[\\frac{a}{b}]", u"[$\\frac{a}{b}$]"},
        {u"| P(+\\|D) | 0.95 |", u"| P(+\\|D) | 0.95 |"},
        {u"| ( P(+\\|D) ) | $\\|x\\|$ | `a\\|b` |", u"| $P(+\\vert D)$ | $\\vert x\\vert $ | `a\\|b` |"},
        {u"a $\\|x\\|$ norm", u"a $\\|x\\|$ norm"},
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
        {u"The formula:\r\n[\r\nx = \\frac{a}{b}\r\n]\r\n( a+b )",
         u"The formula:\r\n\r\n$$\r\nx = \\frac{a}{b}\r\n$$\r\n\r\n$a+b$"},
        {u"a\r\n]\r\nb ( x+1 )", u"a\r\n$$\r\n\r\nb $x+1$"},
        {u"a\r\n [ \r\n( x+1 )\r\n[y]\r\n( z-1 )", u"a\r\n\r\n$$\r\n( x+1 )\r\n[y]\r\n( z-1 )"},
        {u"a\r\n\r\n\r\n\r\nb", u"a\r\n\r\nb"},
        {u"a\r\n\n\r\nb\n\n\nc", u"a\r\n\r\nb\r\n\r\nc"},
        {u"a\r\n \r\n \r\n \r\nb", u"a\r\n \r\n \r\n \r\nb"},
        {u" \r\n( x+1 )\r\n\r\n", u"$x+1$"},
        {u" \t\r\n ", u""},
        {u"", u""},
        // Every line break cuts a line, a lone LF or CR too.
        {u"[\n( x+1 )\n]", u"$$\r\n( x+1 )\r\n$$"},
    };
    ExpectAllNormalized(cases);
}

// Formulas spread over lines keep their inside as written, whether they come
// from "\[" and "\]" lines or from "$$" lines; a one-line "$$ x $$" opens nothing.
TEST(NormalizeMath, MultiLineDisplayFormulas) {
    const Case cases[] = {
        {u"\\[\r\n\\begin{aligned}\r\nS &= \\frac{(k+1)(k+2)}{2}\r\n[a+b] \\\\\r\n\\end{aligned}\r\n\\]\r\nso ( x+1 )\r\n( c+d )",
         u"$$\r\n\\begin{aligned}\r\nS &= \\frac{(k+1)(k+2)}{2}\r\n[a+b] \\\\\r\n\\end{aligned}\r\n$$\r\nso $x+1$\r\n$c+d$"},
        {u"$$\r\nx &= ( a+b )\r\n]\r\n$$\r\n( c+d )", u"$$\r\nx &= ( a+b )\r\n]\r\n$$\r\n$c+d$"},
        {u"  $$ \\begin{cases}\r\n( a+b )\r\n\\end{cases} $$ (k)\r\n( c+d )",
         u"$$ \\begin{cases}\r\n( a+b )\r\n\\end{cases} $$ (k)\r\n$c+d$"},
        {u"$$ x $$\r\nwhere ( a+b )", u"$$ x $$\r\nwhere $a+b$"},
        {u"$$$\r\n( a+b )\r\n$$$$\r\n( c+d )\r\n$$", u"$$$\r\n( a+b )\r\n$$$$\r\n( c+d )\r\n$$"},
        // Inside a "[" block a "$$" line is formula text and opens nothing.
        {u"[\r\n$$\r\n]\r\n( a+b )", u"$$\r\n$$\r\n$$\r\n\r\n$a+b$"},
        // A block never closed leaves the rest of the text alone.
        {u"$$\r\n( a+b )\r\n\r\n[c-d]", u"$$\r\n( a+b )\r\n\r\n[c-d]"},
    };
    ExpectAllNormalized(cases);
}

// Copying reduces TeX's row end "\\" to "\": inside aligned, cases, matrices
// and arrays a row ending in a lone "\" gets its second one back.
TEST(NormalizeMath, RowsEndInDoubleBackslash) {
    const Case cases[] = {
        {u"[\r\n\\begin{aligned}\r\nI &= \\frac{e^2}{2} - \\frac14 \\\r\n&= \\frac{e^2+1}{4}\r\n\\end{aligned}\r\n]",
         u"$$\r\n\\begin{aligned}\r\nI &= \\frac{e^2}{2} - \\frac14 \\\\\r\n&= \\frac{e^2+1}{4}\r\n\\end{aligned}\r\n$$"},
        {u"$$\r\nf(x) = \\begin{cases} 1 & x > 0 \\ \r\n0 & \\text{otherwise} \\end{cases}\r\n$$",
         u"$$\r\nf(x) = \\begin{cases} 1 & x > 0 \\\\ \r\n0 & \\text{otherwise} \\end{cases}\r\n$$"},
        {u"\\begin{pmatrix}\r\n1 & 2 \\\r\n3 & 4 \\\\\r\n\\end{pmatrix}",
         u"$$\r\n\\begin{pmatrix}\r\n1 & 2 \\\\\r\n3 & 4 \\\\\r\n\\end{pmatrix}\r\n$$"},
        {u"$$\r\n\\begin{array}{cc}\r\na & b \\\r\n\\end{array}\r\nx \\\r\n$$", u"$$\r\n\\begin{array}{cc}\r\na & b \\\\\r\n\\end{array}\r\nx \\\r\n$$"},
        // Outside such an environment, and outside display math, a line's "\" stays.
        {u"$$\r\na = b \\\r\n$$\r\nC:\\", u"$$\r\na = b \\\r\n$$\r\nC:\\"},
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
        u"where ( a+b ) is the sum and (hello) a word\r\n"
        u"| ( x+1 ) | (note) |\r\n";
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

TEST(LooksLikeMath, OperatorsAndCommandsButNotProse) {
    const std::pair<Text, bool> probes[] = {
        {u"a-b", true},         {u"x<y", true},          {u"\\textbf{x} \\pin", true}, {u"GPT-4 or ab/cd", false},
        {u"a+b, see https://x.org", false}, {u"\\Alpha and hello", false}, {u"[xy]", false},
    };
    for (const auto& [text, math] : probes) EXPECT_EQ(LooksLikeMath(text), math) << testing::PrintToString(text);
}

}  // namespace
}  // namespace plumade
