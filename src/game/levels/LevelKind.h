#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/flow/LevelType.h"
#include "game/solver/PlayerModel.h"
#include "game/solver/Search.h"

namespace jam {
class Object;
}

namespace jam::game {

class LevelBot;

// Level files "levels/level_<n>.json" for the templates "Level0" to "Level24".
inline constexpr int kLevelTemplateCount = 25;
std::string LevelFileName(int n);
// The numbers n of every "level_<n>.json" under assetsDir/levels, in order, whatever their kind.
std::vector<int> LevelFileNumbers(const std::string& assetsDir);

// The limits a level file sets, so a checker can tell whether a bot kept within them.
struct LevelLimits {
    game::flow::LevelType levelType = game::flow::LevelType::Standard;
    float timeMinutes = 3;
    int maxMoves = 30;
};

// What a kind's solver says of a sound file before the game plays it.
struct LevelProof {
    bool winnable = false;
    int planMoves = 0;  // moves of the shortest winning line known
    // A few words on the board ("goods 27  vehicles 3") or, without a win, why.
    std::string detail;
    // Filled by kinds that prove on the search core (game/solver/Search.h, docs/levels.md):
    // Proven means planMoves is the exact par; Bounded that no win is shorter than lowerBound.
    // A kind with a search of its own leaves Unknown: planMoves is then only an upper bound.
    search::Verdict verdict = search::Verdict::Unknown;
    int lowerBound = 0;
    int intendedPar = 0;  // the par the file states; 0 when none
    int64_t states = 0;
    size_t peakBytes = 0;  // the search's own tables at their largest
    double seconds = 0;    // processor time of the search (wall time when a kind gives none)
};

// One modelled player of a level file (game/solver/PlayerModel.h): plays one game to its end,
// with no limit, under the settings and at the board's pace, from the seed. It keeps its rules'
// work space, so each thread makes its own.
using LevelPlayer = std::function<search::PlayerGame(const search::PlayerSettings&,
                                                     const search::PlayerPace&, uint64_t seed)>;

// The lesson of a kind's first level: its help screen, shown once per installation under its
// index (the holder's helpScreenIndex; saved as "HelpShown" + index). The gameplay scene builds
// one screen for each registered index, with its title, its text and, for the car lessons, a
// picture of what a swipe does.
struct LevelHelp {
    enum class Picture { None, CarToVehicle, CarOut };
    int index = -1;  // none
    std::string title, text;
    Picture picture = Picture::None;
};

// One kind of level file, named by the file's "kind" field ("goods", "grid", ...): how a file of
// that kind is checked, built into its level template, proved winnable and played by a bot. A
// kind registers itself once (see BuiltInLevelKinds.cpp); level loading, the level checker,
// --autoplay and the fuzz targets find it by name.
struct LevelKind {
    std::string name;
    // Reads and checks a file: empty when it is sound, else the fault in words.
    std::function<std::string(std::string_view text)> check;
    // Builds a sound file into the object tree of the template `name` under parent.
    std::function<jam::Object*(std::string_view text, const std::string& name, jam::Object* parent)>
        build;
    std::function<LevelLimits(std::string_view text)> limits;
    // Plays the file on plain data, without the engine.
    std::function<LevelProof(std::string_view text)> prove;
    // True while a level of this kind is in play and not yet won.
    std::function<bool()> inPlay;
    // Adds this kind's bot to host.
    std::function<LevelBot*(jam::Object& host)> addBot;
    // Optional: pictures and sounds the kind's levels use, registered with the templates.
    std::function<void()> registerAssets;
    // Optional: a few words on how the played level ended ("coins 120").
    std::function<std::string()> playSummary;
    // Optional: what is wrong on the board in this frame of play, in words ("Car_3 and Car_5
    // overlap"); empty when nothing is. Asked after every frame the bot plays.
    std::function<std::string()> frameFault;
    // Optional: a modelled player of a sound file (empty for a refused one), how a casual
    // player of the kind plays, and the board's pace before its bot has measured it.
    std::function<LevelPlayer(std::string_view text)> player;
    search::PlayerSettings casualPlayer;
    search::PlayerPace pace;
    // Optional: the kind's help screen.
    LevelHelp help;
};

// Fills a kind's check, build and limits from its file parser (returning a result with an
// optional `level` and an `error`) and its builder (level, template name, parent).
template <class Parse, class Build>
void SetFileOperations(LevelKind& k, Parse parse, Build build) {
    k.check = [parse](std::string_view text) {
        auto r = parse(text);
        return r.level ? std::string() : r.error;
    };
    k.build = [parse, build](std::string_view text, const std::string& name,
                             jam::Object* parent) -> jam::Object* {
        auto r = parse(text);
        return r.level ? build(*r.level, name, parent) : nullptr;
    };
    k.limits = [parse](std::string_view text) {
        LevelLimits l;
        if (auto r = parse(text); r.level) {
            l.levelType = r.level->levelType;
            l.timeMinutes = r.level->timeMinutes;
            if constexpr (requires { r.level->maxMoves; })
                l.maxMoves = r.level->maxMoves;
            else
                l.maxMoves = 0;  // a kind without a move budget
        }
        return l;
    };
}

// Why a search found no line to win ("no line of moves wins (12 boards)").
std::string NoWinWords(search::Verdict verdict, int64_t states);

// Fills a proof from a kind's search result (its verdict, lowerBound, line, states, peakBytes
// and seconds, and won()): winnable with the line's length, or why not in detail. The kind then
// describes a winnable board in detail itself.
template <class SearchProof>
void FillFromSearch(LevelProof& p, const SearchProof& proof) {
    p.verdict = proof.verdict;
    p.lowerBound = proof.lowerBound;
    p.states = proof.states;
    p.peakBytes = proof.peakBytes;
    p.seconds = proof.seconds;
    p.winnable = proof.won();
    if (p.winnable)
        p.planMoves = static_cast<int>(proof.line.size());
    else
        p.detail = NoWinWords(proof.verdict, proof.states);
}

// Adds a kind, replacing one of the same name.
void RegisterLevelKind(LevelKind kind);
const LevelKind* FindLevelKind(std::string_view name);
const std::vector<LevelKind>& LevelKinds();
// Every kind the game ships; safe to call more than once.
void RegisterBuiltInLevelKinds();

// The registered kind a level file names in its "kind" field; none, with the fault, otherwise.
const LevelKind* KindOfLevel(std::string_view text, std::string& error);

// What a designer states in a level file of any kind: the par the solver must prove
// ("par": 12) and the band of win rates the modelled player must land in ("band": [70, 90],
// whole percentages). A field that is there but malformed is named in error.
struct LevelDesign {
    int par = 0;  // 0: none stated
    bool hasBand = false;
    int bandLow = 0, bandHigh = 100;
    std::string error;
};
LevelDesign ReadLevelDesign(std::string_view text);

// Proves a level file's text by its kind (registering the built-in kinds first). A refused file
// is not winnable and says why in detail.
LevelProof ProveLevel(std::string_view text);

}  // namespace jam::game
