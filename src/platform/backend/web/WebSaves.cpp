/*
 * Connects the C++ calls to a small JavaScript object, Module.jamSaves, that mounts the folder and
 * runs one copy at a time. Mount must come first, since Sync does nothing without that object.
 * Results return through the two exported functions, which run the mount's callback or update the
 * counters.
 */
#include "platform/backend/web/WebSaves.h"

#include <emscripten.h>

#include "platform/core/Log.h"

namespace {

std::function<void(bool, const std::string&)> g_mounted;
uint64_t g_done = 0;
bool g_failed = false;
bool g_failureLogged = false;

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void jam_web_saves_mounted(int ok, const char* why) {
    // Moved out before it runs, so the callback is called once and may itself start another Mount.
    auto done = std::move(g_mounted);
    g_mounted = nullptr;
    if (done) done(ok != 0, why ? why : "");
}

EMSCRIPTEN_KEEPALIVE void jam_web_saves_synced(int ok, const char* why) {
    // Counts failed syncs too; the load done by Mount is not counted.
    ++g_done;
    g_failed = ok == 0;
    if (g_failed && !g_failureLogged) {
        g_failureLogged = true;  // once: a browser that refuses storage refuses every sync
        jam::Log::Warning(std::string("saved progress could not be copied to the browser's "
                                      "storage: ") +
                          (why ? why : "unknown error"));
    }
    if (!g_failed) g_failureLogged = false;
}

}  // extern "C"

// clang-format off
EM_JS(void, jam_web_saves_mount, (const char* folder), {
    var path = UTF8ToString(folder);
    var report = function(fn, ok, why) {
        var text = why ? String(why && why.message || why) : "";
        var bytes = lengthBytesUTF8(text) + 1;
        var ptr = _malloc(bytes);
        stringToUTF8(text, ptr, bytes);
        fn(ok, ptr);
        // The text is freed as soon as fn returns, so the C++ side must copy what it keeps.
        _free(ptr);
    };
    var saves = {busy: false, again: false};
    saves.sync = function() {
        // Requests made during a sync merge: three of them lead to one more run, not three.
        if (saves.busy) { saves.again = true; return; }
        saves.busy = true;
        FS.syncfs(false, function(err) {
            saves.busy = false;
            report(Module._jam_web_saves_synced, err ? 0 : 1, err);
            if (saves.again) { saves.again = false; saves.sync(); }
        });
    };
    Module.jamSaves = saves;
    try {
        FS.mkdirTree(path);
        FS.mount(IDBFS, {}, path);
    } catch (e) {
        report(Module._jam_web_saves_mounted, 0, e);
        return;
    }
    saves.busy = true;
    FS.syncfs(true, function(err) {
        saves.busy = false;
        report(Module._jam_web_saves_mounted, err ? 0 : 1, err);
        if (saves.again) { saves.again = false; saves.sync(); }
    });
});

EM_JS(void, jam_web_saves_sync, (), {
    if (Module.jamSaves) Module.jamSaves.sync();
});

EM_JS(int, jam_web_saves_busy, (), {
    return Module.jamSaves && Module.jamSaves.busy ? 1 : 0;
});
// clang-format on

namespace jam::WebSaves {

void Mount(const std::string& folder, std::function<void(bool ok, const std::string& why)> done) {
    // Stored first because a mount that throws reports its failure before the call below returns.
    g_mounted = std::move(done);
    jam_web_saves_mount(folder.c_str());
}

void Sync() {
    jam_web_saves_sync();
}

// Also true while Mount is still loading the folder.
bool syncing() {
    return jam_web_saves_busy() != 0;
}

uint64_t syncsDone() {
    return g_done;
}

bool lastSyncFailed() {
    return g_failed;
}

}  // namespace jam::WebSaves
