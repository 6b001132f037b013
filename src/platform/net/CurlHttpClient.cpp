/*
 * Runs https downloads on libcurl without blocking, each advanced by its own Poll calls. Get
 * refuses unfit addresses before libcurl is touched; otherwise the CurlRequest constructor fetches
 * the shared function table, loading the library on first use, and sets up the transfer. Poll then
 * drives it while Write collects the body, until success or Fail sets finished.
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
    // decltype takes each signature from curl's header without using the function itself, so this
    // table creates no need to link against libcurl.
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

// Keeps only the first missing name in error, so LoadCurl can look up everything and test error
// once at the end.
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
        const char* why = dlerror();
        // dlerror may return null, and a std::string must not be built from that.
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
    // Must come before any handle is created, and only once the whole table is filled. The static
    // in Curl makes it run once per process.
    if (api.error.empty()) api.global_init(CURL_GLOBAL_DEFAULT);
    return api;
}

// Thread-safe: the first caller loads, later ones get the same answer.
const CurlApi& Curl() {
    // A failed load is kept too: later requests report the same error without trying again.
    static const CurlApi api = LoadCurl();
    return api;
}

class CurlRequest : public HttpRequest {
public:
    // Setup failures do not throw; they leave the request finished, so the caller learns of them
    // from its first Poll.
    CurlRequest(const std::string& url, const HttpLimits& limits) : limits_(limits), curl_(Curl()) {
        if (!curl_.error.empty()) {
            Fail(curl_.error);
            return;
        }
        easy_ = curl_.easy_init();
        multi_ = curl_.multi_init();
        // One handle may exist without the other; the destructor frees whichever was made.
        if (!easy_ || !multi_) {
            Fail("the download could not be set up");
            return;
        }
        // curl copies string options, so url need not outlive the constructor.
        curl_.easy_setopt(easy_, CURLOPT_URL, url.c_str());
        curl_.easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "https");
        curl_.easy_setopt(easy_, CURLOPT_REDIR_PROTOCOLS_STR, "https");
        // curl_easy_setopt is variadic and converts nothing, so numbers must already have the type
        // curl reads: long here, curl_off_t for the size limit.
        curl_.easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 1L);
        curl_.easy_setopt(easy_, CURLOPT_MAXREDIRS, 3L);
        curl_.easy_setopt(easy_, CURLOPT_TIMEOUT_MS, limits.timeoutMs);
        curl_.easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT_MS, limits.timeoutMs);
        // Stops a download whose announced size is too big; Write enforces the limit when the size
        // is not known beforehand.
        curl_.easy_setopt(easy_, CURLOPT_MAXFILESIZE_LARGE,
                          static_cast<curl_off_t>(limits.maxBytes));
        // Turns HTTP statuses of 400 and above into errors, so an error page is not taken for the
        // body.
        curl_.easy_setopt(easy_, CURLOPT_FAILONERROR, 1L);
        curl_.easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
        curl_.easy_setopt(easy_, CURLOPT_USERAGENT, AppIdentity::Get().name.c_str());
        curl_.easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &CurlRequest::Write);
        // curl keeps this pointer and the one to errorBuffer_, so the object must stay at its
        // address while the transfer exists.
        curl_.easy_setopt(easy_, CURLOPT_WRITEDATA, this);
        curl_.easy_setopt(easy_, CURLOPT_ERRORBUFFER, errorBuffer_);
        curl_.multi_add_handle(multi_, easy_);
    }

    // The order matters: the easy handle leaves the multi handle before either is freed.
    // Destroying an unfinished request this way cancels it. After a failed load both handles are
    // null and no function of the table is called.
    ~CurlRequest() override {
        if (multi_ && easy_) curl_.multi_remove_handle(multi_, easy_);
        if (easy_) curl_.easy_cleanup(easy_);
        if (multi_) curl_.multi_cleanup(multi_);
    }

    bool Poll() override {
        // Also keeps a request that failed in its constructor from reaching curl with null
        // handles.
        if (finished) return true;
        int running = 0;
        if (curl_.multi_perform(multi_, &running) != CURLM_OK) {
            Fail("the download failed");
            return true;
        }
        int left = 0;
        while (CURLMsg* m = curl_.multi_info_read(multi_, &left)) {
            if (m->msg != CURLMSG_DONE) continue;
            CURLcode code = m->data.result;
            // Tested first, because curl reports the stop forced by Write merely as a write error.
            if (tooLarge_) {
                Fail("larger than " + std::to_string(limits_.maxBytes) + " bytes");
            } else if (code != CURLE_OK) {
                // curl may leave the buffer empty; the general text for the code then serves
                // instead.
                Fail(errorBuffer_[0] ? errorBuffer_ : curl_.easy_strerror(code));
            } else {
                finished = true;
                ok = true;
            }
            // The multi handle carries a single transfer, so its first DONE message settles the
            // request.
            return true;
        }
        return false;
    }

private:
    static size_t Write(char* data, size_t size, size_t count, void* self) {
        auto* r = static_cast<CurlRequest*>(self);
        size_t n = size * count;
        // A body of exactly maxBytes still passes: with a limit of 100 and 90 held, 10 more bytes
        // fit and 11 do not.
        if (r->body.size() + n > r->limits_.maxBytes) {
            r->tooLarge_ = true;
            return 0;  // makes curl stop with a write error
        }
        r->body.append(data, n);
        return n;
    }

    void Fail(std::string why) {
        finished = true;
        ok = false;
        // Drops what had arrived, so a failed request never shows a partial body.
        body.clear();
        error = std::move(why);
    }

    HttpLimits limits_;
    const CurlApi& curl_;
    CURL* easy_ = nullptr;
    CURLM* multi_ = nullptr;
    bool tooLarge_ = false;
    char errorBuffer_[CURL_ERROR_SIZE] = {};
};

}  // namespace

std::unique_ptr<HttpRequest> CurlHttpClient::Get(const std::string& url, const HttpLimits& limits) {
    if (!IsFetchableUrl(url)) return FailedRequest("only https addresses are fetched");
    return std::make_unique<CurlRequest>(url, limits);
}

}  // namespace jam
