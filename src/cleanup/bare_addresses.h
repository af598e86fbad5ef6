#pragma once
// Web and mail addresses written bare in the text ("see https://example.org/.")
// become links: each is put in angle brackets, an autolink, which the later
// steps pass by as they pass code. Pandoc could find them itself, but its
// search tries every place of a long word against the rest of it, and a
// 100 KB word of "a-a-a-..." took it minutes; this reading takes one pass.
// The address ends where Pandoc's would: before white space, "<", ">", a
// quote mark or a bar, before a ")" or "]" it does not hold the opener of,
// and before the punctuation that closes a sentence around it.
#include "cleanup/document.h"

namespace plumade {

void LinkBareAddresses(Document& document);

}  // namespace plumade
