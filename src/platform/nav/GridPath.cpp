#include "platform/nav/GridPath.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>

#include "platform/core/Log.h"

namespace jam {

namespace {
constexpr int kStraight = 10, kDiagonal = 14;
constexpr int kDx[8] = {1, 0, -1, 0, 1, -1, -1, 1};
constexpr int kDy[8] = {0, 1, 0, -1, 1, 1, -1, -1};

int Heuristic(GridCell a, GridCell b, bool diagonal) {
    int dx = std::abs(a.x - b.x), dy = std::abs(a.y - b.y);
    if (!diagonal) return kStraight * (dx + dy);
    return kStraight * std::max(dx, dy) + (kDiagonal - kStraight) * std::min(dx, dy);
}

struct Open {
    int f, h;
    uint32_t seq;
    int cell;
    int x, y;  // the cell's column and row, kept so taking an entry needs no division
    // std::priority_queue keeps the largest on top; "larger" here means taken later.
    bool operator<(const Open& o) const {
        if (f != o.f) return f > o.f;
        if (h != o.h) return h > o.h;
        return seq > o.seq;
    }
};

std::string CellText(GridCell c) {
    // Built by appending: "(" + std::string trips a false -Wrestrict in g++ 12 at -O3.
    std::string t = "(";
    t += std::to_string(c.x);
    t += ", ";
    t += std::to_string(c.y);
    t += ")";
    return t;
}
}  // namespace

namespace {

// Per-thread buffers reused by every search: a stamp marks the entries written by the current
// search, so nothing is cleared or allocated between searches of the same size.
struct Scratch {
    std::vector<uint64_t> keys;    // the packed open list of small grids
    std::vector<Open> entryOfSeq;  // what each packed entry stands for, by its queue number
    std::vector<Open> open;
    std::vector<int> g, parent;
    std::vector<uint32_t> seen, closed, known;
    std::vector<uint8_t> walk;
    uint32_t stamp = 0;

