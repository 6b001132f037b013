/*
 * Gives the ad tests an engine that can be rebuilt over a temporary asset folder, a server double
 * that answers from a set, and helpers that assemble advertisement XML. A test composes a document
 * from Event and Doc, hands it to the handler singleton through Apply, and compares what
 * ScriptedServer recorded with what it expected.
 */
#pragma once
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "ads/AdInitializer.h"
#include "ads/AdvertisementHandler.h"
#include "ads/QELTSettings.h"
#include "harness/Harness.h"

namespace jam::ads::test {

// An engine whose application folder is an empty temporary one, so each test decides which
// ad settings files exist.
class AdsTest : public jam::test::EngineTest {
protected:
    AdsTest() { Boot(); }

    // The old engine is gone before the new one is constructed, so the two never overlap. Calling
    // this after WriteAsset starts an engine that finds those files.
    void Boot() {
        engine_.reset();
        EngineConfig c = MakeConfig();
        c.assetsDir = assets_.path();
        engine_ = std::make_unique<Engine>(c);
    }

    void WriteFile(const std::string& path, const std::string& text) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    std::string ReadWhole(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    void WriteAsset(const std::string& name, const std::string& text) {
        WriteFile(assets_.File(name), text);
    }

    AdvertisementHandler& Handler() { return AdvertisementHandler::GetInstance(); }
    // A failed assertion returns from this helper only; the calling test carries on.
    void Apply(const std::string& xml) {
        ASSERT_TRUE(Handler().ApplyXMLText(xml, "test")) << log_.Joined();
    }

    jam::test::TempDir assets_;
};

// Serves from the networks it is told to and records every request.
class ScriptedServer : public IAdNetworkServer {
public:
    std::set<AdvertisementType> serving;
    std::vector<std::pair<AdvertisementType, AdFormat>> requests;
    void Request(AdvertisementType network, AdFormat format, Done done) override {
        requests.emplace_back(network, format);
        // The answer is given before Request returns, so callers must be ready for it inside their
        // own call.
        done(serving.count(network) > 0);
    }
};

// An empty skipCount leaves the SkipCount element out altogether, which differs from writing a
// zero.
inline std::string Event(const std::string& name,
                         const std::vector<std::pair<std::string, int>>& entries,
                         const std::string& skipCount = "") {
    std::string s = "<Advertisement Name=\"" + name + "\">";
    if (!skipCount.empty()) s += "<SkipCount>" + skipCount + "</SkipCount>";
    for (auto& [network, weight] : entries)
        s += "<AdvertisementType Name=\"" + network + "\"><Percentage>" + std::to_string(weight) +
             "</Percentage></AdvertisementType>";
    return s + "</Advertisement>";
}

inline std::string Doc(const std::string& body) {
    return "<Root>" + body + "</Root>";
}

}  // namespace jam::ads::test
