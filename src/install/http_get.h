#pragma once
// A blocking HTTP GET for a worker thread (Qt Network with a local event loop).
// The program reaches it through the module "plumade-http.so", loaded at the
// first update check, so that it starts without Qt Network and its libraries.
#include <string>

#include "install/cancellation.h"
#include "text/text.h"

namespace plumade {

struct HttpGetSettings {
    int maxRedirects = 5;
    int timeoutMs = 60000;  // one deadline for the whole transfer, redirects included
    long long maxBytes = 64 * 1024;  // a longer body fails the request
    // When set and cancelled, the request is given up (the program is ending).
    Cancellation* cancel = nullptr;
};

// The response body decoded as UTF-8, whatever the status code. Throws Error
// with the client's message when no response arrives, and when the body is
// too long or has not arrived whole by the deadline.
Text HttpGetText(const std::string& url, const HttpGetSettings& settings = {});

inline constexpr const char* kHttpModule = "plumade-http.so";
inline constexpr const char* kHttpGetEntry = "PlumadeHttpGetText";

// The module's entry: HttpGetText, with the body in `body`, or false with the
// failure's message in `failure`, so that no exception crosses the module's edge.
using HttpGetEntry = bool (*)(const std::string& url, const HttpGetSettings& settings, Text& body,
                              std::string& failure);

}  // namespace plumade
