/*
 * Reads a spline-car level from JSON, checks that it can be played, and writes one back as JSON.
 * ParseCarsLevel fills a local CarsLevel through Fields readers that all report into one error
 * string, and most later sections are skipped once that string is set. CheckCarsLevel then tests
 * the rules that span several fields, and the level reaches the result only when both stages found
 * no fault. SerializeCarsLevel uses the same keys and heading letters as the reader, so a change
 * to one needs the same change in the other.
 */
#include "game/cars/CarsLevel.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>

#include "game/board/LevelFileReader.h"

using jam::game::board::ObjectColor;
using jam::game::flow::LevelType;
using nlohmann::json;

namespace jam::game::cars {

namespace {

// A letter's position is the value of its Heading: N is 0, E is 1, S is 2, W is 3. ReadCar casts
// the position to the enum and SerializeCarsLevel indexes with the enum, so both orders must
// change together.
constexpr const char* kHeadings = "NESW";

}  // namespace

CarsLevel::Cell CarsLevel::StepOf(Heading h) {
    switch (h) {
        case Heading::North:
            return {0, 1};
        case Heading::East:
            return {1, 0};
        case Heading::South:
            return {0, -1};
        case Heading::West:
            return {-1, 0};
    }
    // Reached only when h holds a value outside the four headings; it then steps like North.
    return {0, 1};
}

namespace {

// Reads fields of one JSON object, remembering the first fault; adds the cars' own fields.
class Fields : public board::LevelFields {
public:
    using LevelFields::LevelFields;

    // Reads the pair as floats first, so that 2.5 is refused with a message of its own instead of
    // being cut down to 2. On failure out keeps its old value.
    bool Cell(const json& v, const char* key, CarsLevel::Cell& out) {
        float f[2];
        if (!Numbers(v, key, f, 2, CarsLevelLimits::kMaxCoordinate)) return false;
        if (f[0] != std::floor(f[0]) || f[1] != std::floor(f[1]))
            return Fail(Quote(key) + " must name a cell by two whole numbers");
        out = {static_cast<int>(f[0]), static_cast<int>(f[1])};
        return true;
    }
    // Null has two meanings: the key is absent and lo is 0, which is no fault, or a fault has been
    // reported. A caller that must tell them apart looks at the error string.
    const json* List(const char* key, size_t lo, size_t hi) {
        const json* v = Find(key);
        if (!v) {
            if (lo > 0) Fail(Quote(key) + " is required");
            return nullptr;
        }
        if (!v->is_array() || v->size() < lo || v->size() > hi) {
            Fail(Quote(key) + " must be a list of " + std::to_string(lo) + " to " +
                 std::to_string(hi) + " entries");
            return nullptr;
        }
        return v;
    }
    bool Color(const char* key, ObjectColor& out) {
        const json* v = Find(key);
        if (!v) return Fail(Quote(key) + " is required");
        // A value that is not a string becomes an empty optional here, so it gets the same message
        // as an unknown colour name.
        auto c = v->is_string() ? board::ObjectColorFromName(v->get_ref<const std::string&>())
                                : std::nullopt;
        if (!c) return Fail(Quote(key) + " must be a colour name such as \"Red\"");
        out = *c;
        return true;
    }

