#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace jam {

// Replaces path with data so that a crash at any moment leaves either the old file or the new
// one, never a mix: write a temp file in the same folder, fsync it, rename it over the target,
// fsync the folder. With keepBackup, the previous file is kept as path + ".bak" (hard link made
// before the rename). Returns false when any step fails, the folder fsync included (a folder
// that does not support fsync at all counts as done); the old file then stays, unless only the
// folder fsync failed. The reason is logged, or, with error given, stored there instead (for
// threads other than the logic thread, which must not log).
bool WriteFileAtomic(const std::string& path, std::string_view data, bool keepBackup = false,
                     std::string* error = nullptr);

// The folder fsync WriteFileAtomic calls (::fsync); tests put a failing one in its place.
using FolderSyncFn = int (*)(int fd);
void SetFolderSyncForTesting(FolderSyncFn fn);  // nullptr: back to ::fsync

// Whole file, or nullopt when it cannot be read or is larger than maxBytes.
std::optional<std::string> ReadFile(const std::string& path, size_t maxBytes = 64u << 20);

}  // namespace jam
