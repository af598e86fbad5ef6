/*
 * Looks up the network module's GET entry and runs it, turning the loader's or the client's
 * message into a thrown Error.
 */
#include "app/http_get_through_module.h"

#include "app/program_module.h"
#include "text/error.h"

namespace plumade {

Text HttpGetThroughModule(const QString& modulePath, const std::string& url, const HttpGetSettings& settings) {
    QString loaderMessage;
    const auto get = FindModuleEntry<HttpGetEntry>(modulePath, kHttpGetEntry, &loaderMessage);
    if (!get) throw Error("The network module cannot be loaded: " + loaderMessage.toStdString());
    Text body;
    std::string failure;
    // The entry reports failure through its result and `failure` instead of throwing.
    if (!get(url, settings, body, failure)) throw Error(failure);
    return body;
}

}  // namespace plumade
