#pragma once
#include <cstddef>
#include <memory>
#include <string>

namespace jam {

// How much one download may take: its size, its time, and https only.
struct HttpLimits {
    size_t maxBytes = 512 * 1024;
    long timeoutMs = 10000;
};

// One download in flight. Poll advances it without blocking and says whether it has finished;
// then ok tells success and body holds what came, or error says why not. Dropping the request
// cancels it.
class HttpRequest {
public:
    virtual ~HttpRequest() = default;
    virtual bool Poll() = 0;
    bool finished = false;
    bool ok = false;
    std::string body;
    std::string error;
};

// Fetches https addresses for the game (icon ad pictures). The engine's client is a real one;
// headless runs stay off the network so that a seed and a script repeat a run exactly, and
// tests install their own.
class HttpClient {
public:
    virtual ~HttpClient() = default;
    virtual std::unique_ptr<HttpRequest> Get(const std::string& url, const HttpLimits& limits) = 0;
};

// An https address with a host, printable ASCII only: the only kind the client fetches.
bool IsFetchableUrl(const std::string& url);
// A request that has already failed with this error.
std::unique_ptr<HttpRequest> FailedRequest(std::string error);

// The platform's own transport, which the engine's client uses once it has let a request
// through: libcurl on the desktop, the browser's fetch in the web build. Each build links one.
std::unique_ptr<HttpClient> MakeSystemHttpClient();

HttpClient& Http();
// Replaces the current engine's client; null puts the engine's own back.
void SetHttpClient(std::unique_ptr<HttpClient> client);

}  // namespace jam
