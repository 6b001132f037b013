#pragma once
#include <memory>
#include <string>

namespace jam {

// Keeps a second game process off a data folder: an exclusive lock on "<folder>/.lock", held
// while any holder in this process lives (the app and its prefs store share one). The lock
// file records the holder's process id for the message the second game shows. The operating
// system drops the lock when the process ends, even on a crash.
class DataFolderLock {
public:
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // The lock, or null when another process holds it (or the folder cannot be locked);
    // *why then says which, in words for the player.
    static std::shared_ptr<DataFolderLock> Acquire(const std::string& folder,
                                                   std::string* why = nullptr);

    const std::string& folder() const { return folder_; }

private:
    DataFolderLock(std::string folder, int fd) : folder_(std::move(folder)), fd_(fd) {}
    std::string folder_;
    int fd_ = -1;
};

}  // namespace jam
