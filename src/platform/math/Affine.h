#pragma once
#include <cmath>

#include "platform/math/Quat.h"
#include "platform/math/Vec.h"

namespace jam {

// A 3 x 4 affine matrix (a 3 x 3 linear part and a translation), column vectors: p' = M p.
// Composing two of them composes rotation, scale and shear exactly, so a non-uniform scale
// under a rotated parent comes out right.
struct Affine {
    float m[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};

    // Translation * rotation * scale.
    static Affine TRS(Vec3 t, const Quat& r, Vec3 s) {
        Vec3 cx = r * Vec3{s.x, 0, 0}, cy = r * Vec3{0, s.y, 0}, cz = r * Vec3{0, 0, s.z};
        Affine a;
        a.m[0][0] = cx.x, a.m[0][1] = cy.x, a.m[0][2] = cz.x, a.m[0][3] = t.x;
        a.m[1][0] = cx.y, a.m[1][1] = cy.y, a.m[1][2] = cz.y, a.m[1][3] = t.y;
        a.m[2][0] = cx.z, a.m[2][1] = cy.z, a.m[2][2] = cz.z, a.m[2][3] = t.z;
        return a;
    }

    Affine operator*(const Affine& b) const {
        Affine r;
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 4; ++j) {
                float v = m[i][0] * b.m[0][j] + m[i][1] * b.m[1][j] + m[i][2] * b.m[2][j];
                r.m[i][j] = j == 3 ? v + m[i][3] : v;
            }
        }
        return r;
    }

    Vec3 Point(Vec3 p) const { return Vector(p) + translation(); }
    Vec3 Vector(Vec3 v) const {
        return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z,
                m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
                m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
    }
    Vec3 translation() const { return {m[0][3], m[1][3], m[2][3]}; }
    Vec3 column(int j) const { return {m[0][j], m[1][j], m[2][j]}; }

    float Determinant() const {
        return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
               m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
               m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    }
    // The inverse; false (and the identity) when the linear part is singular.
    bool Inverse(Affine& out) const {
        float det = Determinant();
        if (!(std::fabs(det) > 1e-20f) || !std::isfinite(det)) {
            out = Affine{};
            return false;
        }
        float id = 1.f / det;
        Affine r;
        r.m[0][0] = (m[1][1] * m[2][2] - m[1][2] * m[2][1]) * id;
        r.m[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) * id;
        r.m[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) * id;
        r.m[1][0] = (m[1][2] * m[2][0] - m[1][0] * m[2][2]) * id;
        r.m[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) * id;
        r.m[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) * id;
        r.m[2][0] = (m[1][0] * m[2][1] - m[1][1] * m[2][0]) * id;
        r.m[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) * id;
        r.m[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) * id;
        Vec3 t = r.Vector(translation());
        r.m[0][3] = -t.x, r.m[1][3] = -t.y, r.m[2][3] = -t.z;
        out = r;
        return true;
    }
};

}  // namespace jam
