#pragma once
// A blocking HTTP GET for a worker thread (Qt Network with a local event loop).
#include <string>

#include "cleanup/text.h"

namespace plumade {

struct HttpGetSettings {
    int maxRedirects = 5;
    int timeoutMs = 60000;  // for connecting, sending and waiting for each part of the answer
};

// The response body decoded as UTF-8, whatever the status code. Throws Error
// with the client's message when no response arrives.
Text HttpGetText(const std::string& url, const HttpGetSettings& settings = {});

}  // namespace plumade
