#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Rect.h"
#include "platform/nav/NavPath.h"

namespace jam {

// The walkable part of the board: a union of rectangles on the x/z plane (Rect x = world x,
// Rect y = world z) minus blocked rectangles, rasterised to square cells of cellSize. A cell is
// walkable when its centre is. Paths run over cells with 8 neighbours (no corner cutting) and
// are then straightened wherever a straight line stays on walkable cells.
class NavArea : public Component {
public:
    // The area agents use when they have none of their own: the last one enabled.
    static Ref<NavArea> main;

    float cellSize = 0.25f;

    void AddWalkable(Rect xz);
    void AddBlocked(Rect xz);
    void Clear();

    bool IsWalkable(Vec3 p) const;
    // The centre of the walkable cell nearest to p (p itself when it is walkable).
    bool SamplePosition(Vec3 p, Vec3& out) const;
    // Corners keep from's height. A destination off the area, or unreachable, gives a Partial
    // path to the nearest reachable place; an area with no walkable cell gives Invalid.
    NavPath CalculatePath(Vec3 from, Vec3 to) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Build() const;
    bool CellWalkable(int x, int z) const { return walk_[static_cast<size_t>(z) * nx_ + x] != 0; }
    bool CellOf(Vec3 p, int& x, int& z) const;
    Vec3 CellCentre(int x, int z, float y) const;
    int NearestWalkableCell(Vec3 p) const;
    bool StraightWalkable(Vec3 a, Vec3 b) const;

    std::vector<Rect> walkable_, blocked_;
    mutable bool dirty_ = true;
    mutable float builtFor_ = 0, cell_ = 0.25f, x0_ = 0, z0_ = 0;
    mutable int nx_ = 0, nz_ = 0;
    mutable std::vector<uint8_t> walk_;
};

}  // namespace jam
