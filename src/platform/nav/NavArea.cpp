/*
 * Rasterises walkable and blocked rectangles into a grid and answers point and path queries on it.
 * Edits only set dirty_; the public queries call Build first, and the private helpers rely on that
 * and read the grid as it stands. A path query snaps both ends to walkable cells, searches the
 * grid with GridPath, then drops the cell centres that a straight walk can skip.
 */
#include "platform/nav/NavArea.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Object.h"

namespace jam {

namespace {
constexpr double kMaxCells = 1 << 20;
}

Ref<NavArea> NavArea::main;

void NavArea::OnEnable() {
    main = this;
}
void NavArea::OnDisable() {
    // An area enabled later may have taken over main, and disabling this one must not clear that.
    if (main.get() == this) main.reset();
}

void NavArea::AddWalkable(Rect r) {
    walkable_.push_back(r);
    dirty_ = true;
}
void NavArea::AddBlocked(Rect r) {
    blocked_.push_back(r);
    dirty_ = true;
}
void NavArea::Clear() {
    walkable_.clear();
    blocked_.clear();
    dirty_ = true;
}

void NavArea::Build() const {
    // builtFor_ keeps the cellSize asked for, not cell_, which may have been widened; comparing
    // with cell_ would then rebuild on every query.
    if (!dirty_ && builtFor_ == cellSize) return;
    dirty_ = false;
    builtFor_ = cellSize;
    cell_ = cellSize > 1e-3f ? cellSize : 1e-3f;
    nx_ = nz_ = 0;
    walk_.clear();
    float x1 = -INFINITY, z1 = -INFINITY;
    x0_ = z0_ = INFINITY;
    for (const Rect& r : walkable_) {
        // Written with negations so that a NaN size is skipped along with zero and negative ones.
        if (!(r.w > 0) || !(r.h > 0)) continue;
        x0_ = std::min(x0_, r.x);
        z0_ = std::min(z0_, r.y);
        x1 = std::max(x1, r.x + r.w);
        z1 = std::max(z1, r.y + r.h);
    }
    // With no usable rectangle the bounds are still infinite and reversed, so the grid stays
    // empty.
    if (!(x1 > x0_) || !(z1 > z0_)) return;
    // Counted in double, because the product could overflow an int before the limit is checked.
    double cells = std::ceil((x1 - x0_) / cell_) * std::ceil((z1 - z0_) / cell_);
    if (cells > kMaxCells) {
        // The count falls with the square of the cell side, hence the root: four times too many
        // cells widen the side by 2 * 1.01, the extra covering some of the rounding up.
        cell_ = static_cast<float>(cell_ * std::sqrt(cells / kMaxCells) * 1.01);
        Log::Warning("NavArea on '" + object().name + "' is too fine; cells widened to " +
                     std::to_string(cell_));
    }
    nx_ = std::max(1, static_cast<int>(std::ceil((x1 - x0_) / cell_)));
    nz_ = std::max(1, static_cast<int>(std::ceil((z1 - z0_) / cell_)));
    walk_.assign(static_cast<size_t>(nx_) * nz_, 0);
    for (int z = 0; z < nz_; ++z)
        for (int x = 0; x < nx_; ++x) {
            Vec2 c{x0_ + (x + 0.5f) * cell_, z0_ + (z + 0.5f) * cell_};
            bool in = std::any_of(walkable_.begin(), walkable_.end(),
                                  [&](const Rect& r) { return r.Contains(c); });
            bool out = std::any_of(blocked_.begin(), blocked_.end(),
                                   [&](const Rect& r) { return r.Contains(c); });
            // Rows of x follow each other along z, the order CellWalkable and GridPath read. A
            // blocked rectangle wins over any walkable one, whatever the order they were added in.
            walk_[static_cast<size_t>(z) * nx_ + x] = in && !out;
        }
}

bool NavArea::CellOf(Vec3 p, int& x, int& z) const {
    float fx = std::floor((p.x - x0_) / cell_), fz = std::floor((p.z - z0_) / cell_);
    // Checked as floats before the casts, since converting NaN or an out-of-range float to int is
    // undefined. On an empty grid this is false for every point.
    if (!(fx >= 0 && fz >= 0 && fx < nx_ && fz < nz_)) return false;
    x = static_cast<int>(fx);
    z = static_cast<int>(fz);
    return true;
}

Vec3 NavArea::CellCentre(int x, int z, float y) const {
    return {x0_ + (x + 0.5f) * cell_, y, z0_ + (z + 0.5f) * cell_};
}

bool NavArea::IsWalkable(Vec3 p) const {
    Build();
    int x, z;
    return CellOf(p, x, z) && CellWalkable(x, z);
}

// Scans the whole grid and returns the index z * nx_ + x, or -1 when no cell is walkable. On a tie
// the first cell in row order wins.
int NavArea::NearestWalkableCell(Vec3 p) const {
    int best = -1;
    float bestD = INFINITY;
    for (int z = 0; z < nz_; ++z)
        for (int x = 0; x < nx_; ++x) {
            if (!CellWalkable(x, z)) continue;
            Vec3 c = CellCentre(x, z, p.y);
            float d = (c - p).SqrLength();
            if (d < bestD) {
                bestD = d;
                best = z * nx_ + x;
            }
        }
    return best;
}

bool NavArea::SamplePosition(Vec3 p, Vec3& out) const {
    Build();
    int x, z;
    if (CellOf(p, x, z) && CellWalkable(x, z)) {
        out = p;
        return true;
    }
    int c = NearestWalkableCell(p);
    if (c < 0) return false;
    out = CellCentre(c % nx_, c / nx_, p.y);
    return true;
}

bool NavArea::StraightWalkable(Vec3 a, Vec3 b) const {
    float len = std::sqrt((b.x - a.x) * (b.x - a.x) + (b.z - a.z) * (b.z - a.z));
    // Samples lie at most a quarter cell apart: a line of 1 unit over cells of 0.25 gets 16 steps,
    // so 17 samples.
    int steps = std::max(1, static_cast<int>(std::ceil(len / (cell_ * 0.25f))));
    auto blocked = [&](int i) {
        Vec3 p = Vec3::Lerp(a, b, static_cast<float>(i) / steps);
        int x, z;
        return !CellOf(p, x, z) || !CellWalkable(x, z);
    };
    // Every sample must be walkable. They are visited coarse to fine, so a line that leaves the
    // area somewhere in its middle is refused after a few samples instead of a walk up to there.
    int stride = 1;
    while (stride <= steps / 2) stride *= 2;
    for (int i = 0; i <= steps; i += stride)
        if (blocked(i)) return false;
    // Each pass takes the odd multiples of s, which the coarser passes left out. With 5 steps
    // stride is 4, so the order is 0, 4, then 2, then 1, 3, 5.
    for (int s = stride / 2; s >= 1; s /= 2)
        for (int i = s; i <= steps; i += 2 * s)
            if (blocked(i)) return false;
    return true;
}

NavPath NavArea::CalculatePath(Vec3 from, Vec3 to) const {
    Build();
    NavPath path;
    if (walk_.empty()) return path;
    int sx, sz, gx, gz;
    bool startOn = CellOf(from, sx, sz) && CellWalkable(sx, sz);
    if (!startOn) {
        int c = NearestWalkableCell(from);
        if (c < 0) return path;
        sx = c % nx_;
        sz = c / nx_;
    }
    bool goalOn = CellOf(to, gx, gz) && CellWalkable(gx, gz);
    if (!goalOn) {
        int c = NearestWalkableCell(to);
        gx = c % nx_;
        gz = c / nx_;
    }
    GridPathOptions opt;
    opt.diagonal = true;
    opt.allowPartial = true;
    GridPathResult r = GridPath::Find(walk_.data(), nx_, nz_, {sx, sz}, {gx, gz}, opt);
    if (r.status == PathStatus::Invalid) return path;
    // A goal that had to be snapped makes the path Partial even when the search reached the
    // snapped cell.
    bool complete = r.status == PathStatus::Complete && goalOn;
    path.status = complete ? PathStatus::Complete : PathStatus::Partial;

    // Points to pass: the start, the cells' centres, the end; then keep only the points a
    // straight walk cannot skip.
    float y = from.y;
    std::vector<Vec3> pts{from};
    // When the start is on the area, from stands in for the centre of its cell; otherwise the walk
    // first enters at that centre.
    for (size_t i = startOn ? 1 : 0; i < r.cells.size(); ++i)
        pts.push_back(CellCentre(r.cells[i].x, r.cells[i].y, y));
    if (complete) {
        // The exact target replaces the centre of the last cell. With start and goal in one cell
        // only from is there, and it must stay.
        if (pts.size() > 1) pts.pop_back();
        pts.push_back({to.x, y, to.z});
    }
    path.corners.push_back(pts.front());
    size_t i = 0;
    // Greedy: from each kept point, jump to the furthest point in a straight walk. The neighbour i
    // + 1 is accepted untested, so the loop always advances.
    while (i + 1 < pts.size()) {
        size_t j = pts.size() - 1;
        // The point off the area (a start or goal snapped to the edge) is reached straight.
        while (j > i + 1 && !StraightWalkable(pts[i], pts[j])) --j;
        path.corners.push_back(pts[j]);
        i = j;
    }
    return path;
}

}  // namespace jam
