#include "game/levels/LevelBot.h"
#include "game/levels/LevelCheck.h"
#include "game/levels/LevelKind.h"
#include "game/levels/LevelTemplates.h"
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
    probe.check = [](std::string_view text) {
        return text.find("\"bad\"") == std::string_view::npos ? std::string() : "bad probe";
    };
    probe.build = [](std::string_view, const std::string& name, Object* parent) {
        Object* o = Object::Create(name, parent);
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
    const Case refused[] = {
        {R"({"kind":"probe","bad":1})", "Level file 'levels/level_23.json' is refused: bad probe"},
        {R"({"kind":"marbles"})",
         "Level file 'levels/level_23.json' is refused: unknown kind \"marbles\""},
        {R"({"shelves":[]})", "Level file 'levels/level_23.json' is refused: \"kind\" must name"},
        {"[1,2", "Level file 'levels/level_23.json' is refused: the file is not valid JSON"},
    };
    for (auto& c : refused) {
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
    ASSERT_FALSE(r.lines.empty());
    EXPECT_TRUE(r.ok) << r.lines[0];
    EXPECT_EQ(r.kind, "goods");
    EXPECT_NE(r.lines[0].find("WON"), std::string::npos) << r.lines[0];
}

}  // namespace
}  // namespace jam::test
