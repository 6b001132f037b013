/*
 * Decides whether a download may go out and which client carries it. Http hands out the client
 * held by the current engine's service; the default one checks the run's settings, then the
 * connection, and only then passes the request to the system transport. Its refusals are requests
 * that have already finished, so callers poll them like any other.
 */
#include "platform/net/Http.h"

#include "platform/core/Engine.h"
#include "platform/device/Device.h"

namespace jam {

namespace {

class Failed : public HttpRequest {
public:
    explicit Failed(std::string why) {
        finished = true;
        error = std::move(why);
    }
    bool Poll() override { return true; }
};

// The engine's own client: off the network when headless or offline, the system's transport
// otherwise.
class EngineHttpClient : public HttpClient {
public:
    std::unique_ptr<HttpRequest> Get(const std::string& url, const HttpLimits& limits) override {
        Engine* e = Engine::CurrentOrNull();
        // Tested before reachability, so a headless run gets the same answer whatever the
        // machine's network. Without a current engine this test is skipped.
        if (e && (e->config().headless || e->config().offline))
            return FailedRequest("headless runs stay off the network");
        if (Device::Reachability() == NetworkReachability::NotReachable)
            return FailedRequest("no internet connection");
        return transport_->Get(url, limits);
    }

private:
    std::unique_ptr<HttpClient> transport_ = MakeSystemHttpClient();
};

struct HttpService : EngineService {
    std::unique_ptr<HttpClient> client = std::make_unique<EngineHttpClient>();
};

}  // namespace

bool IsFetchableUrl(const std::string& url) {
    if (url.size() > 2048 || url.compare(0, 8, "https://") != 0) return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c >= 0x7f) return false;
    char first = url.size() > 8 ? url[8] : '/';
    return first != '/' && first != '?' && first != '#' && first != '@';
}

std::unique_ptr<HttpRequest> FailedRequest(std::string error) {
    return std::make_unique<Failed>(std::move(error));
}

HttpClient& Http() {
    return *Engine::Current().Service<HttpService>().client;
}

void SetHttpClient(std::unique_ptr<HttpClient> client) {
    auto& s = Engine::Current().Service<HttpService>();
    // Replacing the client destroys the old one, so a reference obtained from Http earlier must
    // not be used afterwards.
    s.client = client ? std::move(client) : std::make_unique<EngineHttpClient>();
}

}  // namespace jam
