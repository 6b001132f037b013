/*
 * Turns the JSON text of a level into a checked GridLevel and writes one back as text.
 * ParseGridLevel opens the document and passes one LevelFields reader through the section readers;
 * the first fault recorded there stops the sections after it. Nested objects get a reader of their
 * own, whose fault is passed up with the section's name in front. Rules that span several fields
 * wait for CheckGridLevel, which runs once the whole level has been read. The level is moved into
 * the result after both stages pass, so a refused file yields an error and no half-filled level.
 */
#include "game/grid/GridLevel.h"

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "game/board/LevelFileReader.h"

using jam::game::board::ObjectColor;
using jam::game::flow::LevelType;

namespace jam::game::grid {

using nlohmann::json;

namespace {

using board::LevelFields;

// [i, j] as whole numbers.
bool ReadIndex(const json& v, NodeIndex& out) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number_integer() || !v[1].is_number_integer())
        return false;
    const int64_t i = v[0].get<int64_t>(), j = v[1].get<int64_t>();
    // Both numbers are bounded while still 64-bit, so the casts below cannot cut a huge value down
    // to a plausible index. Negatives pass, because an entrance may lie at row or node -1.
    if (std::llabs(i) > 1000 || std::llabs(j) > 1000) return false;
    out = {static_cast<int>(i), static_cast<int>(j)};
    return true;
}

// Unlike ReadIndex this takes fractions, so the line may bend between nodes, for example at [-1.5,
// 2]. On failure out keeps its old value.
bool ReadPoint(const json& v, jam::Vec2& out) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return false;
    const double x = v[0].get<double>(), y = v[1].get<double>();
    const double lim = GridLevelLimits::kMaxPathCoordinate;
    // The limit is tested on the doubles, before they are narrowed to float; exactly 100 or -100
    // still passes.
    if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > lim || std::fabs(y) > lim)
        return false;
    out = {static_cast<float>(x), static_cast<float>(y)};
    return true;
}

// Rows may differ in length: [3, 5, 3] gives three rows with 3, 5 and 3 nodes. A fault part way
// leaves the rows read so far in level, which ParseGridLevel then drops.
void ReadGrid(LevelFields& f, GridLevel& level) {
    const json* g = f.Find("grid");
    if (!g || !g->is_object()) {
        f.Fail("\"grid\" must be an object with \"rows\"");
        return;
    }
    LevelFields grid(*g);
    const json* rows = grid.Find("rows");
    if (!rows || !rows->is_array() || rows->empty() ||
        rows->size() > static_cast<size_t>(GridLevelLimits::kMaxRows)) {
        f.Fail("\"grid\": \"rows\" must list 1 to " + std::to_string(GridLevelLimits::kMaxRows) +
               " row lengths");
        return;
    }
    for (const json& n : *rows) {
        if (!n.is_number_integer() || n.get<int64_t>() < 1 ||
            n.get<int64_t>() > GridLevelLimits::kMaxNodesPerRow) {
            f.Fail("\"grid\": each row holds 1 to " +
                   std::to_string(GridLevelLimits::kMaxNodesPerRow) + " nodes");
            return;
        }
        level.rows.push_back(static_cast<int>(n.get<int64_t>()));
    }
    grid.Number("spacing", level.spacing, 4, 400);
    if (!grid.ok()) f.Fail("\"grid\": " + grid.fault());
}

// An empty list passes here and is refused later by CheckGridLevel. Seats keep the file's order,
// and the number in a message counts from 0.
void ReadSeats(LevelFields& f, GridLevel& level) {
    const json* seats = f.Find("seats");
    if (!seats || !seats->is_array() ||
        seats->size() > static_cast<size_t>(GridLevelLimits::kMaxSeats)) {
        f.Fail("\"seats\" must list at most " + std::to_string(GridLevelLimits::kMaxSeats) +
               " seats");
        return;
    }
    for (size_t k = 0; k < seats->size(); ++k) {
        const json& s = (*seats)[k];
        const std::string where = "seat " + std::to_string(k);
        if (!s.is_object()) {
            f.Fail(where + " must be an object");
            return;
        }
        LevelFields seat(s);
        GridLevel::Seat out;
        // A colour must be given: without this test a seat lacking one could pass as Blue, the
        // default in GridLevel::Seat.
        if (!seat.Find("color")) seat.Fail("\"color\" is missing");
        seat.Name("color", out.color, board::kObjectColorNames);
        seat.Whole("width", out.width, 1, GridLevelLimits::kMaxSeatWidth);
        const json* at = seat.Find("at");
        // The place is looked at when colour and width raised no fault, so the message names the
        // earlier problem.
        if (seat.ok() && (!at || !ReadIndex(*at, out.at)))
            seat.Fail("\"at\" must be [row, node] of its first node");
        if (!seat.ok()) {
            f.Fail(where + ": " + seat.fault());
            return;
        }
        level.seats.push_back(out);
    }
}

