#pragma once
#include <string>

#include "platform/net/Http.h"

namespace jam {

// libcurl behind the HttpClient seam: one multi handle per request, polled from the logic
// thread, so nothing blocks a frame and nothing runs on another thread. Only https, also
// after redirects (at most 3); the body is cut off with an error once it passes maxBytes.
class CurlHttpClient : public HttpClient {
public:
    // What only tests change: a local server speaks plain http, so its first address may be
    // http (redirects still go to https only); and a libcurl that does not know an option (by
    // its name without CURLOPT_, "REDIR_PROTOCOLS_STR") is stood in for by refusing it.
    struct ForTests {
        bool plainHttpFirstHop = false;
        std::string refuseOption;
    };
    CurlHttpClient() = default;
    explicit CurlHttpClient(ForTests t) : tests_(std::move(t)) {}

    std::unique_ptr<HttpRequest> Get(const std::string& url, const HttpLimits& limits) override;

private:
    ForTests tests_;
};

}  // namespace jam
