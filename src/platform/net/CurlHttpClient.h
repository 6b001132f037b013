#pragma once
#include "platform/net/Http.h"

namespace jam {

// libcurl behind the HttpClient seam: one multi handle per request, polled from the logic
// thread, so nothing blocks a frame and nothing runs on another thread. Only https, also
// after redirects (at most 3); the body is cut off with an error once it passes maxBytes.
class CurlHttpClient : public HttpClient {
public:
    std::unique_ptr<HttpRequest> Get(const std::string& url, const HttpLimits& limits) override;
};

}  // namespace jam
