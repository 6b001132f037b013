/*
 * Tests the text form of car levels: a written level reads back the same, and faulty text is
 * turned away with a single log line. The refusal cases spoil the JSON of one good level, or cut
 * the text short, then register it as a level asset and build from it, so reading and reporting
 * are tested together. The last test follows a countdown from the file into the level flow.
 */
#include <nlohmann/json.hpp>

#include "game/board/LevelFlowLink.h"
#include "game/cars/CarsFixture.h"
#include "game/levels/LevelTemplates.h"
#include "platform/core/Resources.h"

using jam::game::board::ObjectColor;

namespace jam::test {
namespace {

using game::cars::ParseCarsLevel;
using game::cars::SerializeCarsLevel;

class CarsLevelFileTest : public CarsTest {};

TEST_F(CarsLevelFileTest, AWrittenLevelReadsBackTheSame) {
    CarsLevel l = Lot(4, 4,
                      {C(0, 0, Heading::North, 3, ObjectColor::Violet),
                       C(1, 1, Heading::East, 2, ObjectColor::Turquoise)});
    l.checkpoints = {{0, 0.4f}};
    l.obstacles = {{3, 3}};
    auto r = ParseCarsLevel(SerializeCarsLevel(l));
    ASSERT_TRUE(r.level) << r.error;
    // Comparing the two written texts covers what the writer puts out, but a field it dropped
    // would be missing from both, so colour and heading are also checked on the parsed level.
    EXPECT_EQ(SerializeCarsLevel(*r.level), SerializeCarsLevel(l));
    EXPECT_EQ(r.level->cars[0].color, ObjectColor::Violet);
    EXPECT_EQ(r.level->cars[1].heading, Heading::East);
}

TEST_F(CarsLevelFileTest, ABadFileIsRefusedWithOneLineNamingTheFileAndTheFault) {
    game::RegisterLevelTemplates();
    const std::string good =
        SerializeCarsLevel(Lot(4, 4, {C(0, 0, Heading::North), C(2, 0, Heading::East)}));
    auto edit = [&](auto change) {
        auto j = nlohmann::json::parse(good);
        change(j);
        return j.dump();
    };
    struct Case {
        std::string text;
        const char* fault;
    } cases[] = {
        {edit([](auto& j) { j["cars"] = nlohmann::json::array(); }), "\"cars\" must be a list"},
        {edit([](auto& j) {
             // Car 0 points north from (0, 0) and so also covers (0, 1), where this puts car 1.
             j["cars"][1]["at"] = {0, 1};
         }),
         "car 1 overlaps car 0"},
        {edit([](auto& j) {
             // The lot's columns run from 0 to 3, so a car facing east from column 3 reaches past
             // the edge.
             j["cars"][1]["at"] = {3, 0};
         }),
         "car 1 stands outside the lot"},
        {edit([](auto& j) { j["cars"][0]["heading"] = "Q"; }), "\"heading\" must be"},
        {edit([](auto& j) { j["cars"][0]["color"] = "Plaid"; }), "colour name"},
        {edit([](auto& j) {
             j["roads"][0]["entries"][0] = {1, 1, 2, 2};
         }),
         "off the ring"},
        {edit([](auto& j) {
             j["obstacles"] = {{0, 1}};
         }),
         "overlaps a cone"},
        {edit([](auto& j) { j["levelType"] = "MovesBased"; }),
         "a car-only level has no move budget"},
        {edit([](auto& j) {
             j["kind"] = "queue";
             // The braces nest three deep because the library turns pairs that start with a string
             // into an object: this is a list of one vehicle, whose 3 seats exceed the lot's two
             // cars.
             j["vehicles"] = {{{"color", "Red"}, {"seats", 3}}};
         }),
         "the vehicles offer more seats for Red"},
        {edit([](auto& j) { j["kind"] = "queue"; }), "a queue level needs at least one vehicle"},
        {edit([](auto& j) {
             j["exit"] = {9, 9};
         }),
         "road 0 does not end at the exit"},
        // Beside the road's end, not under it: cars would stop short of it for ever.
        {edit([](auto& j) {
             const nlohmann::json end = j["roads"][0]["waypoints"].back();
             j["exit"] = {end[0].template get<float>() + 1.2f, end[1].template get<float>()};
         }),
         "road 0 does not end at the exit (its end is 1.2 cells from it)"},
        {"{\"kind\": \"cars\", \"lot\": [4, ", "not valid JSON"},
    };
    for (auto& c : cases) {
        GetResources().RegisterText("levels/level_6.json", c.text);
        // Without this, lines from earlier cases would add up and the count of one below would
        // fail.
        log_.Clear();
        EXPECT_EQ(game::BuildLevelFromAsset(6), nullptr) << c.fault;
        ASSERT_EQ(log_.entries().size(), 1u) << c.fault;
        const std::string& line = log_.entries()[0].text;
        EXPECT_EQ(line.rfind("Level file 'levels/level_6.json' is refused: ", 0), 0u) << line;
        EXPECT_NE(line.find(c.fault), std::string::npos) << line;
    }
    // The unedited text has to build, or the refusals above could come from the base level instead
    // of the edits.
    GetResources().RegisterText("levels/level_6.json", good);
    EXPECT_NE(game::BuildLevelFromAsset(6), nullptr);
}

// A car-only level may run against the clock: its file's countdown is what the level flow is
// given when the level starts, and the file reads back with it.
TEST_F(CarsLevelFileTest, ACarOnlyLevelRunsAgainstItsFilesCountdown) {
    CarsLevel l = Lot(4, 4, {C(0, 0, Heading::North), C(2, 0, Heading::East)});
    l.levelType = game::flow::LevelType::TimeBased;
    l.timeMinutes = 0.75f;
    auto r = ParseCarsLevel(SerializeCarsLevel(l));
    ASSERT_TRUE(r.level) << r.error;
    EXPECT_EQ(r.level->levelType, game::flow::LevelType::TimeBased);
    auto& flow = game::board::GetLevelFlow();
    // Both start values differ from the expected ones, so the test fails if the level never calls
    // the hook, which must be set before the level opens.
    game::flow::LevelType type = game::flow::LevelType::Standard;
    float minutes = 0;
    flow.timeInit = [&](game::flow::LevelType t, float m) { type = t, minutes = m; };
    Open(*r.level);
    EXPECT_EQ(type, game::flow::LevelType::TimeBased);
    EXPECT_FLOAT_EQ(minutes, 0.75f);
}

}  // namespace
}  // namespace jam::test
