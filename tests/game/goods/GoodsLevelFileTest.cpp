/*
 * Checks the text form of a goods level from both sides: faulty text must yield no level and an
 * error that names the fault, while a sound level must survive being written and read again. The
 * parser cases run without an engine; the asset case uses the engine fixture, since it
 * instantiates templates by name and looks for the refusal in the log.
 */
#include "game/goods/GoodsLevel.h"
#include "game/goods/GoodsLevelBuilder.h"
#include "game/goods/GoodsSim.h"
#include "game/levels/LevelKind.h"
#include "game/levels/LevelTemplates.h"
#include "harness/Harness.h"
#include "platform/core/Resources.h"

using jam::game::flow::LevelType;
using jam::game::goods::GoodsLevel;
using jam::game::goods::GoodsSim;
using jam::game::goods::ParseGoodsLevel;
namespace GoodsLevelBuilder = jam::game::goods::GoodsLevelBuilder;
using jam::game::goods::GoodsLevelResult;

namespace jam::test {
namespace {

// Three 1s and three 2s, with one 2 behind a 1 in the third container. Each id comes to three and
// the six goods match the 3 + 3 seats, so the count rules hold.
constexpr const char* kGood =
    R"({"kind":"goods","shelves":[{"containers":[[1],[1],[1,2]]},{"containers":[[2],[2],[]]}],
  "vehicles":[{"id":1,"seats":3},{"id":2,"seats":3}]})";

TEST(GoodsLevelFile, RefusesBrokenFilesWithTheFault) {
    // The fault is a fragment of the expected message, so the words around it may change. Two 1s
    // with two seats agree in number, which leaves the multiple of three as the complaint.
    struct Case {
        const char* text;
        const char* fault;
    } cases[] = {
        {"not json", "not valid JSON"},
        {"[1,2]", "one JSON object"},
        {R"({"kind":"cars"})", "\"kind\""},
        {R"({"kind":"goods","shelves":[{"containers":[[1],[1]]}],"vehicles":[{"id":1,"seats":2}]})",
         "multiple of three"},
        {R"({"kind":"goods","shelves":[{"containers":[[1],[1],[1]]}],"vehicles":[{"id":1,"seats":2}]})",
         "3 goods but 2 seats"},
        {R"({"kind":"goods","shelves":[{"containers":[[1],[1],[1]]}],"vehicles":[]})",
         "no vehicle"},
        {R"({"kind":"goods","shelves":[{"containers":[[1],[1],[1]]}],"vehicles":[{"id":1},{"id":4}]})",
         "shelves hold none"},
        {R"({"kind":"goods","shelves":[{"containers":[[1],[1],["x"]]}],"vehicles":[{"id":1}]})",
         "identifiers"},
        {R"({"kind":"goods","levelType":"Fast","shelves":[],"vehicles":[]})", "levelType"},
        {R"({"kind":"goods","waitingSlots":99,"shelves":[],"vehicles":[]})", "waitingSlots"},
        {R"({"kind":"goods","shelves":[{"containers":[[1],[1],[1],[1],[1],[1],[1]]}],"vehicles":[{"id":1}]})",
         "containers"},
    };
    for (const Case& c : cases) {
        GoodsLevelResult r = ParseGoodsLevel(c.text);
        EXPECT_FALSE(r.level) << c.text;
        EXPECT_NE(r.error.find(c.fault), std::string::npos) << c.text << " gave: " << r.error;
    }
}

TEST(GoodsLevelFile, ReadsBackWhatItWrites) {
    GoodsLevelResult r = ParseGoodsLevel(kGood);
    ASSERT_TRUE(r.level) << r.error;
    EXPECT_EQ(r.level->TotalGoods(), 6);
    EXPECT_EQ(r.level->shelves[0].containers[2], (std::vector<int>{1, 2}));
    // kGood sets none of these three fields, so a copy gets them here; a writer that dropped
    // maxMoves or extraSlotGroups fails below.
    GoodsLevel l = *r.level;
    l.levelType = LevelType::MovesBased;
    l.maxMoves = 12;
    l.extraSlotGroups = {2};
    GoodsLevelResult back = ParseGoodsLevel(SerializeGoodsLevel(l));
    ASSERT_TRUE(back.level) << back.error;
    EXPECT_EQ(back.level->maxMoves, 12);
    EXPECT_EQ(back.level->extraSlotGroups, std::vector<int>{2});
    EXPECT_EQ(GoodsSim::FromLevel(*back.level).Key(), GoodsSim::FromLevel(l).Key());
}

class GoodsLevelAssets : public EngineTest {};

TEST_F(GoodsLevelAssets, EveryTemplateBuildsABoardAndABadFileBuildsNone) {
    game::RegisterLevelTemplates();
    for (int n = 0; n < game::kLevelTemplateCount; ++n) {
        Object* level = GetResources().Instantiate("Level" + std::to_string(n));
        ASSERT_NE(level, nullptr) << "Level" << n;
        Object::Destroy(level);
        Step();
    }
    // The number 99 has to agree in this path, the BuildFromAsset call and the logged file name.
    GetResources().RegisterText(
        "levels/level_99.json",
        R"({"kind":"goods","shelves":[{"containers":[[1],[1]]}],"vehicles":[{"id":1}]})");
    EXPECT_EQ(GoodsLevelBuilder::BuildFromAsset(99), nullptr);
    EXPECT_TRUE(
        log_.Contains("Level file 'levels/level_99.json' is refused: goods 1 occur 2 times"));
}

}  // namespace
}  // namespace jam::test
