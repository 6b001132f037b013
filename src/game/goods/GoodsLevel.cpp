#include "game/goods/GoodsLevel.h"

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>

#include "game/board/LevelFileWords.h"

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

struct Reader {
    std::string error;

    bool Fail(std::string why) {
        if (error.empty()) error = std::move(why);
        return false;
    }
    bool Int(const json& j, const char* key, int& out, int lo, int hi) {
        auto it = j.find(key);
        if (it == j.end()) return true;
        if (!it->is_number_integer() || it->get<int64_t>() < lo || it->get<int64_t>() > hi)
            return Fail(board::MustBeWhole(key, lo, hi));
        auto v = it->get<int64_t>();
        out = static_cast<int>(v);
        return true;
    }
    bool Float(const json& j, const char* key, float& out, float lo, float hi) {
        auto it = j.find(key);
        if (it == j.end()) return true;
        if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < lo ||
            it->get<double>() > hi)
            return Fail(board::MustBeNumber(key, lo, hi));
        double v = it->get<double>();
        out = static_cast<float>(v);
        return true;
    }
    bool Vec(const json& j, const char* key, float* out, size_t n) {
        auto it = j.find(key);
        if (it == j.end()) return true;
        if (!it->is_array() || it->size() != n) return Fail(board::MustBeNumbers(key, n));
        for (size_t i = 0; i < n; ++i) {
            const json& e = (*it)[i];
            if (!e.is_number() || !std::isfinite(e.get<double>()) ||
                std::fabs(e.get<double>()) > 1e5)
                return Fail(board::MustBeWithin(key, 1e5));
            out[i] = static_cast<float>(e.get<double>());
        }
        return true;
    }
};

bool ReadLevelType(Reader& r, const json& j, LevelType& out) {
    auto it = j.find("levelType");
    if (it == j.end()) return true;
    if (!it->is_string())
        return r.Fail("\"levelType\" must be \"Standard\", \"TimeBased\" or \"MovesBased\"");
    const std::string& s = it->get_ref<const std::string&>();
    if (s == "Standard")
        out = LevelType::Standard;
    else if (s == "TimeBased")
        out = LevelType::TimeBased;
    else if (s == "MovesBased")
        out = LevelType::MovesBased;
    else
        return r.Fail("\"levelType\" must be \"Standard\", \"TimeBased\" or \"MovesBased\"");
    return true;
}

bool ReadShelves(Reader& r, const json& j, GoodsLevel& level) {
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
                if (!id.is_number_integer() || id.get<int64_t>() < 0 ||
                    id.get<int64_t>() > GoodsLevelLimits::kMaxId)
                    return r.Fail(where + ", container " + std::to_string(ci) +
                                  ": identifiers are whole numbers 0 to " +
                                  std::to_string(GoodsLevelLimits::kMaxId));
                ids.push_back(static_cast<int>(id.get<int64_t>()));
            }
            total += static_cast<int>(ids.size());
            shelf.containers.push_back(std::move(ids));
        }
        if (s.contains("position")) {
            float p[2];
            if (!r.Vec(s, "position", p, 2)) return false;
            shelf.position = jam::Vec2{p[0], p[1]};
        }
        level.shelves.push_back(std::move(shelf));
    }
    if (total > GoodsLevelLimits::kMaxGoods)
        return r.Fail("more than " + std::to_string(GoodsLevelLimits::kMaxGoods) + " goods");
    return true;
}

bool ReadVehicles(Reader& r, const json& j, GoodsLevel& level) {
    auto it = j.find("vehicles");
    if (it == j.end() || !it->is_array()) return r.Fail("\"vehicles\" must be a list");
    if (it->size() > GoodsLevelLimits::kMaxVehicles)
        return r.Fail("more than " + std::to_string(GoodsLevelLimits::kMaxVehicles) + " vehicles");
    for (size_t vi = 0; vi < it->size(); ++vi) {
        const json& v = (*it)[vi];
        std::string where = "vehicle " + std::to_string(vi);
        if (!v.is_object() || !v.contains("id")) return r.Fail(where + " needs an \"id\"");
        GoodsLevel::Vehicle vehicle;
        Reader sub;
        if (!sub.Int(v, "id", vehicle.id, 0, GoodsLevelLimits::kMaxId) ||
            !sub.Int(v, "seats", vehicle.seats, 1, GoodsLevelLimits::kMaxSeats))
            return r.Fail(where + ": " + sub.error);
        level.vehicles.push_back(vehicle);
    }
    return true;
}

}  // namespace