    static std::string Quote(const char* key) { return std::string("\"") + key + "\""; }
};

// Fills car in place and may leave it half read on failure; the caller drops the whole level once
// an error is set.
bool ReadCar(const json& j, int i, std::string& error, CarsLevel::Car& car) {
    if (!j.is_object()) {
        error = "car " + std::to_string(i) + " must be an object";
        return false;
    }
    Fields f(j, error, "car " + std::to_string(i) + ": ");
    const json* at = f.Find("at");
    if (!at) return f.Fail("\"at\" is required");
    if (!f.Cell(*at, "at", car.at)) return false;
    const json* h = f.Find("heading");
    size_t heading = std::string_view::npos;
    // The length test comes before [0] is read and also refuses longer words such as "North". "S"
    // is found at position 2, which is Heading::South; a missing, malformed or unknown heading
    // leaves npos.
    if (h && h->is_string() && h->get_ref<const std::string&>().size() == 1)
        heading = std::string_view(kHeadings).find(h->get_ref<const std::string&>()[0]);
    if (heading == std::string_view::npos)
        return f.Fail("\"heading\" must be \"N\", \"E\", \"S\" or \"W\"");
    car.heading = static_cast<CarsLevel::Heading>(heading);
    return f.Whole("length", car.length, 2, 3) && f.Color("color", car.color);
}

bool ReadRoad(const json& j, int i, std::string& error, CarsLevel::Road& road) {
    if (!j.is_object()) {
        error = "road " + std::to_string(i) + " must be an object";
        return false;
    }
    Fields f(j, error, "road " + std::to_string(i) + ": ");
    const json* wps = f.List("waypoints", 2, CarsLevelLimits::kMaxWaypoints);
    if (!wps) return false;
    for (auto& w : *wps) {
        float p[2];
        if (!f.Numbers(w, "waypoints", p, 2, CarsLevelLimits::kMaxCoordinate)) return false;
        // The second number is the cell z, kept in the Vec2's y; the exit is stored in the same
        // way.
        road.waypoints.push_back({p[0], p[1]});
    }
    if (!f.Number("speed", road.speed, 10, 400)) return false;
    const json* entries = f.List("entries", 1, CarsLevelLimits::kMaxEntries);
    if (!entries) return false;
    for (auto& e : *entries) {
        float r[4];
        if (!f.Numbers(e, "entries", r, 4, CarsLevelLimits::kMaxCoordinate)) return false;
        // Tested before the casts below, which would otherwise drop a fraction silently.
        for (float v : r)
            if (v != std::floor(v)) return f.Fail("\"entries\" must name cells by whole numbers");
        // An entry may name its two corners in either order: [5, -1, 2, -1] becomes from (2, -1)
        // to (5, -1). Rect::Contains and the loops in CheckCarsLevel need from to be the smaller
        // corner on both axes.
        CarsLevel::Rect rect{
            {static_cast<int>(std::min(r[0], r[2])), static_cast<int>(std::min(r[1], r[3]))},
            {static_cast<int>(std::max(r[0], r[2])), static_cast<int>(std::max(r[1], r[3]))}};
        road.entries.push_back(rect);
    }
    return true;
}

}  // namespace

// A car at (3, 1) heading West with length 3 covers (3, 1), (2, 1) and (1, 1). CheckCarsLevel
// relies on the back cell being first and the nose last.
std::vector<CarsLevel::Cell> CarsLevel::Car::Cells() const {
    std::vector<Cell> out;
    Cell d = StepOf(heading);
    for (int k = 0; k < length; ++k) out.push_back({at.x + d.x * k, at.z + d.z * k});
    return out;
}

// Both corners count as inside. A rect whose corners are swapped on an axis contains nothing.
bool CarsLevel::Rect::Contains(Cell c) const {
    return c.x >= from.x && c.x <= to.x && c.z >= from.z && c.z <= to.z;
}

// The ring is one cell wide and includes its corners: around a 4 by 4 lot it is the cells with x
// or z at -1 or 4, so (4, 4) is on it and (5, 4) is not.
bool CarsLevel::OnRing(Cell c) const {
    if (c.x < -1 || c.z < -1 || c.x > columns || c.z > rows) return false;
    return !InLot(c);
}

// Where entries of two roads overlap, the road with the lower index wins. The cell itself is not
// tested for being on the ring.
int CarsLevel::EntryRoadAt(Cell c) const {
    for (size_t r = 0; r < roads.size(); ++r)
        for (auto& e : roads[r].entries)
            if (e.Contains(c)) return static_cast<int>(r);
    return -1;
}

// Returns the first fault found, so the order of the checks decides which message a level with
// several faults gets. The cell map is filled with cones and cars first because the way-out check
// further down looks up both.
std::string CheckCarsLevel(const CarsLevel& level) {
    using Cell = CarsLevel::Cell;
    if (level.cars.empty()) return "the level has no cars";
    if (level.roads.empty()) return "the level has no road";
    std::map<std::pair<int, int>, int> taken;  // cell -> car index, -2 for a cone
    for (auto& o : level.obstacles) {
        if (!level.InLot(o)) return "a cone stands outside the lot";
        if (!taken.emplace(std::pair{o.x, o.z}, -2).second) return "two cones share a cell";
    }
    for (size_t i = 0; i < level.cars.size(); ++i)
        for (Cell c : level.cars[i].Cells()) {
            if (!level.InLot(c)) return "car " + std::to_string(i) + " stands outside the lot";
            // A failed emplace leaves the earlier holder in the map, so it->second names what
            // already stands there: a car's index, or a negative number for a cone.
            auto [it, fresh] = taken.emplace(std::pair{c.x, c.z}, static_cast<int>(i));
            if (!fresh)
                return "car " + std::to_string(i) + " overlaps " +
                       (it->second < 0 ? std::string("a cone")
                                       : "car " + std::to_string(it->second));
        }
    // Each cell of the rectangle is tested, not just its corners, so an entry that reaches into
    // the lot or past the ring is refused.
    for (size_t r = 0; r < level.roads.size(); ++r)
        for (auto& e : level.roads[r].entries)
            for (int x = e.from.x; x <= e.to.x; ++x)
                for (int z = e.from.z; z <= e.to.z; ++z)
                    if (!level.OnRing({x, z}))
                        return "road " + std::to_string(r) +
                               " has an entry off the ring of cells around the lot";
    // Every car's way out, ahead and behind, ends at something: a road, a wall or a car.
    for (size_t i = 0; i < level.cars.size(); ++i) {
        const auto cells = level.cars[i].Cells();
        for (int dir : {1, -1}) {
            Cell d = CarsLevel::StepOf(level.cars[i].heading);
            d = {d.x * dir, d.z * dir};
            // The walk starts at the nose when going ahead and at the back cell when reversing,
            // and steps before it looks, so the car does not meet its own cells.
            Cell c = dir > 0 ? cells.back() : cells.front();
            bool met = false;
            // The bound is 2 * 16 + 4 = 36 steps, more than the widest lot the reader accepts. In
            // a lot with 4 rows, a nose at z = 2 heading North with nothing in front meets the
            // ring on its second step, at z = 4.
            for (int k = 0; k < 2 * CarsLevelLimits::kMaxLot + 4 && !met; ++k) {
                c = {c.x + d.x, c.z + d.z};
                met = level.OnRing(c) || taken.count({c.x, c.z});
            }
            if (!met) return "car " + std::to_string(i) + " would drive off into nothing";
        }
    }
    // The reader limits the index only by the largest number of roads allowed; here it is held
    // against the roads this level really has.
    for (auto& cp : level.checkpoints)
        if (cp.road < 0 || cp.road >= static_cast<int>(level.roads.size()))
            return "a checkpoint names a road the level does not have";
    // A car stops where its road ends: only an exit under that point takes it.
    for (size_t r = 0; r < level.roads.size(); ++r) {
        if (level.roads[r].waypoints.empty()) return "road " + std::to_string(r) + " has no points";
        const Vec2 end = level.roads[r].waypoints.back();
        const float dx = std::fabs(end.x - level.exit.x), dz = std::fabs(end.y - level.exit.y);
        // The reach is tested on each axis, so the allowed area is a square: an end 0.7 cells off
        // on both axes passes, though it is 0.99 cells away. The message gives the straight
        // distance.
        if (dx > CarsLevelLimits::kExitReach || dz > CarsLevelLimits::kExitReach) {
            char words[128];
            std::snprintf(words, sizeof words,
                          "road %zu does not end at the exit (its end is %.1f cells from it)", r,
                          Vec2::Distance(end, level.exit));
            return words;
        }
    }
    // The car-only branch returns here, so the vehicle and seat rules below concern queue levels
    // alone.
    if (level.kind == CarsLevel::Kind::Cars) {
        if (level.levelType == LevelType::MovesBased) return "a car-only level has no move budget";
        if (!level.vehicles.empty()) return "a car-only level has no vehicles";
        return "";
    }
    if (level.levelType == LevelType::MovesBased) return "a queue level has no move budget";
    if (level.vehicles.empty()) return "a queue level needs at least one vehicle";
    // Each car adds one to its colour and each vehicle takes off its seats, so every colour must
    // end at 0. Six Red cars with one Red vehicle of 3 seats leave 3, reported as fewer seats than
    // cars; a vehicle whose colour no car has leaves a negative count, reported as more.
    std::map<int, int> balance;
    for (auto& c : level.cars) ++balance[static_cast<int>(c.color)];
    for (auto& v : level.vehicles) balance[static_cast<int>(v.color)] -= v.seats;
    for (auto& [color, n] : balance)
        if (n != 0)
            return std::string("the vehicles offer ") + (n > 0 ? "fewer" : "more") + " seats for " +
                   board::ObjectColorName(static_cast<ObjectColor>(color)) + " than there are " +
                   board::ObjectColorName(static_cast<ObjectColor>(color)) + " cars";
    return "";
}

// On failure the result carries the error and the partly filled level is dropped with this
// function's locals.
CarsLevelResult ParseCarsLevel(std::string_view text) {
    CarsLevelResult out;
    json j;
    const board::OpenWords words{"the file is larger than 1 MiB", "the file is not a JSON object",
                                 "the file is not a JSON object"};
    if (!board::OpenLevelFile(text, CarsLevelLimits::kMaxFileBytes, j, out.error, words))
        return out;
    std::string error;
    Fields f(j, error, "");
    CarsLevel level;
    // Kind's names in the order of CarsLevel::Kind.
    f.Name("kind", level.kind, {"cars", "queue"}, true);
    f.Name("levelType", level.levelType, board::kLevelTypeNames);
    f.Number("timeMinutes", level.timeMinutes, 0.05f, 600);
    f.Whole("helpIndex", level.helpIndex, -1, 100);
    if (const json* cam = f.Find("camera")) {
        CarsLevel::Camera c;
        Fields cf(*cam, error, "camera: ");
        // Tested before any field is read through cf, since the reads below need an object.
        if (!cam->is_object()) {
            f.Fail("\"camera\" must be an object");
        } else {
            // A camera without a position gets (0, 600, 0).
            float p[3] = {0, 600, 0};
            if (const json* pos = cf.Find("position")) cf.Numbers(*pos, "position", p, 3, 1e5f);
            c.position = {p[0], p[1], p[2]};
            cf.Number("size", c.size, 1, 1e5f);
            cf.Bool("scaleWithScreenWidth", c.scaleWithScreenWidth);
            // Size starts at 0 and the accepted range at 1, so a size still at 0 here was not
            // read. It has no default, unlike the position.
            if (c.size <= 0) cf.Fail("\"size\" is required");
            level.camera = c;
        }
    }
    if (const json* lot = f.Find("lot")) {
        float d[2];
        if (f.Numbers(*lot, "lot", d, 2, CarsLevelLimits::kMaxLot)) {
            // Tests the lower bound and wholeness here; the upper bound is handed to Numbers as
            // its limit.
            if (d[0] < CarsLevelLimits::kMinLot || d[1] < CarsLevelLimits::kMinLot ||
                d[0] != std::floor(d[0]) || d[1] != std::floor(d[1]))
                f.Fail("\"lot\" must be two whole numbers from 2 to 16");
            level.columns = static_cast<int>(d[0]);
            level.rows = static_cast<int>(d[1]);
        }
    } else {
        f.Fail("\"lot\" is required");
    }
    // A fault in an earlier field skips the cars altogether, and the loop stops at the first bad
    // car, so its message is the one reported.
    if (const json* cars = f.List("cars", 1, CarsLevelLimits::kMaxCars); cars && error.empty())
        for (size_t i = 0; i < cars->size() && error.empty(); ++i)
            ReadCar((*cars)[i], static_cast<int>(i), error, level.cars.emplace_back());
    if (const json* cones = f.List("obstacles", 0, 256); cones && error.empty())
        for (auto& c : *cones) f.Cell(c, "obstacles", level.obstacles.emplace_back());
    if (const json* roads = f.List("roads", 1, CarsLevelLimits::kMaxRoads); roads && error.empty())
        for (size_t i = 0; i < roads->size() && error.empty(); ++i)
            ReadRoad((*roads)[i], static_cast<int>(i), error, level.roads.emplace_back());
    if (const json* cps = f.List("checkpoints", 0, CarsLevelLimits::kMaxCheckPoints);
        cps && error.empty())
        for (size_t i = 0; i < cps->size() && error.empty(); ++i) {
            const json& c = (*cps)[i];
            Fields cf(c, error, "checkpoint " + std::to_string(i) + ": ");
            if (!c.is_object()) {
                cf.Fail("must be an object");
                break;
            }
            auto& cp = level.checkpoints.emplace_back();
            cf.Whole("road", cp.road, 0, CarsLevelLimits::kMaxRoads - 1);
            // The share stays clear of 0 and 1, so a checkpoint does not sit on either end of its
            // road.
            cf.Number("at", cp.at, 0.01f, 0.99f);
        }
    if (const json* e = f.Find("exit")) {
        float p[2];
        if (f.Numbers(*e, "exit", p, 2, CarsLevelLimits::kMaxCoordinate)) level.exit = {p[0], p[1]};
    } else {
        f.Fail("\"exit\" is required");
    }
    // An empty or absent list passes here for both kinds; CheckCarsLevel decides by kind whether
    // vehicles are needed or forbidden.
    if (const json* vs = f.List("vehicles", 0, CarsLevelLimits::kMaxVehicles); vs && error.empty())
        for (size_t i = 0; i < vs->size() && error.empty(); ++i) {
            const json& v = (*vs)[i];
            Fields vf(v, error, "vehicle " + std::to_string(i) + ": ");
            if (!v.is_object()) {
                vf.Fail("must be an object");
                break;
            }
            auto& veh = level.vehicles.emplace_back();
            // A bad colour skips the seats.
            vf.Color("color", veh.color) &&
                vf.Whole("seats", veh.seats, 1, CarsLevelLimits::kMaxSeats);
        }
    f.Whole("waitingSlots", level.waitingSlots, 1, CarsLevelLimits::kMaxWaitingSlots);
    if (const json* g = f.List("extraSlotGroups", 0, CarsLevelLimits::kMaxExtraGroups);
        g && error.empty())
        for (auto& n : *g) {
            // The type test must come first, because get would throw on a string or a list. The
            // range is tested as 64 bits, before the cast to int could change a large value.
            if (!n.is_number_integer() || n.get<int64_t>() < 1 || n.get<int64_t>() > 4) {
                f.Fail("\"extraSlotGroups\" must hold whole numbers from 1 to 4");
                break;
            }
            level.extraSlotGroups.push_back(static_cast<int>(n.get<int64_t>()));
        }
    // The rules run only on a level that was read without a fault; on a half-read one they would
    // report consequences instead of the cause.
    if (error.empty()) error = CheckCarsLevel(level);
    if (!error.empty()) {
        out.error = error;
        return out;
    }
    out.level = std::move(level);
    return out;
}

std::string SerializeCarsLevel(const CarsLevel& l) {
    json j;
    j["kind"] = l.kind == CarsLevel::Kind::Cars ? "cars" : "queue";
    // Every type but TimeBased is written as "Standard". CheckCarsLevel refuses MovesBased for
    // both kinds, so a level that passed it does not lose that type here.
    j["levelType"] = l.levelType == LevelType::TimeBased ? "TimeBased" : "Standard";
    // The time is left out for other types, and reading such a file back gives the default of 3
    // minutes.
    if (l.levelType == LevelType::TimeBased) j["timeMinutes"] = l.timeMinutes;
    j["helpIndex"] = l.helpIndex;
    if (l.camera)
        j["camera"] = {
            {"position", {l.camera->position.x, l.camera->position.y, l.camera->position.z}},
            {"size", l.camera->size},
            {"scaleWithScreenWidth", l.camera->scaleWithScreenWidth}};
    j["lot"] = {l.columns, l.rows};
    // Setting the array first makes an empty list come out as []; without it, a list with no
    // entries would get no key at all.
    j["cars"] = json::array();
    for (auto& c : l.cars)
        j["cars"].push_back({{"at", {c.at.x, c.at.z}},
                             {"heading", std::string(1, kHeadings[static_cast<int>(c.heading)])},
                             {"length", c.length},
                             {"color", board::ObjectColorName(c.color)}});
    j["obstacles"] = json::array();
    for (auto& o : l.obstacles) j["obstacles"].push_back({o.x, o.z});
    j["roads"] = json::array();
    for (auto& r : l.roads) {
        json road;
        road["waypoints"] = json::array();
        for (auto& w : r.waypoints) road["waypoints"].push_back({w.x, w.y});
        road["speed"] = r.speed;
        road["entries"] = json::array();
        // Corners are written as stored, so an entry the reader put in order comes out with its
        // smaller corner first.
        for (auto& e : r.entries) road["entries"].push_back({e.from.x, e.from.z, e.to.x, e.to.z});
        j["roads"].push_back(road);
    }
    j["checkpoints"] = json::array();
    for (auto& c : l.checkpoints) j["checkpoints"].push_back({{"road", c.road}, {"at", c.at}});
    j["exit"] = {l.exit.x, l.exit.y};
    // A car-only level leaves these keys out, and reading it back gives the defaults: no vehicles,
    // 4 waiting slots and no extra groups.
    if (l.kind == CarsLevel::Kind::Queue) {
        j["vehicles"] = json::array();
        for (auto& v : l.vehicles)
            j["vehicles"].push_back(
                {{"color", board::ObjectColorName(v.color)}, {"seats", v.seats}});
        j["waitingSlots"] = l.waitingSlots;
        j["extraSlotGroups"] = l.extraSlotGroups;
    }
    return j.dump(1);
}

}  // namespace jam::game::cars
