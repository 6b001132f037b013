/*
 * Drives the event, game-analytics and attribution reporters inside a running engine and judges
 * them by what they leave behind: the JSON records in their outbox files under persistent storage,
 * and the captured log. Settings text has to be registered before the reporters are created,
 * because they are stepped at once and their start-up records depend on it. Later tests cover
 * duplicate reporters across a scene change, unknown ad types and number text, and the last one
 * exercises the outbox file on its own.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "analytics/AnalyticsMediator.h"
#include "analytics/FirebaseConnection.h"
#include "analytics/UIManagerScript.h"
#include "harness/Harness.h"
#include "platform/core/Resources.h"
#include "platform/device/AtomicFile.h"
#include "platform/device/Paths.h"
#include "platform/sdk/Outbox.h"
#include "platform/sdk/OutboxAttribution.h"
#include "platform/sdk/OutboxEventAnalytics.h"
#include "platform/sdk/OutboxGameAnalytics.h"

namespace jam {
namespace {

using analytics::AnalyticsMediator;
using analytics::FirebaseConnection;
using analytics::UIManagerScript;
using json = nlohmann::ordered_json;

std::vector<json> Read(const char* file) {
    return sdk::Outbox::ReadAll(Paths::InPersistent(file));
}

class ReportersTest : public test::EngineTest {
protected:
    // Gives each reporter an object of its own, since a duplicate game-analytics reporter removes
    // its whole object. The closing step lets them start, and the tests use the static instance
    // pointers straight after it.
    void CreateReporters() {
        Object::Create("FirebaseConnection")->AddComponent<FirebaseConnection>();
        Object::Create("AnalyticsMediator")->AddComponent<AnalyticsMediator>();
        Object::Create("UIManagerScript")->AddComponent<UIManagerScript>();
        Step();
    }
};

TEST_F(ReportersTest, LevelSevenEventsReachTheThreeServicesWithTheirNames) {
    struct Case {
        const char* what;
        void (FirebaseConnection::*event)(int);
        void (AnalyticsMediator::*game)(int);
        void (UIManagerScript::*attribution)(int);
        const char* eventName;
        const char* status;
        const char* attributionName;
    };
    const Case cases[] = {
        {"start", &FirebaseConnection::LevelStarted, &AnalyticsMediator::AnalyticsSendLevelStart,
         &UIManagerScript::LevelStartSolarEngine, "IE_LevelStart_V1", "Start", "LevelStart"},
        {"complete", &FirebaseConnection::LevelComplete,
         &AnalyticsMediator::AnalyticsSendLevelComplete, &UIManagerScript::LevelCompleteSolarEngine,
         "IE_LevelCleared_V1", "Complete", "LevelComplete"},
        {"fail", &FirebaseConnection::LevelFail, &AnalyticsMediator::AnalyticsSendLevelFail,
         &UIManagerScript::LevelFailSolarEngine, "IE_LevelFailed_V1", "Fail", "LevelFailed"},
    };
    CreateReporters();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        (FirebaseConnection::instance.get()->*c.event)(7);
        (AnalyticsMediator::instance.get()->*c.game)(7);
        (UIManagerScript::instance.get()->*c.attribution)(7);
        // No step runs between the calls and the reads, so the newest record in each file is the
        // one this round sent, whatever start-up records stand before it.
        json ev = Read(sdk::OutboxEventAnalytics::kFileName).back();
        EXPECT_EQ(ev["name"], c.eventName);
        // The level travels as the text "7"; a number 7 or an additional parameter would make the
        // comparison fail.
        EXPECT_EQ(ev["params"], json({{"IE_Current_Level", "7"}}));
        json ga = Read(sdk::OutboxGameAnalytics::kFileName).back();
        EXPECT_EQ(ga["type"], "progression");
        EXPECT_EQ(ga["status"], c.status);
        EXPECT_EQ(ga["progression"], "TAP_Level_7");
        json at = Read(sdk::OutboxAttribution::kFileName).back();
        EXPECT_EQ(at["event"], c.attributionName);
        EXPECT_EQ(at["attributes"], json({{"IE_Current_Level", "7"}}));
    }
}

TEST_F(ReportersTest, KeysFromTheSettingsReachNeitherTheOutboxesNorTheLog) {
    // The app key has the accepted form of 16 lower-case hexadecimal digits, so attribution gets
    // as far as starting with it and code 0 can be expected below.
    GetResources().RegisterText("AnalyticsSettings", R"({"gameAnalyticsGameKey": "gk-5f1e2d3c",
        "gameAnalyticsSecretKey": "sk-9a8b7c6d", "attributionAppKey": "0123456789abcdef"})");
    CreateReporters();
    // Three seconds go past the login two seconds after the dependency check, so the event file
    // has content too.
    StepSeconds(3);
    for (const char* f : {sdk::OutboxEventAnalytics::kFileName, sdk::OutboxGameAnalytics::kFileName,
                          sdk::OutboxAttribution::kFileName}) {
        std::string text = ReadFile(Paths::InPersistent(f)).value_or("");
        // A file that cannot be read becomes empty text, in which no key would be found; this
        // check keeps the search below from passing for that reason.
        EXPECT_FALSE(text.empty()) << f;
        for (const char* key : {"gk-5f1e2d3c", "sk-9a8b7c6d", "0123456789abcdef"}) {
            EXPECT_EQ(text.find(key), std::string::npos) << f;
            EXPECT_FALSE(log_.Contains(key));
        }
    }
    auto init = Read(sdk::OutboxAttribution::kFileName);
    ASSERT_GE(init.size(), 2u);
    EXPECT_EQ(init[1]["type"], "init");
    EXPECT_EQ(init[1]["app_key_valid"], true);
    EXPECT_TRUE(log_.Contains("Attribution initialisation completed with code: 0"));
    EXPECT_FALSE(log_.Contains("Attribution app key is not"));
}

TEST_F(ReportersTest, PlaceholderAttributionKeyIsReportedWithoutBeingShown) {
    // An empty object supplies no app key, so the form check fails, and the warning describes the
    // expected form without quoting the value it got.
    GetResources().RegisterText("AnalyticsSettings", "{}");
    CreateReporters();
    Step();
    EXPECT_TRUE(log_.Contains("Attribution app key is not 16 lower-case hexadecimal digits"));
    EXPECT_FALSE(log_.Contains("ATTRIBUTION_APP_KEY"));
}

// The game ships test keys in the forms the services expect, as it ships its ad ids: a start
// raises no warning and attribution starts (code 0), and no value shows anywhere.
TEST_F(ReportersTest, TheShippedSettingsStartEveryServiceWithoutShowingTheirKeys) {
    // Parsing runs without exceptions: absent text becomes null and malformed text a discarded
    // value, and either one stops the test at the object check.
    auto shipped =
        json::parse(GetResources().LoadText("AnalyticsSettings").value_or("null"), nullptr, false);
    ASSERT_TRUE(shipped.is_object());
    CreateReporters();
    StepSeconds(3);
    EXPECT_FALSE(log_.Contains("Attribution app key is not")) << log_.Joined();
    EXPECT_TRUE(log_.Contains("Attribution initialisation completed with code: 0"));
    auto init = Read(sdk::OutboxAttribution::kFileName);
    ASSERT_GE(init.size(), 2u);
    EXPECT_EQ(init[1]["app_key_valid"], true);
    for (const auto& [name, value] : shipped.items()) {
        const std::string key = value.get<std::string>();
        EXPECT_FALSE(log_.Contains(key)) << name;
        for (const char* f :
             {sdk::OutboxEventAnalytics::kFileName, sdk::OutboxGameAnalytics::kFileName,
              sdk::OutboxAttribution::kFileName})
            EXPECT_EQ(ReadFile(Paths::InPersistent(f)).value_or("").find(key), std::string::npos)
                << name << " in " << f;
    }
}

TEST_F(ReportersTest, EventAnalyticsLogsInTwoSecondsAfterItsDependencyCheck) {
    CreateReporters();
    // At 1.5 seconds nothing is written; by 2.5 both records are there, the collection switch
    // before the login.
    StepSeconds(1.5);
    EXPECT_EQ(Read(sdk::OutboxEventAnalytics::kFileName).size(), 0u);
    StepSeconds(1);
    auto lines = Read(sdk::OutboxEventAnalytics::kFileName);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["type"], "collection");
    EXPECT_EQ(lines[0]["enabled"], true);
    EXPECT_EQ(lines[1]["name"], "login");
}

TEST_F(ReportersTest, InstancesFollowTheirOwnRulesAndLiveAcrossScenes) {
    engine().scenes().Register("Next", [](Scene&) {});
    CreateReporters();
    FirebaseConnection* firstEvent = FirebaseConnection::instance.get();
    AnalyticsMediator* firstGame = AnalyticsMediator::instance.get();
    EXPECT_TRUE(log_.HasLine("Done_Initialization"));
    engine().scenes().LoadScene("Next");
    Step();
    Object* second = Object::Create("AnalyticsMediator2");
    second->AddComponent<AnalyticsMediator>();
    Object::Create("FirebaseConnection2")->AddComponent<FirebaseConnection>();
    Object::Create("UIManagerScript2")->AddComponent<UIManagerScript>();
    // Taken before the step, because the reference reads as empty once the object is destroyed,
    // while the plain pointer would dangle.
    Ref<Object> secondRef(second);
    Step();
    EXPECT_FALSE(secondRef);  // a second game-analytics reporter removes its own object
    EXPECT_EQ(AnalyticsMediator::instance.get(), firstGame);
    EXPECT_EQ(FirebaseConnection::instance.get(), firstEvent);
    // The attribution reporter follows the opposite rule: the newest one takes over the static
    // pointer.
    EXPECT_EQ(UIManagerScript::instance->object().name, "UIManagerScript2");
    EXPECT_EQ(log_.Count("Done_Initialization"), 1);
}

TEST_F(ReportersTest, UnknownAdTypeGivesNoResponseInformation) {
    CreateReporters();
    auto* u = UIManagerScript::instance.get();
    // 10 lies above the known ad types and -1 below them; each call logs once, hence the count of
    // two further down.
    EXPECT_FALSE(u->GetResponseInfo(static_cast<UIManagerScript::AdType>(10)));
    EXPECT_TRUE(log_.HasLine("Unknown ad type"));
    u->HandleAdPaidEvent({1000, "USD", sdk::AdValue::Precision::Estimated},
                         static_cast<UIManagerScript::AdType>(-1), 3);
    EXPECT_EQ(log_.Count("Unknown ad type"), 2);
    for (auto& l : Read(sdk::OutboxAttribution::kFileName)) EXPECT_NE(l["type"], "ad_impression");
}

TEST_F(ReportersTest, EcpmTextIsPlainDecimal) {
    // Whole values carry no decimal point and fractions no trailing zeros. Default stream
    // formatting would turn 5000000000 into 5e+09, and that value is also beyond a 32-bit integer.
    const std::pair<double, const char*> cases[] = {
        {2500, "2500"}, {2.5, "2.5"}, {0, "0"}, {5000000000.0, "5000000000"}, {0.001, "0.001"}};
    for (auto& [v, text] : cases) EXPECT_EQ(FirebaseConnection::DecimalText(v), text) << v;
}

TEST_F(ReportersTest, OutboxLinesAreOnDiskAtOnceAndATornLineIsSkipped) {
    sdk::Outbox box("outbox-test.jsonl");
    box.Append({{"type", "event"}, {"name", "a"}});
    box.Append({{"type", "event"}, {"name", "b"}});
    // Read straight from disk without stepping or closing: nothing waits in a buffer.
    auto lines = sdk::Outbox::ReadAll(box.path());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]["seq"], 2);
    {
        // The inner scope closes the stream, which puts the half record on disk before the next
        // read. It has no line end, as when a run dies in the middle of a write.
        std::ofstream torn(box.path(), std::ios::app);
        torn << "{\"type\":\"event\",\"na";
    }
    EXPECT_EQ(sdk::Outbox::ReadAll(box.path()).size(), 2u);
    // The next run's first record starts on a line of its own.
    sdk::Outbox again("outbox-test.jsonl");
    // Without a fresh line this record would be joined to the torn one and lost with it; a, b and
    // c make the three expected.
    again.Append({{"type", "event"}, {"name", "c"}});
    lines = sdk::Outbox::ReadAll(box.path());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2]["name"], "c");
}

}  // namespace
}  // namespace jam
