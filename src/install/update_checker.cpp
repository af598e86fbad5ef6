/*
 * Parses the update file, compares versions and vets the download address for one update check.
 * FindUpdate runs these steps in order: fetch, parse both entries, then compare the online version
 * with the running one. Only when the online version is newer is the address checked for https. An
 * exception from any step before the address check becomes a Failed finding carrying its message.
 */
#include "install/update_checker.h"

#include <QString>
#include <QVersionNumber>

#include <exception>

#include "text/error.h"
#include "text/pattern.h"
#include "text/utf.h"

namespace plumade {

namespace {

// Group 1 captures the run of non-white-space characters after the label.
const FixedPattern kVersionEntry(u"version=([^\\s]+)");
const FixedPattern kDownloadAddressEntry(u"url=([^\\s]+)");

// The value after the entry's label; `what` names the entry for the user.
Text EntryValue(const Text& body, const FixedPattern& entry, const std::string& what) {
    const MatchResult match = entry.Match(body);
    if (!match.Success()) throw Error("The update file has no " + what + " entry");
    return match.Group(1);
}

QVersionNumber ReadVersion(const std::string& version) {
    return QVersionNumber::fromString(QString::fromStdString(version)).normalized();
}

char16_t LowerAscii(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

bool StartsWithIgnoringCase(const Text& text, const Text& prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (LowerAscii(text[i]) != prefix[i]) return false;
    }
    return true;
}

bool IsDigits(const Text& text) {
    for (const char16_t c : text) {
        if (c < u'0' || c > u'9') return false;
    }
    return true;
}

}  // namespace

UpdateFile ParseUpdateFile(const Text& body) {
    UpdateFile file;
    file.onlineVersion = EntryValue(body, kVersionEntry, "version");
    file.downloadUrl = EntryValue(body, kDownloadAddressEntry, "download address");
    return file;
}

bool IsNewerVersion(const std::string& candidate, const std::string& current) {
    return ReadVersion(candidate) > ReadVersion(current);
}

bool IsHttpsAddress(const Text& address) {
    const Text scheme = u"https://";
    if (!StartsWithIgnoringCase(address, scheme)) return false;
    // The authority runs up to the path, the query or the fragment. User-info
    // hides the real host; a backslash is read as a separator by some handlers
    // and as part of the name by others.
    const size_t end = address.find_first_of(u"/?#", scheme.size());
    const Text authority = address.substr(scheme.size(), end == Text::npos ? Text::npos : end - scheme.size());
    if (authority.find_first_of(u"@\\") != Text::npos) return false;
    const size_t colon = authority.rfind(u':');
    // The last colon is taken as the port separator, so the host is everything before it.
    const Text host = colon == Text::npos ? authority : authority.substr(0, colon);
    const bool portOk = colon == Text::npos || IsDigits(authority.substr(colon + 1));
    return !host.empty() && portOk;
}

UpdateFinding FindUpdate(const std::string& updateUrl, const std::function<Text(const std::string& url)>& fetch,
                         const std::function<std::string()>& runningVersion) {
    UpdateFile update;
    try {
        update = ParseUpdateFile(fetch(updateUrl));
        // An equal or older version returns the default finding, Kind::Nothing, without looking at
        // the address.
        if (!IsNewerVersion(ToUtf8(update.onlineVersion), runningVersion())) return {};
    } catch (const std::exception& e) {
        return {UpdateFinding::Kind::Failed, {}, e.what()};
    }
    // Checked outside the try, and only after a newer version has been found.
    if (!IsHttpsAddress(update.downloadUrl)) {
        return {UpdateFinding::Kind::Failed, {},
                "the download address is not an https address: " + ToUtf8(update.downloadUrl)};
    }
    return {UpdateFinding::Kind::NewerVersion, update, {}};
}

}  // namespace plumade