std::string CheckGoodsLevel(const GoodsLevel& level) {
    if (level.shelves.empty()) return "the level has no shelves";
    if (level.vehicles.empty()) return "the level has no vehicle";
    std::map<int, int> goods, seats;
    for (auto& s : level.shelves)
        for (auto& c : s.containers)
            for (int id : c) ++goods[id];
    for (auto& v : level.vehicles) seats[v.id] += v.seats;
    for (auto& [id, n] : goods)
        if (n % 3 != 0)
            return "goods " + std::to_string(id) + " occur " + std::to_string(n) +
                   " times; every identifier needs a multiple of three";
    for (auto& [id, n] : goods)
        if (seats[id] != n)
            return "goods " + std::to_string(id) + ": " + std::to_string(n) + " goods but " +
                   std::to_string(seats[id]) + " seats";
    for (auto& [id, n] : seats)
        if (!goods.count(id))
            return "vehicles offer " + std::to_string(n) + " seats for goods " +
                   std::to_string(id) + " but the shelves hold none";
    return {};
}

GoodsLevelResult ParseGoodsLevel(std::string_view text) {
    GoodsLevelResult out;
    if (text.size() > GoodsLevelLimits::kMaxFileBytes) {
        out.error = "the file is larger than 1 MB";
        return out;
    }
    json j = json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded()) {
        out.error = "the file is not valid JSON";
        return out;
    }
    if (!j.is_object()) {
        out.error = "the file must hold one JSON object";
        return out;
    }
    Reader r;
    GoodsLevel level;
    auto kind = j.find("kind");
    if (kind == j.end() || !kind->is_string() || kind->get_ref<const std::string&>() != "goods") {
        out.error = "\"kind\" must be \"goods\"";
        return out;
    }
    bool ok = ReadLevelType(r, j, level.levelType) &&
              r.Float(j, "timeMinutes", level.timeMinutes, 0.05f, 600) &&
              r.Int(j, "maxMoves", level.maxMoves, 1, 100000) &&
              r.Int(j, "helpIndex", level.helpIndex, -1, 1000) &&
              r.Int(j, "par", level.par, 0, 100000) &&
              r.Int(j, "columns", level.columns, 1, GoodsLevelLimits::kMaxColumns) &&
              r.Int(j, "waitingSlots", level.waitingSlots, 0, GoodsLevelLimits::kMaxWaitingSlots);
    if (ok && j.contains("camera")) {
        const json& c = j["camera"];
        GoodsLevel::Camera cam;
        if (!c.is_object()) {
            ok = r.Fail("\"camera\" must be an object");
        } else {
            float p[3] = {0, 500, 0};
            ok = r.Vec(c, "position", p, 3) && r.Float(c, "size", cam.size, 1, 100000);
            cam.position = {p[0], p[1], p[2]};
            if (ok && cam.size <= 0) ok = r.Fail("\"camera\" needs a \"size\"");
            if (ok && c.contains("scaleWithScreenWidth")) {
                if (!c["scaleWithScreenWidth"].is_boolean())
                    ok = r.Fail("\"scaleWithScreenWidth\" must be true or false");
                else
                    cam.scaleWithScreenWidth = c["scaleWithScreenWidth"].get<bool>();
            }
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
                    break;
                }
                level.extraSlotGroups.push_back(static_cast<int>(n.get<int64_t>()));
            }
        }
    }
    ok = ok && ReadShelves(r, j, level) && ReadVehicles(r, j, level);
    if (!ok) {
        out.error = r.error;
        return out;
    }
    if (std::string why = CheckGoodsLevel(level); !why.empty()) {
        out.error = why;
        return out;
    }
    out.level = std::move(level);
    return out;
}

std::string SerializeGoodsLevel(const GoodsLevel& level) {
    json j;
    j["kind"] = "goods";
    const char* types[] = {"Standard", "TimeBased", "MovesBased"};
    j["levelType"] = types[static_cast<int>(level.levelType)];
    if (level.levelType == LevelType::TimeBased) j["timeMinutes"] = level.timeMinutes;
    if (level.levelType == LevelType::MovesBased) j["maxMoves"] = level.maxMoves;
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
