// The vehicle boarding board as a level kind: files with "kind": "grid".
#include <cstdio>

#include "game/grid/GridBot.h"
#include "game/grid/GridLevelBuilder.h"
#include "game/grid/GridRules.h"
#include "game/grid/GridSim.h"
#include "game/grid/SALevelHolder.h"
#include "game/levels/LevelKind.h"
#include "platform/core/Object.h"

namespace jam::game {

void RegisterGridLevelKind() {
    using namespace grid;
    LevelKind k;
    k.name = "grid";
    SetFileOperations(k, ParseGridLevel,
                      [](const GridLevel& level, const std::string& name, jam::Object* parent) {
                          return GridLevelBuilder::Build(level, name, parent);
                      });
    k.prove = [](std::string_view text) {
        LevelProof p;
        GridLevelResult r = ParseGridLevel(text);
        if (!r.level) {
            p.detail = r.error;
            return p;
        }
        GridProof proof = ProveGrid(GridSim::FromLevel(*r.level));
        p.verdict = proof.verdict;
        p.lowerBound = proof.lowerBound;
        p.states = proof.states;
        p.peakBytes = proof.peakBytes;
        p.seconds = proof.seconds;
        char words[96];
        if (!proof.won()) {
            std::snprintf(words, sizeof words, "%s (%lld boards)",
                          proof.verdict == search::Verdict::NoWin
                              ? "no line of moves wins"
                              : "the solver found no winning line within its limits",
                          static_cast<long long>(proof.states));
        } else {
            p.winnable = true;
            p.planMoves = static_cast<int>(proof.line.size());
            std::snprintf(words, sizeof words, "seats %3d  passengers %3zu", r.level->SeatNodes(),
                          r.level->passengers.size());
        }
        p.detail = words;
        return p;
    };
    k.inPlay = [] {
        return SALevelHolder::Instance && !SALevelHolder::Instance->LevelDidCompleteInvoked;
    };
    k.addBot = [](jam::Object& host) -> LevelBot* { return host.AddComponent<GridBot>(); };
    RegisterLevelKind(std::move(k));
}

}  // namespace jam::game
