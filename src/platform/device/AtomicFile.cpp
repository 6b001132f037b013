/*
 * Writes whole files so that a reader finds either the old content or the new, and reads whole
 * files up to a size limit. A write goes to a temp file first, is synced, and only then renamed
 * over the target; an optional backup of the old file is made between those two steps. The folder
 * is synced last, through a replaceable function pointer shared by all threads.
 */
#include "platform/device/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <cstring>

#include "platform/core/Log.h"

namespace jam {

namespace {
std::atomic<FolderSyncFn> folderSync{nullptr};

bool WriteAll(int fd, std::string_view data) {
    const char* p = data.data();
    size_t left = data.size();
    while (left > 0) {
        // A write may take only part of the data: if 60 of 100 bytes go out, the pointer moves on
        // 60 and the loop tries the other 40. A signal that interrupts the call is not an error,
        // so it is retried.
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// For folders without hard links (some removable or FUSE file systems).
bool CopyDurably(const std::string& from, const std::string& to) {
    auto data = ReadFile(from);
    if (!data) return false;
    int fd = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = WriteAll(fd, *data) && ::fsync(fd) == 0;
    ::close(fd);
    // A partial copy is removed, so the caller never renames it into the backup's place.
    if (!ok) ::unlink(to.c_str());
    return ok;
}

// The folder part of a path: "a/b.txt" gives "a", "/b.txt" gives "/" and a bare "b.txt" gives ".".
std::string DirOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}
}  // namespace

bool WriteFileAtomic(const std::string& path, std::string_view data, bool keepBackup,
                     std::string* error) {
    auto fail = [error](std::string why) {
        if (error)
            *error = std::move(why);
        else
            Log::Error(why);
        return false;
    };
    // The temp file sits beside the target because a rename cannot cross file systems.
    std::string tmp = path + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail("Couldn't write " + path + ": " + std::strerror(errno));
    bool ok = WriteAll(fd, data) && ::fsync(fd) == 0;
    // Saved at once, since close and unlink may overwrite errno before the message is built.
    int err = errno;
    ::close(fd);
    if (!ok) {
        ::unlink(tmp.c_str());
        return fail("Couldn't write " + path + ": " + std::strerror(err));
    }
    if (keepBackup) {
        std::string bak = path + ".bak";
        struct stat st {};
        if (::stat(path.c_str(), &st) == 0) {
            // The backup is swapped in by a rename too, so it is never half written either.
            std::string bakTmp = bak + ".tmp";
            ::unlink(bakTmp.c_str());
            // The link gives the old file a second name, so its content lives on when the rename
            // below points path at the new file. If neither link nor copy works, the write still
            // goes ahead without a new backup.
            if (::link(path.c_str(), bakTmp.c_str()) == 0 || CopyDurably(path, bakTmp)) {
                if (::rename(bakTmp.c_str(), bak.c_str()) != 0) ::unlink(bakTmp.c_str());
            }
        }
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        err = errno;
        ::unlink(tmp.c_str());
        return fail("Couldn't replace " + path + ": " + std::strerror(err));
    }
    // Until the folder is synced the rename itself may not survive a power cut.
    const std::string dir = DirOf(path);
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0) return fail("Couldn't sync the folder " + dir + ": " + std::strerror(errno));
    FolderSyncFn sync = folderSync.load();
    int synced = sync ? sync(dfd) : ::fsync(dfd);
    err = errno;
    ::close(dfd);
    // These two codes mean the file system cannot sync a folder, which counts as success. Other
    // errors return false although the new file is already in place.
    if (synced != 0 && err != EINVAL && err != ENOTSUP)
        return fail("Couldn't sync the folder " + dir + ": " + std::strerror(err));
    return true;
}

void SetFolderSyncForTesting(FolderSyncFn fn) {
    folderSync = fn;
}

std::optional<std::string> ReadFile(const std::string& path, size_t maxBytes) {
    // Opened without waiting: a FIFO or a device would otherwise block the open itself until a
    // writer came; anything but a regular file is refused before a byte is read.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        static_cast<size_t>(st.st_size) > maxBytes) {
        ::close(fd);
        return std::nullopt;
    }
    std::string out;
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        out.append(buf, static_cast<size_t>(n));
        // Checked again while reading, because the file may have grown since fstat gave its size.
        // The buffer limits the overshoot to 64 KiB.
        if (out.size() > maxBytes) {
            ::close(fd);
            return std::nullopt;
        }
    }
    ::close(fd);
    return out;
}

}  // namespace jam
