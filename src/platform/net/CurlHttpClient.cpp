#include "platform/net/CurlHttpClient.h"

#include <curl/curl.h>

#include <mutex>

#include "platform/core/AppIdentity.h"

namespace jam {

namespace {

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

class CurlRequest : public HttpRequest {
public:
    CurlRequest(const std::string& url, const HttpLimits& limits) : limits_(limits) {
        GlobalInit();
        easy_ = curl_easy_init();
        multi_ = curl_multi_init();
        if (!easy_ || !multi_) {
            Fail("the download could not be set up");
            return;
        }
        curl_easy_setopt(easy_, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "https");
        curl_easy_setopt(easy_, CURLOPT_REDIR_PROTOCOLS_STR, "https");
        curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy_, CURLOPT_MAXREDIRS, 3L);
        curl_easy_setopt(easy_, CURLOPT_TIMEOUT_MS, limits.timeoutMs);
        curl_easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT_MS, limits.timeoutMs);
        curl_easy_setopt(easy_, CURLOPT_MAXFILESIZE_LARGE,
                         static_cast<curl_off_t>(limits.maxBytes));
        curl_easy_setopt(easy_, CURLOPT_FAILONERROR, 1L);
        curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy_, CURLOPT_USERAGENT, AppIdentity::Get().name.c_str());
        curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &CurlRequest::Write);
        curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, errorBuffer_);
        curl_multi_add_handle(multi_, easy_);
    }

    ~CurlRequest() override {
        if (multi_ && easy_) curl_multi_remove_handle(multi_, easy_);
        if (easy_) curl_easy_cleanup(easy_);
        if (multi_) curl_multi_cleanup(multi_);
    }

    bool Poll() override {
        if (finished) return true;
        int running = 0;
        if (curl_multi_perform(multi_, &running) != CURLM_OK) {
            Fail("the download failed");
            return true;
        }
        int left = 0;
        while (CURLMsg* m = curl_multi_info_read(multi_, &left)) {
            if (m->msg != CURLMSG_DONE) continue;
            CURLcode code = m->data.result;
            if (tooLarge_) {
                Fail("larger than " + std::to_string(limits_.maxBytes) + " bytes");
            } else if (code != CURLE_OK) {
                Fail(errorBuffer_[0] ? errorBuffer_ : curl_easy_strerror(code));
            } else {
                finished = true;
                ok = true;
            }
            return true;
        }
        return false;
    }

private:
    static size_t Write(char* data, size_t size, size_t count, void* self) {
        auto* r = static_cast<CurlRequest*>(self);
        size_t n = size * count;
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
        body.clear();
        error = std::move(why);
    }

    HttpLimits limits_;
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
