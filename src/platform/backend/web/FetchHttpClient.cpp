/*
 * Runs downloads through the browser's fetch and lets C++ poll for the outcome. Each start stores
 * a record under a new id; its state goes from 0, running, to 1, bytes ready, or 2, failed, and
 * dropping a running one sets 3. Poll reads the state, copies the body or error out and drops the
 * record. The browser's callbacks run only after the code returns to its event loop, so a loop
 * that does nothing but call Poll would never see the end.
 */
#include <emscripten.h>

#include <memory>
#include <string>

#include "platform/net/Http.h"

// The web build's transport: the browser's fetch, without cookies, stopped after the time limit
// and once the body passes the size limit; an answer that ends anywhere but on an https
// address (after the browser's redirects) is refused. The browser follows redirects itself
// (up to twenty) and asks the icon's server for cross-origin permission, which a server that
// gives none refuses: that icon is then not shown.

// clang-format off
EM_JS(int, jam_web_fetch_start, (const char* url, int maxBytes, int timeoutMs), {
    var fetches = Module.jamFetches || (Module.jamFetches = {next: 1, all: {}});
    var id = fetches.next++;
    var f = {state: 0, error: "", bytes: null, abort: new AbortController()};
    fetches.all[id] = f;
    var fail = function(why) {
        // The first outcome wins. The abort below makes a pending read reject, which comes back
        // here through catch and would otherwise replace "timed out" with the abort's own message.
        if (f.state !== 0) return;
        f.state = 2;
        f.error = String(why);
        f.abort.abort();
    };
    var timer = setTimeout(function() { fail("timed out"); }, timeoutMs);
    fetch(UTF8ToString(url), {credentials: "omit", redirect: "follow", signal: f.abort.signal})
        .then(function(response) {
            if (response.url.indexOf("https://") !== 0) throw "redirected away from https";
            if (!response.ok) throw "HTTP " + response.status;
            var reader = response.body.getReader();
            var chunks = [], total = 0;
            var pump = function() {
                return reader.read().then(function(r) {
                    // A chunk can still arrive after a failure or a drop; returning here ends the
                    // reading.
                    if (f.state !== 0) return;
                    if (r.done) {
                        var all = new Uint8Array(total), at = 0;
                        chunks.forEach(function(c) { all.set(c, at); at += c.length; });
                        f.bytes = all;
                        f.state = 1;
                        return;
                    }
                    total += r.value.length;
                    // Checked before the chunk is kept: with a limit of 100, chunks of 60 and 50
                    // fail at 110 and the second is not stored, while exactly 100 passes.
                    if (total > maxBytes) { fail("more than " + maxBytes + " bytes"); return; }
                    chunks.push(r.value);
                    // Returning the promise chains the reads, so a later read's error reaches
                    // catch and the timer runs until the last one.
                    return pump();
                });
            };
            return pump();
        })
        .catch(function(e) { fail(e && e.message ? e.message : e); })
        .finally(function() { clearTimeout(timer); });
    return id;
});

// An unknown id counts as failed, so a poller stops and does not wait forever.
EM_JS(int, jam_web_fetch_state, (int id), {
    var f = Module.jamFetches && Module.jamFetches.all[id];
    return f ? f.state : 2;
});

EM_JS(int, jam_web_fetch_size, (int id), {
    var f = Module.jamFetches.all[id];
    return f && f.bytes ? f.bytes.length : 0;
});

// On success out must hold jam_web_fetch_size bytes; errorCapacity is ignored and no terminator is
// written. Otherwise the error is cut to errorCapacity and terminated.
EM_JS(void, jam_web_fetch_copy, (int id, char* out, int errorCapacity), {
    var f = Module.jamFetches.all[id];
    if (!f) return;
    if (f.state === 1) HEAPU8.set(f.bytes, out);
    else stringToUTF8(f.error || "the download failed", out, errorCapacity);
});

// A second drop finds no record and does nothing, so both Poll and the destructor may call it.
EM_JS(void, jam_web_fetch_drop, (int id), {
    var fetches = Module.jamFetches;
    var f = fetches && fetches.all[id];
    if (!f) return;
    if (f.state === 0) { f.state = 3; f.abort.abort(); }
    delete fetches.all[id];
});
// clang-format on

namespace jam {

namespace {

class FetchRequest : public HttpRequest {
public:
    FetchRequest(const std::string& url, const HttpLimits& limits)
        : id_(jam_web_fetch_start(url.c_str(), static_cast<int>(limits.maxBytes),
                                  static_cast<int>(limits.timeoutMs))) {}
    ~FetchRequest() override { jam_web_fetch_drop(id_); }

    bool Poll() override {
        // The record is gone once the request has finished; asking for its state again would
        // report a failure.
        if (finished) return true;
        const int state = jam_web_fetch_state(id_);
        if (state == 0) return false;
        finished = true;
        ok = state == 1;
        if (ok) {
            body.resize(static_cast<size_t>(jam_web_fetch_size(id_)));
            if (!body.empty()) jam_web_fetch_copy(id_, body.data(), 0);
        } else {
            char why[256] = {};
            jam_web_fetch_copy(id_, why, sizeof why);
            error = why;
        }
        jam_web_fetch_drop(id_);
        return true;
    }

private:
    int id_;
};

class FetchHttpClient : public HttpClient {
public:
    std::unique_ptr<HttpRequest> Get(const std::string& url, const HttpLimits& limits) override {
        if (!IsFetchableUrl(url)) return FailedRequest("only https addresses are fetched");
        return std::make_unique<FetchRequest>(url, limits);
    }
};

}  // namespace

std::unique_ptr<HttpClient> MakeSystemHttpClient() {
    return std::make_unique<FetchHttpClient>();
}

}  // namespace jam
