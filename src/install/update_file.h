#pragma once
// The update file on the maker's server: "version=" and "url=" entries, each a
// label directly followed by a value that ends at the first white space.
#include "cleanup/text.h"

namespace plumade {

struct UpdateFile {
    Text onlineVersion;
    Text downloadUrl;
};

// Throws Error "The update file has no version entry" (or "... no download
// address entry") when an entry is missing; the version is looked for first.
UpdateFile ParseUpdateFile(const Text& body);

}  // namespace plumade
