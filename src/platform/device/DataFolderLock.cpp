/*
 * Takes a non-blocking exclusive flock on a file in the data folder and shares it within the
 * process through a mutex-guarded map of weak pointers keyed by canonical folder path. Acquire
 * looks for a live lock under that key first and opens the file only when there is none; when the
 * last shared_ptr goes, the destructor closes the descriptor. The holder writes its process id
 * after locking, so a refused process can read it back for its message.
 */
#include "platform/device/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>

namespace jam {

namespace {

std::mutex& Mutex() {
    static std::mutex m;
    return m;
}
// One lock per folder per process: flock locks belong to an open file, so a second open in
// this process would be refused by the first.
std::map<std::string, std::weak_ptr<DataFolderLock>>& Held() {
    static std::map<std::string, std::weak_ptr<DataFolderLock>> held;
    return held;
}

// Two spellings of one folder, such as "a/../b" and "b", have to give one key, or a second Acquire
// would run into this process's own flock. On error the text as given is the key.
std::string Canonical(const std::string& folder) {
    std::error_code ec;
    auto p = std::filesystem::weakly_canonical(folder, ec);
    return ec ? folder : p.string();
}

std::string HolderOf(int fd) {
    char buf[32] = {};
    ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
    std::string pid(buf, n > 0 ? static_cast<size_t>(n) : 0);
    while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
    // Anything but digits gives an empty id, and the message then leaves out the process part.
    for (char c : pid)
        if (c < '0' || c > '9') return {};
    return pid;
}

}  // namespace

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

std::shared_ptr<DataFolderLock> DataFolderLock::Acquire(const std::string& folder,
                                                        std::string* why) {
    std::lock_guard<std::mutex> guard(Mutex());
    const std::string key = Canonical(folder);
    if (auto held = Held()[key].lock()) return held;

    const std::string path = folder + "/.lock";
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (why) *why = "cannot open " + path + ": " + std::strerror(errno);
        return nullptr;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, because the pread in HolderOf can overwrite errno.
        int err = errno;
        if (why) {
            if (err == EWOULDBLOCK) {
                std::string pid = HolderOf(fd);
                *why = "another game is running on the data folder " + folder +
                       (pid.empty() ? "" : " (process " + pid + ")") +
                       "; close it first or start with another --data-dir";
            } else {
                *why = "cannot lock " + path + ": " + std::strerror(err);
            }
        }
        ::close(fd);
        return nullptr;
    }
    // The file is emptied before writing so that a shorter id leaves no tail of a longer one:
    // "987" over "12345" would otherwise read "987", newline, "5".
    std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) < 0) {
        // The id is only for the message; the lock itself holds.
    }
    std::shared_ptr<DataFolderLock> lock(new DataFolderLock(folder, fd));
    // The map holds a weak_ptr, so it never keeps the lock alive by itself.
    Held()[key] = lock;
    return lock;
}

}  // namespace jam
