#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace jam {

// Replaces path with data so that a crash at any moment leaves either the old file or the new
// one, never a mix: write a temp file in the same folder, fsync it, rename it over the target,
// fsync the folder. With keepBackup, the previous file is kept as path + ".bak" (hard link made
// before the rename). Returns false (and logs) when any step fails; the old file then stays.
bool WriteFileAtomic(const std::string& path, std::string_view data, bool keepBackup = false);

// Whole file, or nullopt when it cannot be read or is larger than maxBytes.
std::optional<std::string> ReadFile(const std::string& path, size_t maxBytes = 64u << 20);

}  // namespace jam
