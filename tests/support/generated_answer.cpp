/*
 * Builds test chat answers by repeating a fixed Markdown block with CR LF breaks, each copy
 * numbered, until a byte size is reached.
 */
#include "generated_answer.h"

#include <string>

#include "text/utf.h"

namespace plumade {
namespace {

// The number k goes into the heading, list, table, code, sum bound and link, so block 3 differs
// from block 4 in every section that holds it.
std::string Block(size_t n) {
    const std::string k = std::to_string(n);
    return "## 🚀 Part " + k + ": Launch Plan ✅\r\n"
           "Here are the steps for part " + k + ":\r\n"
           "- Install package " + k + "\r\n"
           "    - Configure the settings (see section " + k + ")\r\n"
           "✅ Done with setup " + k + "\r\n"
           "🔥🔥 Hot tip: cache the results of run " + k + "\r\n"
           "* [ ] Review the logs of run " + k + "\r\n"
           "\r\n"
           "---\r\n"
           "\r\n"
           "### 📊 Results " + k + "\r\n"
           "\r\n"
           "| Quantity | Formula | Note |\r\n"
           "|---|---|---|\r\n"
           "| speed " + k + " | (v = d/t) | (measured) |\r\n"
           "| energy | \\( E = mc^2 \\) | [ a^2 + b^2 = c^2 ] |\r\n"
           "\r\n"
           "```python\r\n"
           "def f" + k + "(x):\r\n"
           "    return (x + " + k + ") ** 2\r\n"
           "```\r\n"
           "The roots are:\r\n"
           "\\[\r\n"
           "x = \\frac{-b \\pm \\sqrt{b^2 - 4ac}}{2a}\r\n"
           "\\]\r\n"
           "Without backslashes the formula reads:\r\n"
           "[\r\n"
           "\\sum_{i=1}^{" + k + "} i = \\frac{n(n+1)}{2}\r\n"
           "]\r\n"
           "Where (a+b) is the sum and \\(x^2\\) the square; see [the docs](https://example.com/" + k + ").\r\n"
           "1. Factor when you can (it is faster)\r\n"
           "2. Otherwise use the formula\r\n"
           "---\r\n"
           "\r\n";
}

}  // namespace

Text GenerateAnswer(size_t minUtf8Bytes) {
    std::string answer;
    // The size is counted in UTF-8 bytes before conversion and checked only between whole blocks,
    // so the answer may overshoot by up to one block; a minimum of 0 gives an empty text.
    for (size_t n = 1; answer.size() < minUtf8Bytes; ++n) answer += Block(n);
    return FromUtf8(answer).text;
}

}  // namespace plumade