// Index 0 of the passengers is the head of the line. "path" may be absent: the path is then the
// entrance alone, with length 0, which is enough for a line of one.
void ReadLine(LevelFields& f, GridLevel& level) {
    const json* l = f.Find("line");
    if (!l || !l->is_object()) {
        f.Fail("\"line\" must be an object with \"colors\" and \"path\"");
        return;
    }
    LevelFields line(*l);
    const json* colors = line.Find("colors");
    if (!colors || !colors->is_array() ||
        colors->size() > static_cast<size_t>(GridLevelLimits::kMaxPassengers)) {
        f.Fail("\"line\": \"colors\" must list at most " +
               std::to_string(GridLevelLimits::kMaxPassengers) + " passengers, head first");
        return;
    }
    for (const json& c : *colors) {
        // Stays empty for a value that is not a string, so a number and an unknown name end in the
        // same fault below.
        std::optional<ObjectColor> color;
        if (c.is_string()) color = board::ObjectColorFromName(c.get_ref<const std::string&>());
        if (!color) {
            // The offending value is cut to 40 characters, so a large nested value cannot flood
            // the message.
            f.Fail("\"line\": unknown colour " + c.dump().substr(0, 40));
            return;
        }
        level.passengers.push_back(*color);
    }
    line.Number("spacing", level.lineSpacing, 1, 1000);
    const json* path = line.Find("path");
    if (line.ok() && path) {
        if (!path->is_array() ||
            path->size() > static_cast<size_t>(GridLevelLimits::kMaxPathPoints)) {
            line.Fail("\"path\" must list at most " +
                      std::to_string(GridLevelLimits::kMaxPathPoints) + " points");
        } else {
            for (const json& p : *path) {
                jam::Vec2 point;
                if (!ReadPoint(p, point)) {
                    line.Fail("\"path\" points are [row, node] within 100 of the grid");
                    break;
                }
                level.path.push_back(point);
            }
        }
    }
    if (!line.ok()) f.Fail("\"line\": " + line.fault());
}

}  // namespace

// Counts places rather than seat objects: widths 1, 2 and 1 give 4, room for four passengers.
int GridLevel::SeatNodes() const {
    int n = 0;
    for (auto& s : seats) n += s.width;
    return n;
}

// The row is checked before rows[i] is read, so any i may be asked for. With rows {3, 5}, node (1,
// 4) exists and (0, 4) does not.
bool GridLevel::HasNode(int i, int j) const {
    return i >= 0 && i < static_cast<int>(rows.size()) && j >= 0 && j < rows[i];
}

// The entrance is kept apart from path and added here as the last point, so the result holds at
// least one point.
std::vector<jam::Vec2> GridLevel::FullPath() const {
    std::vector<jam::Vec2> p = path;
    p.push_back({static_cast<float>(entrance.i), static_cast<float>(entrance.j)});
    return p;
}

// Sums the legs in node units and scales them by spacing: (0, -3) to (0, -1) at spacing 40 is 80
// units. A single point has no leg and gives 0.
float GridLevel::PathLength() const {
    // The line walks a smooth curve through the points; its straight legs are a lower bound
    // that the curve exceeds by little.
    auto p = FullPath();
    float l = 0;
    for (size_t k = 1; k < p.size(); ++k) l += (p[k] - p[k - 1]).Length() * spacing;
    return l;
}

