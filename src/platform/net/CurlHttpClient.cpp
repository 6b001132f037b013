/*
 * Runs downloads through libcurl functions looked up at run time and kept in one table for the
 * whole process. Get screens the address, then builds a request whose constructor sets up a curl
 * handle and attaches it to its own multi handle. Each Poll then drives the transfer a little;
 * while it does, curl calls Write to collect the body, and the closing message settles ok or
 * error. Setup and transfer failures both go through Fail, so a caller learns of either by
 * polling, with the reason in error.
 */
#include "platform/net/CurlHttpClient.h"

#define CURL_DISABLE_TYPECHECK  // the calls below go through pointers, not the macros
#include <curl/curl.h>
#include <dlfcn.h>

#include <mutex>

#include "platform/core/AppIdentity.h"

namespace jam {

namespace {

// libcurl is loaded by the first download, not with the game: it brings a few dozen libraries
// (TLS, compression, name lookup) whose loading would cost every start milliseconds, and most
// starts download nothing before their first frame, headless ones never.
struct CurlApi {
    // The types come from curl's header, but decltype does not evaluate its operand, so nothing
    // here makes the program link against libcurl.
    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_multi_init) multi_init = nullptr;
    decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&curl_multi_perform) multi_perform = nullptr;
    decltype(&curl_multi_info_read) multi_info_read = nullptr;
    decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
    std::string error;  // empty once every function is found
};

// Keeps only the first missing name in error: later misses leave the text alone, and the remaining
// lookups still run.
template <class Fn>
bool Find(void* lib, const char* name, Fn& out, std::string& error) {
    out = reinterpret_cast<Fn>(dlsym(lib, name));
    if (!out && error.empty()) error = std::string("libcurl has no ") + name;
    return out != nullptr;
}

CurlApi LoadCurl() {
    CurlApi api;
    // Kept loaded for the rest of the process: curl's own clean-up at exit is skipped, as the
    // operating system takes everything back then anyway.
    void* lib = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        // Read straight after the failed dlopen, since a later dl call would replace the message.
        // It may be null, which std::string cannot be built from.
        const char* why = dlerror();
        api.error = std::string("libcurl cannot be loaded: ") + (why ? why : "unknown reason");
        return api;
    }
    Find(lib, "curl_global_init", api.global_init, api.error);
    Find(lib, "curl_easy_init", api.easy_init, api.error);
    Find(lib, "curl_easy_setopt", api.easy_setopt, api.error);
    Find(lib, "curl_easy_cleanup", api.easy_cleanup, api.error);
    Find(lib, "curl_easy_strerror", api.easy_strerror, api.error);
    Find(lib, "curl_multi_init", api.multi_init, api.error);
    Find(lib, "curl_multi_add_handle", api.multi_add_handle, api.error);
    Find(lib, "curl_multi_remove_handle", api.multi_remove_handle, api.error);
    Find(lib, "curl_multi_perform", api.multi_perform, api.error);
    Find(lib, "curl_multi_info_read", api.multi_info_read, api.error);
    Find(lib, "curl_multi_cleanup", api.multi_cleanup, api.error);
    // curl's global setup has to come before any handle is made. It runs only with a full table,
    // so the pointer is not null here.
    if (api.error.empty()) api.global_init(CURL_GLOBAL_DEFAULT);
    return api;
}

// Thread-safe: the first caller loads, later ones get the same answer.
const CurlApi& Curl() {
    // A failed load is kept as well: every later request gets the same error, with no second
    // attempt.
    static const CurlApi api = LoadCurl();
    return api;
}

class CurlRequest : public HttpRequest {
public:
    CurlRequest(const std::string& url, const HttpLimits& limits,
                const CurlHttpClient::ForTests& tests)
        : limits_(limits), curl_(Curl()), tests_(tests) {
        // Leaving here keeps both handles null and added_ false, so the destructor calls none of
        // the pointers that may be missing.
        if (!curl_.error.empty()) {
            Fail(curl_.error);
            return;
        }
        easy_ = curl_.easy_init();
        multi_ = curl_.multi_init();
        // If only one of the two was made, the destructor still frees that one.
        if (!easy_ || !multi_) {
            Fail("the download could not be set up");
            return;
        }
        // Every option must take: a libcurl that does not know one (the https-only rules are
        // from 7.85) would otherwise download with it silently off. The request then fails
        // before it connects.
        const bool set = Set(CURLOPT_URL, "URL", url.c_str()) &&
                         Set(CURLOPT_PROTOCOLS_STR, "PROTOCOLS_STR",
                             tests_.plainHttpFirstHop ? "http,https" : "https") &&
                         Set(CURLOPT_REDIR_PROTOCOLS_STR, "REDIR_PROTOCOLS_STR", "https") &&
                         Set(CURLOPT_FOLLOWLOCATION, "FOLLOWLOCATION", 1L) &&
                         Set(CURLOPT_MAXREDIRS, "MAXREDIRS", 3L) &&
                         Set(CURLOPT_TIMEOUT_MS, "TIMEOUT_MS", limits.timeoutMs) &&
                         Set(CURLOPT_CONNECTTIMEOUT_MS, "CONNECTTIMEOUT_MS", limits.timeoutMs) &&
                         Set(CURLOPT_MAXFILESIZE_LARGE, "MAXFILESIZE_LARGE",
                             static_cast<curl_off_t>(limits.maxBytes)) &&
                         Set(CURLOPT_FAILONERROR, "FAILONERROR", 1L) &&
                         Set(CURLOPT_NOSIGNAL, "NOSIGNAL", 1L) &&
                         Set(CURLOPT_USERAGENT, "USERAGENT", AppIdentity::Get().name.c_str()) &&
                         Set(CURLOPT_WRITEFUNCTION, "WRITEFUNCTION", &CurlRequest::Write) &&
                         Set(CURLOPT_WRITEDATA, "WRITEDATA", static_cast<void*>(this)) &&
                         Set(CURLOPT_ERRORBUFFER, "ERRORBUFFER", static_cast<char*>(errorBuffer_));
        // The first refused option ends the && chain, and Set has already recorded the error. The
        // easy handle never joins the multi handle, so nothing is sent.
        if (!set) return;
        curl_.multi_add_handle(multi_, easy_);
        added_ = true;
    }

