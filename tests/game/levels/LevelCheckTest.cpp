// What levelcheck holds every level file to, whatever its kind: the par it states must be the
// one the solver proves, and the modelled casual players' win rate, over 200 games, must lie
// in the band the file states.
#include <nlohmann/json.hpp>

#include "game/cars/CarsFixture.h"
#include "game/grid/GridFixture.h"
#include "game/levels/LevelCheck.h"
#include "game/levels/LevelKind.h"
#include "platform/core/Resources.h"

namespace jam::test {
namespace {

using game::LevelCheckOptions;
using game::LevelCheckResult;

// A goods level the solver wins in 3 moves.
const char* kGoods =
    R"({"kind":"goods","shelves":[{"containers":[[1],[1],[2]]},{"containers":[[2],[2],[1]]},)"
    R"({"containers":[[],[],[]]}],"vehicles":[{"id":1},{"id":2}]})";

// The file with these designer's fields set (a null removes one).
std::string With(const std::string& text, const nlohmann::json& fields) {
    auto j = nlohmann::json::parse(text);
    for (auto& [key, value] : fields.items()) {
        if (value.is_null())
            j.erase(key);
        else
            j[key] = value;
    }
    return j.dump();
}

LevelCheckResult Check(const std::string& text, const LevelCheckOptions& options) {
    GetResources().RegisterText(game::LevelFileName(23), text);
    return game::CheckLevelFile(Engine::Current(), 23, options);
}

std::string Lines(const LevelCheckResult& r) {
    std::string out;
    for (auto& l : r.lines) out += l + "\n";
    return out;
}

// Every kind's file states its par; levelcheck fails one that states none or another one.
void ExpectParIsHeldToTheProof(const std::string& sound, int par) {
    LevelCheckOptions options;
    options.play = false;
    struct Case {
        nlohmann::json fields;
        bool ok;
        std::string says;
    } cases[] = {
        {{{"par", par}}, true, "PROVED"},
        {{{"par", nullptr}},
         false,
         "PAR  the file states no par; the solver proves " + std::to_string(par)},
        {{{"par", par + 1}},
         false,
         "PAR  the file states " + std::to_string(par + 1) + ", the solver proves " +
             std::to_string(par)},
        // The goods kind refuses such a file itself; the others leave it to the designer check.
        {{{"par", "six"}}, false, "\"par\" must be a whole number"},
    };
    for (auto& c : cases) {
        LevelCheckResult r = Check(With(sound, c.fields), options);
        EXPECT_EQ(r.ok, c.ok) << Lines(r);
        EXPECT_NE(Lines(r).find(c.says), std::string::npos) << Lines(r);
    }
}

class GoodsLevelCheck : public EngineTest {};
class GridLevelCheck : public GridTest {};
class CarsLevelCheck : public CarsTest {};

TEST_F(GoodsLevelCheck, TheStatedParIsTheProvenOne) {
    ExpectParIsHeldToTheProof(kGoods, 3);
}

TEST_F(GridLevelCheck, TheStatedParIsTheProvenOne) {
    using C = ObjectColor;
    GridLevel l =
        Level({5, 5, 5, 5}, {{C::Blue, 2, {1, 0}}, {C::Red, 2, {0, 2}}, {C::Red, 2, {2, 2}}},
              {C::Blue, C::Blue, C::Red, C::Red, C::Red, C::Red});
    ExpectParIsHeldToTheProof(game::grid::SerializeGridLevel(l), 1);
}

TEST_F(CarsLevelCheck, TheStatedParIsTheProvenOneOnCarAndQueueLevels) {
    CarsLevel cars = Lot(4, 4, {C(0, 0, Heading::North), C(2, 0, Heading::East)});
    ExpectParIsHeldToTheProof(game::cars::SerializeCarsLevel(cars), 2);
    CarsLevel queue = cars;
    queue.kind = CarsLevel::Kind::Queue;
    queue.vehicles = {{game::board::ObjectColor::Red, 2}};
    ExpectParIsHeldToTheProof(game::cars::SerializeCarsLevel(queue), 2);
}

// At 200 games the casual players' win rate must lie in the file's band; the line says what
// they won and what the band is.
TEST_F(GoodsLevelCheck, AWinRateOutsideTheBandFailsTheLevel) {
    LevelCheckOptions options;
    options.play = false;
    options.players = game::kBandGames;
    options.jobs = 2;
    struct Case {
        nlohmann::json fields;
        bool ok;
        const char* says;
    } cases[] = {
        {{{"par", 3}, {"band", {95, 100}}}, true, "casual players  won 100% (98-100) of 200"},
        {{{"par", 3}, {"band", {40, 60}}},
         false,
         "BAND  casual players won 100% (98-100), the file's band is 40-60%"},
        {{{"par", 3}}, false, "BAND  the file states no band of win rates"},
        {{{"par", 3}, {"band", {90, 50}}}, false, "DESIGN  \"band\" must be [low, high]"},
        // A move budget below what casual players need: the band's middle asks for more.
        {{{"par", 3}, {"band", {70, 90}}, {"levelType", "MovesBased"}, {"maxMoves", 3}},
         false,
         "for its middle: "},
    };
    for (auto& c : cases) {
        LevelCheckResult r = Check(With(kGoods, c.fields), options);
        EXPECT_EQ(r.ok, c.ok) << Lines(r);
        EXPECT_NE(Lines(r).find(c.says), std::string::npos) << Lines(r);
    }
    // Fewer games than that measure, but hold nothing to the band.
    options.players = 20;
    LevelCheckResult few = Check(With(kGoods, {{"par", 3}, {"band", {40, 60}}}), options);
    EXPECT_TRUE(few.ok) << Lines(few);
    EXPECT_EQ(few.players.games, 20);
}

}  // namespace
}  // namespace jam::test
