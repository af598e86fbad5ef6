/*
 * Tests a path's extension, as TargetExtension gives it, against the shared answer-file list, and
 * words that list for messages.
 */
#include "export/answer_files.h"

#include <algorithm>

#include "export/output_formats.h"
#include "export/target_path.h"

namespace plumade {

bool IsAnswerFileName(const std::string& path) {
    const std::string extension = TargetExtension(path);
    return std::find(kAnswerFileExtensions.begin(), kAnswerFileExtensions.end(), extension) !=
           kAnswerFileExtensions.end();
}

// ", " between the extensions, " and " before the last.
std::string ListedAnswerExtensions() { return JoinWords(kAnswerFileExtensions, ", ", " and "); }

}  // namespace plumade
