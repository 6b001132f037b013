#include "platform/sdk/Outbox.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/Paths.h"

namespace jam::sdk {

Outbox::Outbox(const std::string& fileName) : path_(Paths::InPersistent(fileName)) {}

Outbox::~Outbox() {
    if (fd_ >= 0) ::close(fd_);
}

bool Outbox::Append(nlohmann::ordered_json record) {
    if (path_.empty() || failed_) return false;
    if (fd_ < 0) {
        fd_ = ::open(path_.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
        if (fd_ < 0) {
            failed_ = true;
            Log::Error("Cannot open analytics outbox " + path_ + ": " + std::strerror(errno));
            return false;
        }
        // A crash mid-write may have left a torn last line; start on a fresh one so the next
        // record is not glued to it.
        off_t size = ::lseek(fd_, 0, SEEK_END);
        char last = '\n';
        if (size > 0 && ::pread(fd_, &last, 1, size - 1) == 1 && last != '\n') {
            if (::write(fd_, "\n", 1) != 1)
                Log::Warning("Cannot end the torn last line of " + path_);
        }
    }
    nlohmann::ordered_json line;
    line["seq"] = ++seq_;
    if (auto* e = Engine::CurrentOrNull()) line["time"] = e->unscaledTime();
    for (auto& [k, v] : record.items()) line[k] = v;
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    // One write per line with O_APPEND: the line lands whole or, after a crash mid-write, as a
    // torn last line that readers skip.
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd_, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            Log::Error("Cannot write analytics outbox " + path_ + ": " + std::strerror(errno));
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

std::vector<nlohmann::ordered_json> Outbox::ReadAll(const std::string& path) {
    std::vector<nlohmann::ordered_json> out;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        auto j = nlohmann::ordered_json::parse(line, nullptr, false);
        if (!j.is_discarded()) out.push_back(std::move(j));
    }
    return out;
}

}  // namespace jam::sdk
