#pragma once
// The update check's GET, run through the network module.
#include <QString>
#include <string>

#include "install/http_get.h"
#include "text/text.h"

namespace plumade {

// HttpGetText of the module at `modulePath`. Throws Error with the client's
// message when the GET fails, and with the loader's when the module is missing
// or cannot be loaded.
Text HttpGetThroughModule(const QString& modulePath, const std::string& url, const HttpGetSettings& settings);

}  // namespace plumade
