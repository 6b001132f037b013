/*
 * Opens shipped queue levels at two screen heights, gives the vehicles time to drive in, and
 * projects the edges of the first two onto the screen to see that they fit.
 */
#include <fstream>
#include <sstream>

#include "game/cars/CarsFixture.h"
#include "game/levels/LevelKind.h"
#include "platform/device/Paths.h"
#include "platform/render/Renderer.h"

namespace jam::test {
namespace {

// Returns the whole file as text; a file that can't be opened gives an empty string, not an error.
std::string ShippedLevel(int n) {
    std::ifstream in(Paths::ApplicationDataPath() + "/" + game::LevelFileName(n));
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// On every shipped queue level, tall screen or not, the vehicle that comes next waits in full
// view beside the one at the pick point, clear of the bar at the top of the screen.
TEST_F(CarsTest, TheNextVehicleWaitsInFullView) {
    game::RegisterBuiltInLevelKinds();
    for (int height : {1920, 2400})
        for (int n : {7, 11, 15, 19, 23}) {
            auto& r = GetRenderer();
            r.screenWidth = 1080;
            r.screenHeight = height;
            std::string error;
            ASSERT_NE(game::LevelPlayground::Open(ShippedLevel(n), "Level", &error), nullptr)
                << n << ": " << error;
            StepSeconds(2.5);
            for (const char* name : {"Level/Vehicles/Vehicle_0", "Level/Vehicles/Vehicle_1"}) {
                Object* v = Object::Find(name);
                ASSERT_NE(v, nullptr) << name;
                auto* bed =
                    Object::Find(std::string(name) + "/Bed")->GetComponent<SpriteRenderer>();
                auto* cab =
                    Object::Find(std::string(name) + "/Cab")->GetComponent<SpriteRenderer>();
                const Vec3 c = v->transform.position();
                // The sprites lie flat on the ground, so their height runs along world z. A
                // vehicle spans from the bed's left edge to the cab's right edge, hence the two
                // sprites.
                const Vec2 left = ScreenOf(c - Vec3{bed->size.x * 0.5f, 0, bed->size.y * 0.5f});
                const Vec2 right =
                    ScreenOf(cab->transform().position() + Vec3{cab->size.x * 0.5f, 0, -13});
                const Vec2 top = ScreenOf(c + Vec3{0, 0, bed->size.y * 0.5f});
                EXPECT_GE(left.x, 0) << "level " << n << " " << height << " " << name;
                EXPECT_LE(right.x, 1080) << "level " << n << " " << height << " " << name;
                // Screen y grows downwards, so the top edge must lie at 537.6 or more on the 1920
                // screen and 672 on the 2400 one.
                EXPECT_GE(top.y, height * 0.28f) << "level " << n << " " << height << " " << name;
            }
            // Each round opens its level under the same name, so the lookups by path need the
            // previous one gone.
            Restart();
        }
}

}  // namespace
}  // namespace jam::test
