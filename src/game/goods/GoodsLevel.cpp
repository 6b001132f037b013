/*
 * Turns the JSON text of a goods level into a GoodsLevel and back, and checks that its goods and
 * vehicles match. ParseGoodsLevel works in stages, from the kind through the single fields, camera
 * and extra groups to shelves and vehicles, and runs CheckGoodsLevel last because that needs both
 * lists complete. The first fault stops the work, and its text is handed back in the result's
 * error. SerializeGoodsLevel writes the same field names that the parser reads, so a change to one
 * calls for a change to the other.
 */
#include "game/goods/GoodsLevel.h"

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>

#include "game/board/LevelFileReader.h"

using jam::game::flow::LevelType;

namespace jam::game::goods {

using nlohmann::json;

int GoodsLevel::TotalGoods() const {
    int n = 0;
    for (auto& s : shelves)
        for (auto& c : s.containers) n += static_cast<int>(c.size());
    return n;
}

namespace {

using board::LevelFields;

// Fail returns false, so each fault is reported and passed up in one statement. Shelves read
// before a fault stay in level, which the caller then discards.
bool ReadShelves(LevelFields& r, const json& j, GoodsLevel& level) {
    auto it = j.find("shelves");
    if (it == j.end() || !it->is_array() || it->empty())
        return r.Fail("\"shelves\" must be a non-empty list");
    if (it->size() > GoodsLevelLimits::kMaxShelves)
        return r.Fail("more than " + std::to_string(GoodsLevelLimits::kMaxShelves) + " shelves");
    int total = 0;
    for (size_t si = 0; si < it->size(); ++si) {
        const json& s = (*it)[si];
        std::string where = "shelf " + std::to_string(si);
        if (!s.is_object()) return r.Fail(where + " must be an object");
        auto c = s.find("containers");
        // A shelf needs at least one container, but a container's stack may be empty.
        if (c == s.end() || !c->is_array() || c->empty() ||
            c->size() > GoodsLevelLimits::kMaxContainers)
            return r.Fail(where + ": \"containers\" must list 1 to " +
                          std::to_string(GoodsLevelLimits::kMaxContainers) + " stacks");
        GoodsLevel::Shelf shelf;
        for (size_t ci = 0; ci < c->size(); ++ci) {
            const json& stack = (*c)[ci];
            if (!stack.is_array() || stack.size() > GoodsLevelLimits::kMaxStack)
                return r.Fail(where + ", container " + std::to_string(ci) +
                              ": a stack is a list of at most " +
                              std::to_string(GoodsLevelLimits::kMaxStack) + " identifiers");
            std::vector<int> ids;
            for (const json& id : stack) {
                // The type test comes first because get throws on a value that is not a number.
                // The range is tested on 64 bits, before the cast to int, so a huge number cannot
                // wrap into a legal identifier.
                if (!id.is_number_integer() || id.get<int64_t>() < 0 ||
                    id.get<int64_t>() > GoodsLevelLimits::kMaxId)
                    return r.Fail(where + ", container " + std::to_string(ci) +
                                  ": identifiers are whole numbers 0 to " +
                                  std::to_string(GoodsLevelLimits::kMaxId));
                ids.push_back(static_cast<int>(id.get<int64_t>()));
            }
            // Must come before the move below, which leaves ids without its contents.
            total += static_cast<int>(ids.size());
            shelf.containers.push_back(std::move(ids));
        }
        // Optional: without it the shelf's position stays unset, and the serializer leaves it out
        // again.
        if (s.contains("position")) {
            float p[2];
            if (!r.Numbers(*s.find("position"), "position", p, 2, 1e5)) return false;
            shelf.position = jam::Vec2{p[0], p[1]};
        }
        level.shelves.push_back(std::move(shelf));
    }
    // The sum over all shelves has a limit of its own, besides those on each list.
    if (total > GoodsLevelLimits::kMaxGoods)
        return r.Fail("more than " + std::to_string(GoodsLevelLimits::kMaxGoods) + " goods");
    return true;
}

bool ReadVehicles(LevelFields& r, const json& j, GoodsLevel& level) {
    auto it = j.find("vehicles");
    // An empty list passes here and is refused later by CheckGoodsLevel.
    if (it == j.end() || !it->is_array()) return r.Fail("\"vehicles\" must be a list");
    if (it->size() > GoodsLevelLimits::kMaxVehicles)
        return r.Fail("more than " + std::to_string(GoodsLevelLimits::kMaxVehicles) + " vehicles");
    for (size_t vi = 0; vi < it->size(); ++vi) {
        const json& v = (*it)[vi];
        std::string where = "vehicle " + std::to_string(vi);
        if (!v.is_object() || !v.contains("id")) return r.Fail(where + " needs an \"id\"");
        GoodsLevel::Vehicle vehicle;
        // A reader with a fault text of its own, so that the message can be put behind the number
        // of the vehicle it belongs to.
        LevelFields sub(v);
        if (!sub.Whole("id", vehicle.id, 0, GoodsLevelLimits::kMaxId) ||
            !sub.Whole("seats", vehicle.seats, 1, GoodsLevelLimits::kMaxSeats))
            return r.Fail(where + ": " + sub.fault());
        level.vehicles.push_back(vehicle);
    }
    return true;
}

}  // namespace

// Returns the first fault as text, or an empty string when the level holds together. It takes any
// GoodsLevel, not only a parsed one.
std::string CheckGoodsLevel(const GoodsLevel& level) {
    if (level.shelves.empty()) return "the level has no shelves";
    if (level.vehicles.empty()) return "the level has no vehicle";
    // Ordered maps, so among several faults of one sort the lowest identifier is always the one
    // reported.
    std::map<int, int> goods, seats;
    for (auto& s : level.shelves)
        for (auto& c : s.containers)
            for (int id : c) ++goods[id];
    // Seats add up over vehicles of the same kind: 6 goods may be matched by one vehicle with 6
    // seats or by two with 3.
    for (auto& v : level.vehicles) seats[v.id] += v.seats;
    for (auto& [id, n] : goods)
        if (n % 3 != 0)
            return "goods " + std::to_string(id) + " occur " + std::to_string(n) +
                   " times; every identifier needs a multiple of three";
    for (auto& [id, n] : goods)
        if (seats[id] != n)
            return "goods " + std::to_string(id) + ": " + std::to_string(n) + " goods but " +
                   std::to_string(seats[id]) + " seats";
    // The other direction: the loop above only visits kinds that are on the shelves, so seats for
    // a kind with no goods would go unnoticed.
    for (auto& [id, n] : seats)
        if (!goods.count(id))
            return "vehicles offer " + std::to_string(n) + " seats for goods " +
                   std::to_string(id) + " but the shelves hold none";
    return {};
}

GoodsLevelResult ParseGoodsLevel(std::string_view text) {
    GoodsLevelResult out;
    json j;
    if (!board::OpenLevelFile(text, GoodsLevelLimits::kMaxFileBytes, j, out.error)) return out;
    std::string error;
    LevelFields r(j, error);
    GoodsLevel level;
    int kind = 0;
    // Read before the rest, so that a file of another kind is refused for its kind and not for
    // some field it lacks.
    if (!r.Name("kind", kind, {"goods"}, true)) {
        out.error = error;
        return out;
    }
    // The chain stops at the first field that fails, and the later stages test ok, so the error
    // names the earliest fault.
    bool ok = r.Name("levelType", level.levelType, board::kLevelTypeNames) &&
              r.Number("timeMinutes", level.timeMinutes, 0.05f, 600) &&
              r.Whole("maxMoves", level.maxMoves, 1, 100000) &&
              r.Whole("helpIndex", level.helpIndex, -1, 1000) &&
              r.Whole("par", level.par, 0, 100000) &&
              r.Whole("columns", level.columns, 1, GoodsLevelLimits::kMaxColumns) &&
              r.Whole("waitingSlots", level.waitingSlots, 0, GoodsLevelLimits::kMaxWaitingSlots);
    if (ok && j.contains("camera")) {
        const json& c = j["camera"];
        GoodsLevel::Camera cam;
        if (!c.is_object()) {
            ok = r.Fail("\"camera\" must be an object");
        } else {
            // Shares the error text with r, so a fault inside the camera is reported in the same
            // way.
            LevelFields cf(c, error);
            float p[3] = {0, 500, 0};
            ok = cf.Numbers("position", p, 3, 1e5) && cf.Number("size", cam.size, 1, 100000);
            cam.position = {p[0], p[1], p[2]};
            // Sizes outside 1 to 100000 have failed above, so a size of 0 or less here is the one
            // the camera started with, meaning that the file gave none.
            if (ok && cam.size <= 0) ok = r.Fail("\"camera\" needs a \"size\"");
            ok = ok && cf.Bool("scaleWithScreenWidth", cam.scaleWithScreenWidth);
            level.camera = cam;
        }
    }
    if (ok && j.contains("extraSlotGroups")) {
        const json& g = j["extraSlotGroups"];
        if (!g.is_array() || g.size() > GoodsLevelLimits::kMaxExtraGroups) {
            ok = r.Fail("\"extraSlotGroups\" must list at most " +
                        std::to_string(GoodsLevelLimits::kMaxExtraGroups) + " group sizes");
        } else {
            for (const json& n : g) {
                if (!n.is_number_integer() || n.get<int64_t>() < 1 || n.get<int64_t>() > 6) {
                    ok = r.Fail("each extra slot group holds 1 to 6 slots");
                    // Leaves only this loop; ok is false by now and keeps the shelves and vehicles
                    // from being read.
                    break;
                }
                level.extraSlotGroups.push_back(static_cast<int>(n.get<int64_t>()));
            }
        }
    }
    ok = ok && ReadShelves(r, j, level) && ReadVehicles(r, j, level);
    if (!ok) {
        out.error = error;
        return out;
    }
    if (std::string why = CheckGoodsLevel(level); !why.empty()) {
        out.error = why;
        return out;
    }
    // The only place where the result gets its level, so a failed parse never hands out a
    // half-read one.
    out.level = std::move(level);
    return out;
}

std::string SerializeGoodsLevel(const GoodsLevel& level) {
    json j;
    j["kind"] = "goods";
    // Indexed by the value of LevelType, so the order must follow that enum, and the spellings
    // must be names the parser accepts.
    const char* types[] = {"Standard", "TimeBased", "MovesBased"};
    j["levelType"] = types[static_cast<int>(level.levelType)];
    // Only the limit that belongs to the level type is written; a time set on a level that is not
    // TimeBased is lost on saving.
    if (level.levelType == LevelType::TimeBased) j["timeMinutes"] = level.timeMinutes;
    if (level.levelType == LevelType::MovesBased) j["maxMoves"] = level.maxMoves;
    // Values that mean "none" (a negative helpIndex, a par of 0) are left out of the file.
    if (level.helpIndex >= 0) j["helpIndex"] = level.helpIndex;
    if (level.par > 0) j["par"] = level.par;
    if (level.camera)
        j["camera"] = {
            {"position",
             {level.camera->position.x, level.camera->position.y, level.camera->position.z}},
            {"size", level.camera->size},
            {"scaleWithScreenWidth", level.camera->scaleWithScreenWidth}};
    j["columns"] = level.columns;
    j["waitingSlots"] = level.waitingSlots;
    if (!level.extraSlotGroups.empty()) j["extraSlotGroups"] = level.extraSlotGroups;
    // Made an array from the start, so that an empty list is written as [] and not as null, which
    // the parser would refuse.
    json shelves = json::array();
    for (auto& s : level.shelves) {
        json shelf = {{"containers", s.containers}};
        if (s.position) shelf["position"] = {s.position->x, s.position->y};
        shelves.push_back(shelf);
    }
    j["shelves"] = shelves;
    json vehicles = json::array();
    for (auto& v : level.vehicles) vehicles.push_back({{"id", v.id}, {"seats", v.seats}});
    j["vehicles"] = vehicles;
    return j.dump(1);
}

}  // namespace jam::game::goods