    ~CurlRequest() override {
        // The order matters to curl: detach the easy handle, free it, then free the multi handle.
        // Each step is guarded because setup may have stopped at any point.
        if (added_) curl_.multi_remove_handle(multi_, easy_);
        if (easy_) curl_.easy_cleanup(easy_);
        if (multi_) curl_.multi_cleanup(multi_);
    }

    bool Poll() override {
        // Also covers a request that failed in its constructor, where multi_ may be null.
        if (finished) return true;
        int running = 0;
        if (curl_.multi_perform(multi_, &running) != CURLM_OK) {
            Fail("the download failed");
            return true;
        }
        int left = 0;
        // multi_perform reports only trouble with the multi handle itself; how the transfer ended
        // arrives as a DONE message. With one easy handle there is one such message, so it settles
        // the request.
        while (CURLMsg* m = curl_.multi_info_read(multi_, &left)) {
            if (m->msg != CURLMSG_DONE) continue;
            CURLcode code = m->data.result;
            // Checked before the code, because a stop forced by Write reaches here as a general
            // write error that would not mention the limit. A size announced up front by the
            // server is refused by curl itself and takes the next branch.
            if (tooLarge_) {
                Fail("larger than " + std::to_string(limits_.maxBytes) + " bytes");
            } else if (code != CURLE_OK) {
                // The buffer starts zeroed, so an empty first character means curl left no detail
                // and the generic text for the code is used.
                Fail(errorBuffer_[0] ? errorBuffer_ : curl_.easy_strerror(code));
            } else {
                finished = true;
                ok = true;
            }
            return true;
        }
        return false;
    }

private:
    // easy_setopt is variadic and converts nothing, so T must be exactly the type the option
    // expects. That is why callers pass 1L and a curl_off_t.
    template <class T>
    bool Set(CURLoption option, const char* name, T value) {
        CURLcode code = tests_.refuseOption == name ? CURLE_UNKNOWN_OPTION
                                                    : curl_.easy_setopt(easy_, option, value);
        if (code == CURLE_OK) return true;
        Fail(std::string("the download could not be set up: libcurl refused CURLOPT_") + name +
             " (" + curl_.easy_strerror(code) + ")");
        return false;
    }

    // Static because curl calls it through a plain C function pointer; self is the request given
    // as WRITEDATA, which must therefore stay at one address.
    static size_t Write(char* data, size_t size, size_t count, void* self) {
        auto* r = static_cast<CurlRequest*>(self);
        size_t n = size * count;
        // A body of exactly maxBytes passes. With a limit of 524288 and 524000 bytes held, a chunk
        // of 288 is kept, while one of 289 is dropped whole.
        if (r->body.size() + n > r->limits_.maxBytes) {
            r->tooLarge_ = true;
            return 0;  // makes curl stop with a write error
        }
        r->body.append(data, n);
        return n;
    }

    // Clears the body so that part of a download is never handed over together with an error.
    void Fail(std::string why) {
        finished = true;
        ok = false;
        body.clear();
        error = std::move(why);
    }

    HttpLimits limits_;
    const CurlApi& curl_;
    CurlHttpClient::ForTests tests_;
    bool added_ = false;
    CURL* easy_ = nullptr;
    CURLM* multi_ = nullptr;
    bool tooLarge_ = false;
    // curl writes here during the transfer, so it has to outlive the easy handle; the destructor
    // frees that handle before members go.
    char errorBuffer_[CURL_ERROR_SIZE] = {};
};

}  // namespace

std::unique_ptr<HttpRequest> CurlHttpClient::Get(const std::string& url, const HttpLimits& limits) {
    // rfind from position 0 is a prefix test. The prefix includes the colon before the port, so a
    // longer host name beginning with the same digits does not match.
    const bool localTestServer = tests_.plainHttpFirstHop && url.rfind("http://127.0.0.1:", 0) == 0;
    if (!IsFetchableUrl(url) && !localTestServer)
        return FailedRequest("only https addresses are fetched");
    return std::make_unique<CurlRequest>(url, limits, tests_);
}

std::unique_ptr<HttpClient> MakeSystemHttpClient() {
    return std::make_unique<CurlHttpClient>();
}

}  // namespace jam