// Stops at the first broken rule and returns its message. It also serves levels that never went
// through the parser, so it tests seat widths again.
std::string CheckGridLevel(const GridLevel& level) {
    if (level.rows.empty()) return "the grid has no rows";
    if (level.seats.empty()) return "the level has no seat";
    std::set<std::pair<int, int>> taken;
    std::map<int, int> seatNodes, passengers;
    for (size_t k = 0; k < level.seats.size(); ++k) {
        const auto& s = level.seats[k];
        const std::string where = "seat " + std::to_string(k);
        if (s.width < 1 || s.width > GridLevelLimits::kMaxSeatWidth)
            return where + ": width must be 1 to 4";
        // A seat spreads across rows, not along one: width 3 at [2, 1] covers (2, 1), (3, 1) and
        // (4, 1). Where rows differ in length, a later one of these may be missing.
        for (int w = 0; w < s.width; ++w) {
            const int i = s.at.i + w, j = s.at.j;
            if (!level.HasNode(i, j))
                return where + " covers (" + std::to_string(i) + ", " + std::to_string(j) +
                       "), which is outside the grid";
            if (!taken.insert({i, j}).second)
                return where + " overlaps another seat at (" + std::to_string(i) + ", " +
                       std::to_string(j) + ")";
        }
        seatNodes[static_cast<int>(s.color)] += s.width;
    }
    for (ObjectColor c : level.passengers) ++passengers[static_cast<int>(c)];
    // Each colour needs one passenger per seat node: red seats of width 2 and 1 want 3 red
    // passengers. Looking up a colour without passengers adds a zero entry, but that mismatch
    // returns at once, so the next loop never meets it.
    for (auto& [c, n] : seatNodes)
        if (passengers[c] != n)
            return std::string(board::ObjectColorName(static_cast<ObjectColor>(c))) + ": " +
                   std::to_string(n) + " seats but " + std::to_string(passengers[c]) +
                   " passengers";
    for (auto& [c, n] : passengers)
        if (!seatNodes.count(c))
            return std::string(board::ObjectColorName(static_cast<ObjectColor>(c))) + ": " +
                   std::to_string(n) + " passengers but no seat";
    const NodeIndex e = level.entrance;
    if (level.HasNode(e.i, e.j)) return "the entrance must lie off the grid, by its edge";
    // A diagonal neighbour does not count. With rows {3, 3}, [-1, 1] touches node (0, 1) and
    // passes, while [-1, -1] touches none and fails.
    if (!level.HasNode(e.i - 1, e.j) && !level.HasNode(e.i + 1, e.j) &&
        !level.HasNode(e.i, e.j - 1) && !level.HasNode(e.i, e.j + 1))
        return "the entrance must lie next to a node of the grid";
    // Only the gaps between passengers take up path: 5 passengers 30 apart need 120 units. The
    // size is unsigned, so an empty line is handled first; 0 - 1 would wrap to a huge number.
    const size_t behindHead = level.passengers.empty() ? 0 : level.passengers.size() - 1;
    const float need = level.lineSpacing * static_cast<float>(behindHead);
    // The need is rounded up and the length down, so a near miss such as 120 against 119.8 reads
    // as 120 and 119, not as two equal numbers.
    if (level.PathLength() < need)
        return "the line of " + std::to_string(level.passengers.size()) + " needs " +
               std::to_string(static_cast<int>(std::ceil(need))) +
               " units of path but its path is " +
               std::to_string(static_cast<int>(level.PathLength())) + " long";
    return {};
}

