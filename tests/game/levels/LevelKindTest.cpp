/*
 * Checks that a level file is handed to the kind its "kind" field names, for building, checking
 * and playing. The fixture registers the level templates, and a test may then add a kind of its
 * own and supply level files as registered text under the names the loader looks up. Refusals are
 * observed from outside, as a null result plus a logged line. The last test needs no engine: it
 * edits shipped files in memory and compares the fault text that each kind's check returns.
 */
#include <nlohmann/json.hpp>

#include "game/levels/LevelBot.h"
#include "game/levels/LevelCheck.h"
#include "game/levels/LevelKind.h"
#include "game/levels/LevelTemplates.h"
#include "harness/AppRun.h"
#include "harness/Harness.h"
#include "platform/core/Resources.h"

namespace jam::test {
namespace {

using game::FindLevelKind;
using game::LevelKind;

class LevelKindTest : public EngineTest {
protected:
    LevelKindTest() { game::RegisterLevelTemplates(); }
};

// A second kind takes part through nothing but its registration: the level template built from
// a file of that kind is its board.
TEST_F(LevelKindTest, AFileIsBuiltByTheKindItNames) {
    LevelKind probe;
    probe.name = "probe";
    // An empty string means the file is accepted; other text is the reason, which ends up after
    // "is refused: " in the log.
    probe.check = [](std::string_view text) {
        return text.find("\"bad\"") == std::string_view::npos ? std::string() : "bad probe";
    };
    probe.build = [](std::string_view, const std::string& name, Object* parent) {
        Object* o = Object::Create(name, parent);
        // The tag shows that this function built the object, which a non-null result alone would
        // not.
        o->tag = "ProbeBoard";
        return o;
    };
    game::RegisterLevelKind(probe);
    GetResources().RegisterText("levels/level_24.json", R"({"kind":"probe"})");
    Object* level = GetResources().Instantiate("Level24");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->tag, "ProbeBoard");

    struct Case {
        const char* text;
        const char* line;
    };
    // Only the first case reaches the probe's own check; the others fail earlier, on an unknown
    // kind, no kind at all, and text cut off mid-array.
    const Case refused[] = {
        {R"({"kind":"probe","bad":1})", "Level file 'levels/level_23.json' is refused: bad probe"},
        {R"({"kind":"marbles"})",
         "Level file 'levels/level_23.json' is refused: unknown kind \"marbles\""},
        {R"({"shelves":[]})", "Level file 'levels/level_23.json' is refused: \"kind\" must name"},
        {"[1,2", "Level file 'levels/level_23.json' is refused: the file is not valid JSON"},
    };
    for (auto& c : refused) {
        // Each pass reuses the same file name, so the text registered last must be the one that is
        // built.
        GetResources().RegisterText("levels/level_23.json", c.text);
        EXPECT_EQ(game::BuildLevelFromAsset(23), nullptr) << c.text;
        EXPECT_TRUE(log_.Contains(c.line)) << c.text;
    }
}

// The shipped lesson goes through the dispatch end to end: its kind proves it, its bot wins it.
TEST_F(LevelKindTest, TheCheckerProvesAndWinsTheLessonByItsKind) {
    game::LevelCheckOptions options;
    options.seconds = 120;
    game::LevelCheckResult r = game::CheckLevelFile(engine(), 0, options);
    // Stops here when there are no lines, since the expectations below index the first one.
    ASSERT_FALSE(r.lines.empty());
    EXPECT_TRUE(r.ok) << r.lines[0];
    EXPECT_EQ(r.kind, "goods");
    EXPECT_NE(r.lines[0].find("WON"), std::string::npos) << r.lines[0];
}

// Every kind words the same mistake in a shipped file the same way.
TEST(LevelFileWordsTest, EveryKindWordsAFieldOutOfRangeAlike) {
    game::RegisterBuiltInLevelKinds();
    struct Case {
        int level;  // a shipped file of the kind
        const char* field;
        nlohmann::json value;
        const char* fault;
    };
    // These strings must outlive the table, which keeps only their c_str() pointers.
    const std::string time = "\"timeMinutes\" must be a number from 0.05 to 600";
    const std::string moves = "\"maxMoves\" must be a whole number from 1 to 100000";
    // The values miss the range on either side (1000 is over 600, 0.01 under 0.05, 0 under 1) or
    // have the wrong type ("soon", 2.5).
    const Case cases[] = {
        {0, "timeMinutes", 1000, time.c_str()}, {4, "timeMinutes", 1000, time.c_str()},
        {6, "timeMinutes", 0.01, time.c_str()}, {7, "timeMinutes", "soon", time.c_str()},
        {0, "maxMoves", 0, moves.c_str()},      {4, "maxMoves", 2.5, moves.c_str()},
    };
    for (const auto& c : cases) {
        auto file = nlohmann::json::parse(
            Slurp(SourceFile("assets/levels/level_" + std::to_string(c.level) + ".json")));
        // Only this field changes, so the file still names its kind and the lookup below succeeds.
        file[c.field] = c.value;
        std::string error;
        const LevelKind* kind = game::KindOfLevel(file.dump(), error);
        ASSERT_NE(kind, nullptr) << c.level << ": " << error;
        EXPECT_EQ(kind->check(file.dump()), c.fault) << "level " << c.level << " " << c.field;
    }
}

}  // namespace
}  // namespace jam::test
