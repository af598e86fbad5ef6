// The update check's GET, built as a module of its own that the program loads
// at its first check: linked into the program, Qt Network and the Kerberos,
// proxy and resolver libraries behind it would be loaded before the window.
#include <QtGlobal>

#include <exception>

#include "install/http_get.h"

extern "C" Q_DECL_EXPORT bool PlumadeHttpGetText(const std::string& url, const plumade::HttpGetSettings& settings,
                                                 plumade::Text& body, std::string& failure) {
    try {
        body = plumade::HttpGetText(url, settings);
        return true;
    } catch (const std::exception& error) {
        failure = error.what();
        return false;
    }
}
