#include "platform/nav/GridPath.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <queue>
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

GridPathResult GridPath::Find(const Walkable& walkable, int width, int height, GridCell start,
                              GridCell goal, const GridPathOptions& options) {
    GridPathResult result;
    auto inside = [&](GridCell c) { return c.x >= 0 && c.y >= 0 && c.x < width && c.y < height; };
    if (width <= 0 || height <= 0 || !walkable) {
        Log::Warning("GridPath: the grid is empty; no path");
        return result;
    }
    for (GridCell c : {start, goal})
        if (!inside(c)) {
            Log::Warning("GridPath: cell " + CellText(c) + " is outside the " +
                         std::to_string(width) + " x " + std::to_string(height) + " grid; no path");
            return result;
        }
    if (start == goal) {
        result.status = PathStatus::Complete;
        result.cells = {start};
        return result;
    }

    const int n = width * height;
    auto index = [&](int x, int y) { return y * width + x; };
    std::vector<int> g(n, INT32_MAX), parent(n, -1);
    std::vector<uint8_t> closed(n, 0), known(n, 0), walk(n, 0);
    auto canWalk = [&](int x, int y) {
        int i = index(x, y);
        if (!known[i]) {
            known[i] = 1;
            walk[i] = walkable(x, y) ? 1 : 0;
        }
        return walk[i] != 0;
    };

    std::priority_queue<Open> open;
    uint32_t seq = 0;
    int s = index(start.x, start.y), goalIndex = index(goal.x, goal.y);
    g[s] = 0;
    int h0 = Heuristic(start, goal, options.diagonal);
    open.push({h0, h0, seq++, s});
    int best = s, bestH = h0;
    const int dirs = options.diagonal ? 8 : 4;
    bool found = false;
    while (!open.empty()) {
        Open cur = open.top();
        open.pop();
        if (closed[cur.cell]) continue;
        closed[cur.cell] = 1;
        if (cur.h < bestH || (cur.h == bestH && g[cur.cell] < g[best])) {
            best = cur.cell;
            bestH = cur.h;
        }
        if (cur.cell == goalIndex) {
            found = true;
            break;
        }
        int cx = cur.cell % width, cy = cur.cell / width;
        for (int d = 0; d < dirs; ++d) {
            int nx = cx + kDx[d], ny = cy + kDy[d];
            if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
            int ni = index(nx, ny);
            if (closed[ni] || !canWalk(nx, ny)) continue;
            bool diag = d >= 4;
            if (diag && !options.cutCorners &&
                (!canWalk(cx + kDx[d], cy) || !canWalk(cx, cy + kDy[d])))
                continue;
            int ng = g[cur.cell] + (diag ? kDiagonal : kStraight);
            if (ng >= g[ni]) continue;
            g[ni] = ng;
            parent[ni] = cur.cell;
            int h = Heuristic({nx, ny}, goal, options.diagonal);
            open.push({ng + h, h, seq++, ni});
        }
    }
    if (!found && !options.allowPartial) return result;
    int end = found ? goalIndex : best;
    for (int i = end; i >= 0; i = parent[i]) result.cells.push_back({i % width, i / width});
    std::reverse(result.cells.begin(), result.cells.end());
    result.cost = g[end];
    result.status = found ? PathStatus::Complete : PathStatus::Partial;
    return result;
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
