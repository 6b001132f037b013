// The vehicle boarding board as a level kind: files with "kind": "grid".
#include <cstdio>

#include "game/grid/GridBot.h"
#include "game/grid/GridLevelBuilder.h"
#include "game/grid/GridPlayer.h"
#include "game/grid/GridRules.h"
#include "game/grid/GridSim.h"
#include "game/grid/SALevelHolder.h"
#include "game/levels/LevelKind.h"
#include "platform/core/Object.h"

namespace jam::game {

// Gathers the kind's callbacks and settings in a local LevelKind and hands it over last, since the
// move leaves k unusable for further settings.
void RegisterGridLevelKind() {
    using namespace grid;
    LevelKind k;
    k.name = "grid";
    SetFileOperations(k, ParseGridLevel,
                      [](const GridLevel& level, const std::string& name, jam::Object* parent) {
                          return GridLevelBuilder::Build(level, name, parent);
                      });
    // A file that does not parse returns early with the parser's error as its detail, so no search
    // runs on it.
    k.prove = [](std::string_view text) {
        LevelProof p;
        GridLevelResult r = ParseGridLevel(text);
        if (!r.level) {
            p.detail = r.error;
            return p;
        }
        GridProof proof = ProveGrid(GridSim::FromLevel(*r.level));
        FillFromSearch(p, proof);
        // This call comes before the test of p.winnable because it takes over the search result.
        // Only a winnable level gets its detail overwritten with the seat and passenger counts.
        if (p.winnable) {
            char words[96];
            std::snprintf(words, sizeof words, "seats %3d  passengers %3zu", r.level->SeatNodes(),
                          r.level->passengers.size());
            p.detail = words;
        }
        return p;
    };
    // False both while no level holder exists and once the holder has invoked its completion, so a
    // finished level still on screen is not in play.
    k.inPlay = [] {
        return SALevelHolder::Instance && !SALevelHolder::Instance->LevelDidCompleteInvoked;
    };
    k.addBot = [](jam::Object& host) -> LevelBot* { return host.AddComponent<GridBot>(); };
    k.player = GridPlayer;
    // A seat's drag needs a look at where the line will walk.
    k.casualPlayer.thinkSeconds = 3.0;
    k.casualPlayer.slip = 0.05;
    k.pace = {8.0, 5.0, 2.0};
    k.help = {2, "FIND A SEAT",
              "Passengers board one by one and sit on a seat of their colour, never from behind "
              "it. Drag seats to open the way."};
    RegisterLevelKind(std::move(k));
}

}  // namespace jam::game
