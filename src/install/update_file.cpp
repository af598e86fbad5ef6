#include "update_file.h"

#include "cleanup/pattern.h"

namespace plumade {

UpdateFile ParseUpdateFile(const Text& body) {
    UpdateFile file;
    file.onlineVersion = PatternMatch(body, u"version=([^\\s]+)").Group(1);
    file.downloadUrl = PatternMatch(body, u"url=([^\\s]+)").Group(1);
    return file;
}

}  // namespace plumade
