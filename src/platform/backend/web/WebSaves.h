#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace jam {

// The persistent folder in a browser: a folder of the page's in-memory file system mirrored to
// the browser's IndexedDB (emscripten's IDBFS). The game writes its files there as on the
// desktop (atomic write, backup, checksum); each Sync then copies the folder's changed files
// to IndexedDB in one transaction, which the browser commits whole or not at all, so a reload,
// a closed tab or a crash in the middle of it leaves the last complete copy. One sync runs at a
// time; one asked for meanwhile runs right after it, with everything written by then.
namespace WebSaves {

// Mounts the folder and loads what IndexedDB holds for it; `done` runs once it has (ok false,
// with the reason, when the browser keeps no storage for the page: the game then runs on
// progress kept in memory only).
void Mount(const std::string& folder, std::function<void(bool ok, const std::string& why)> done);
void Sync();
bool syncing();
// Syncs finished since the mount, and whether the last one failed.
uint64_t syncsDone();
bool lastSyncFailed();

}  // namespace WebSaves

}  // namespace jam