    void Begin(int n) {
        if (static_cast<int>(g.size()) < n) {
            g.resize(n);
            parent.resize(n);
            seen.assign(n, 0);
            closed.assign(n, 0);
            known.assign(n, 0);
            walk.resize(n);
        }
        if (++stamp == 0) {  // the stamp wrapped: forget every old mark
            std::fill(seen.begin(), seen.end(), 0);
            std::fill(closed.begin(), closed.end(), 0);
            std::fill(known.begin(), known.end(), 0);
            stamp = 1;
        }
        open.clear();
        keys.clear();
        entryOfSeq.clear();
    }
};

Scratch& ThreadScratch() {
    thread_local Scratch scratch;
    return scratch;
}

// The open list as a binary heap of entries, taken in (f, h, queue order).
struct EntryQueue {
    Scratch& sc;
    bool empty() const { return sc.open.empty(); }
    void push(const Open& o) {
        sc.open.push_back(o);
        std::push_heap(sc.open.begin(), sc.open.end());
    }
    Open pop() {
        std::pop_heap(sc.open.begin(), sc.open.end());
        Open o = sc.open.back();
        sc.open.pop_back();
        return o;
    }
};

// The same order with each entry packed in one integer (f, h and the queue number in 20, 20
// and 24 bits), so the heap compares one number; for grids small enough that none overflows.
struct PackedQueue {
    static constexpr int kMaxCells = 1 << 14;
    Scratch& sc;
    bool empty() const { return sc.keys.empty(); }
    void push(const Open& o) {
        sc.entryOfSeq.push_back(o);
        sc.keys.push_back((uint64_t(o.f) << 44) | (uint64_t(o.h) << 24) | o.seq);
        std::push_heap(sc.keys.begin(), sc.keys.end(), std::greater<>());
    }
    Open pop() {
        std::pop_heap(sc.keys.begin(), sc.keys.end(), std::greater<>());
        uint64_t k = sc.keys.back();
        sc.keys.pop_back();
        return sc.entryOfSeq[k & 0xFFFFFF];
    }
};

// The search itself, shared by the callback form and the raster form. canWalk(x, y, i) answers
// for cell i = y * width + x inside the grid.
template <class Queue, class CanWalk>
GridPathResult Search(CanWalk&& canWalk, int width, int height, GridCell start, GridCell goal,
                      const GridPathOptions& options, Scratch& sc) {
    GridPathResult result;
    const uint32_t stamp = sc.stamp;
    auto gOf = [&](int i) { return sc.seen[i] == stamp ? sc.g[i] : INT32_MAX; };
    Queue queue{sc};

    uint32_t seq = 0;
    int s = start.y * width + start.x, goalIndex = goal.y * width + goal.x;
    sc.seen[s] = stamp;
    sc.g[s] = 0;
    sc.parent[s] = -1;
    int h0 = Heuristic(start, goal, options.diagonal);
    queue.push({h0, h0, seq++, s, start.x, start.y});
    int best = s, bestH = h0;
    const int dirs = options.diagonal ? 8 : 4;
    bool found = false;
    while (!queue.empty()) {
        Open cur = queue.pop();
        if (sc.closed[cur.cell] == stamp) continue;
        sc.closed[cur.cell] = stamp;
        const int gc = sc.g[cur.cell];
        if (cur.h < bestH || (cur.h == bestH && gc < sc.g[best])) {
            best = cur.cell;
            bestH = cur.h;
        }
        if (cur.cell == goalIndex) {
            found = true;
            break;
        }
        const int cx = cur.x, cy = cur.y;
        for (int d = 0; d < dirs; ++d) {
            int nx = cx + kDx[d], ny = cy + kDy[d];
            if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
            int ni = ny * width + nx;
            if (sc.closed[ni] == stamp || !canWalk(nx, ny, ni)) continue;
            bool diag = d >= 4;
            if (diag && !options.cutCorners &&
                (!canWalk(nx, cy, cy * width + nx) || !canWalk(cx, ny, ny * width + cx)))
                continue;
            int ng = gc + (diag ? kDiagonal : kStraight);
            if (ng >= gOf(ni)) continue;
            sc.seen[ni] = stamp;
            sc.g[ni] = ng;
            sc.parent[ni] = cur.cell;
            int h = Heuristic({nx, ny}, goal, options.diagonal);
            queue.push({ng + h, h, seq++, ni, nx, ny});
        }
    }
    if (!found && !options.allowPartial) return result;
    int end = found ? goalIndex : best;
    for (int i = end; i >= 0; i = sc.parent[i]) result.cells.push_back({i % width, i / width});
    std::reverse(result.cells.begin(), result.cells.end());
    result.cost = sc.g[end];
    result.status = found ? PathStatus::Complete : PathStatus::Partial;
    return result;
}

template <class CanWalk>
GridPathResult Run(CanWalk&& canWalk, int width, int height, GridCell start, GridCell goal,
                   const GridPathOptions& options, Scratch& sc) {
    if (width * height <= PackedQueue::kMaxCells)
        return Search<PackedQueue>(canWalk, width, height, start, goal, options, sc);
    return Search<EntryQueue>(canWalk, width, height, start, goal, options, sc);
}

// The checks both forms share; true when the search has to run.
bool Precheck(int width, int height, GridCell start, GridCell goal, bool haveWalkable,
              GridPathResult& result) {
    auto inside = [&](GridCell c) { return c.x >= 0 && c.y >= 0 && c.x < width && c.y < height; };
    if (width <= 0 || height <= 0 || !haveWalkable) {
        Log::Warning("GridPath: the grid is empty; no path");
        return false;
    }
    for (GridCell c : {start, goal})
        if (!inside(c)) {
            Log::Warning("GridPath: cell " + CellText(c) + " is outside the " +
                         std::to_string(width) + " x " + std::to_string(height) + " grid; no path");
            return false;
        }
    if (start == goal) {
        result.status = PathStatus::Complete;
        result.cells = {start};
        return false;
    }
    return true;
}

}  // namespace

GridPathResult GridPath::Find(const Walkable& walkable, int width, int height, GridCell start,
                              GridCell goal, const GridPathOptions& options) {
    GridPathResult result;
    if (!Precheck(width, height, start, goal, static_cast<bool>(walkable), result)) return result;
    Scratch& sc = ThreadScratch();
    sc.Begin(width * height);
    // The callback is asked at most once per cell, and only for cells the search reaches.
    auto canWalk = [&](int x, int y, int i) {
        if (sc.known[i] != sc.stamp) {
            sc.known[i] = sc.stamp;
            sc.walk[i] = walkable(x, y) ? 1 : 0;
        }
        return sc.walk[i] != 0;
    };
    return Run(canWalk, width, height, start, goal, options, sc);
}

GridPathResult GridPath::Find(const uint8_t* walkable, int width, int height, GridCell start,
                              GridCell goal, const GridPathOptions& options) {
    GridPathResult result;
    if (!Precheck(width, height, start, goal, walkable != nullptr, result)) return result;
    Scratch& sc = ThreadScratch();
    sc.Begin(width * height);
    auto canWalk = [walkable](int, int, int i) { return walkable[i] != 0; };
    return Run(canWalk, width, height, start, goal, options, sc);
}

std::vector<GridCell> GridPath::Corners(const std::vector<GridCell>& cells) {
    if (cells.size() <= 2) return cells;
    std::vector<GridCell> out{cells.front()};
    for (size_t i = 1; i + 1 < cells.size(); ++i) {
        int dx0 = cells[i].x - cells[i - 1].x, dy0 = cells[i].y - cells[i - 1].y;
        int dx1 = cells[i + 1].x - cells[i].x, dy1 = cells[i + 1].y - cells[i].y;
        if (dx0 != dx1 || dy0 != dy1) out.push_back(cells[i]);
    }
    out.push_back(cells.back());
    return out;
}

}  // namespace jam