GridLevelResult ParseGridLevel(std::string_view text) {
    GridLevelResult out;
    json j;
    if (!board::OpenLevelFile(text, GridLevelLimits::kMaxFileBytes, j, out.error)) return out;
    GridLevel level;
    LevelFields f(j);
    // The kind is tested before the other fields, so a file of another kind is refused for that
    // and not for a field it lacks. The index read into kind is not used further.
    if (int kind = 0; !f.Name("kind", kind, {"grid"}, true)) {
        out.error = f.fault();
        return out;
    }
    f.Name("levelType", level.levelType, board::kLevelTypeNames);
    f.Number("timeMinutes", level.timeMinutes, 0.05f, 600);
    f.Whole("maxMoves", level.maxMoves, 1, 100000);
    f.Whole("helpIndex", level.helpIndex, -1, 1000);
    if (const json* c = f.Find("camera"); c && f.ok()) {
        GridLevel::Camera cam;
        bool good = c->is_object() && c->contains("position") && c->contains("size");
        if (good) {
            const json& p = (*c)["position"];
            good = p.is_array() && p.size() == 3;
            // The loop ends at the first bad coordinate. Type and range are settled on the doubles
            // before anything is converted to float, and level.camera is set only when position
            // and size are both good.
            for (size_t k = 0; good && k < 3; ++k)
                good = p[k].is_number() && std::isfinite(p[k].get<double>()) &&
                       std::fabs(p[k].get<double>()) <= 100000;
            const json& size = (*c)["size"];
            good =
                good && size.is_number() && size.get<double>() >= 1 && size.get<double>() <= 100000;
            if (good) {
                cam.position = {p[0].get<float>(), p[1].get<float>(), p[2].get<float>()};
                cam.size = size.get<float>();
                level.camera = cam;
            }
        }
        if (!good)
            f.Fail("\"camera\" needs a \"position\" [x, y, z] and a \"size\" from 1 to 100000");
    }
    if (f.ok()) ReadGrid(f, level);
    if (f.ok()) ReadSeats(f, level);
    if (f.ok()) ReadLine(f, level);
    if (f.ok()) {
        const json* e = f.Find("entrance");
        if (!e || !ReadIndex(*e, level.entrance))
            f.Fail("\"entrance\" must be [row, node] of the floor square by the door");
    }
    f.Name("pathFinding", level.pathFinding, {"AnyPath", "ShortestPath"});
    f.Name("movement", level.movement, {"Navmesh", "Waypoint"});
    if (!f.ok()) {
        out.error = f.fault();
        return out;
    }
    // Totals per colour, overlaps and the length of the line depend on several sections together,
    // so they are judged on the complete level.
    if (std::string why = CheckGridLevel(level); !why.empty()) {
        out.error = why;
        return out;
    }
    out.level = std::move(level);
    return out;
}

std::string SerializeGridLevel(const GridLevel& level) {
    json j;
    j["kind"] = "grid";
    j["levelType"] = board::kLevelTypeNames[static_cast<int>(level.levelType)];
    // The time or the move count is written just for the level type that uses it; for other types
    // the value in level is not kept in the file.
    if (level.levelType == LevelType::TimeBased) j["timeMinutes"] = level.timeMinutes;
    if (level.levelType == LevelType::MovesBased) j["maxMoves"] = level.maxMoves;
    if (level.helpIndex >= 0) j["helpIndex"] = level.helpIndex;
    if (level.camera)
        j["camera"] = {
            {"position",
             {level.camera->position.x, level.camera->position.y, level.camera->position.z}},
            {"size", level.camera->size}};
    j["grid"] = {{"rows", level.rows}, {"spacing", level.spacing}};
    json seats = json::array();
    for (auto& s : level.seats) {
        // In these braces a pair that starts with a string becomes a key and its value, while {i,
        // j} starts with a number and stays an array.
        json seat = {{"color", board::ObjectColorName(s.color)}, {"at", {s.at.i, s.at.j}}};
        if (s.width != 1) seat["width"] = s.width;
        seats.push_back(seat);
    }
    j["seats"] = seats;
    // Created as arrays from the start, so an empty line or path is written as [] and not as null,
    // which ReadLine would refuse.
    json colors = json::array(), path = json::array();
    for (ObjectColor c : level.passengers) colors.push_back(board::ObjectColorName(c));
    // Writes path, not FullPath: the entrance has its own key, and FullPath would add it a second
    // time after reading.
    for (jam::Vec2 p : level.path) path.push_back({p.x, p.y});
    j["line"] = {{"colors", colors}, {"spacing", level.lineSpacing}, {"path", path}};
    j["entrance"] = {level.entrance.i, level.entrance.j};
    j["pathFinding"] =
        level.pathFinding == PathFindingAlgorithm::AnyPath ? "AnyPath" : "ShortestPath";
    j["movement"] = level.movement == MovementMethod::Waypoint ? "Waypoint" : "Navmesh";
    return j.dump(1);
}

}  // namespace jam::game::grid
