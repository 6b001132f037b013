#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace jam::sdk {

// An append-only file of JSON lines in the persistent folder: what a desktop analytics SDK
// would have sent. Every line goes to the operating system as it is written, so a crash of
// the game loses nothing already reported.
class Outbox {
public:
    explicit Outbox(const std::string& fileName);
    ~Outbox();
    Outbox(const Outbox&) = delete;
    Outbox& operator=(const Outbox&) = delete;

    // Adds "seq" and "time" (real seconds since the engine started) to the record.
    bool Append(nlohmann::ordered_json record);
    const std::string& path() const { return path_; }

    // Every line of an outbox file that parses; a damaged line (a torn write) is skipped.
    static std::vector<nlohmann::ordered_json> ReadAll(const std::string& path);

private:
    std::string path_;
    int fd_ = -1;
    uint64_t seq_ = 0;
    bool failed_ = false;
};

}  // namespace jam::sdk
