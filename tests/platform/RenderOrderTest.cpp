/*
 * Checks the order and the screen geometry of the draw commands that a render produces from world
 * objects and canvases. Each test builds a small scene, calls Render() and reads the DrawList,
 * where position in the list is paint order. The fixture's camera fixes the scale, so expected
 * pixels can be worked out by hand from a screen centre of (540, 960). Where order matters,
 * sprites and images get distinct red values, which reduce a list to a row of ids. Tests change
 * live components and render again, so later expectations build on earlier state.
 */
#include <gtest/gtest.h>

#include "harness/Harness.h"
#include "harness/UiFixture.h"
#include "platform/core/Resources.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

namespace jam {
namespace {

using test::EngineTest;
using test::MakeCanvas;
using test::MakeImage;

// A camera 10 units above the origin showing 10 units of board top to bottom: 192 px a unit.
class RenderOrderTest : public EngineTest {
protected:
    RenderOrderTest() {
        Object* cam = Object::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->transform.localPosition = {0, 10, 0};
        cam->AddComponent<Camera>()->orthographicSize = 5;
    }
    static SpriteRenderer* Sprite(const char* name, Vec3 pos, int order = 0) {
        Object* o = Object::Create(name);
        o->transform.localPosition = pos;
        auto* s = o->AddComponent<SpriteRenderer>();
        s->sortingOrder = order;
        return s;
    }
    // Names of the drawn sprites, told apart by their red channel (index / 10).
    static std::vector<int> Ids(const DrawList& l) {
        std::vector<int> ids;
        // Rounds instead of truncating, because tenths such as 0.3f are not exact in binary and
        // the product could fall just under the whole number.
        for (auto& c : l.cmds) ids.push_back(static_cast<int>(std::lround(c.color.r * 10)));
        return ids;
    }
};

TEST_F(RenderOrderTest, WorldSortsBySortingOrderThenHeightThenCreation) {
    Sprite("A", {0, 0, 0}, 1)->color = Color(0.1f, 0, 0);
    Sprite("B", {0, 5, 0})->color = Color(0.2f, 0, 0);
    Sprite("C", {0, 1, 0})->color = Color(0.3f, 0, 0);
    SpriteRenderer* d = Sprite("D", {0, 1, 0});
    d->color = Color(0.4f, 0, 0);
    // A comes last through its sorting order, although it lies lowest. B at height 5 covers C and
    // D at height 1, and that tie goes to C, created first.
    EXPECT_EQ(Ids(Render()), (std::vector<int>{3, 4, 2, 1}));
    Vec3 p = d->object().transform.localPosition;
    // Lowering D from 1 to 0.5 breaks the tie with C, so D is now painted first.
    d->object().transform.localPosition = {p.x, 0.5f, p.z};
    EXPECT_EQ(Ids(Render()), (std::vector<int>{4, 3, 2, 1}));
    d->object().SetActive(false);
    EXPECT_EQ(Ids(Render()), (std::vector<int>{3, 2, 1}));
}

TEST_F(RenderOrderTest, SpritesMapTheBoardToScreenPixels) {
    SpriteRenderer* s = Sprite("Car", {1, 0, 2});
    s->object().transform.localScale = {2, 1, 1};
    s->object().transform.SetLocalEulerAngles({0, 90, 0});
    s->shape = SpriteRenderer::Shape::Ellipse;
    const DrawCmd& c = Render().cmds.at(0);
    EXPECT_EQ(c.kind, DrawCmd::Kind::Ellipse);
    // One unit right and two up the board give 540 + 192 = 732 and 960 - 2 * 192 = 576: screen y
    // falls as z grows.
    EXPECT_NEAR(c.center.x, 540 + 192, 1e-2f);
    EXPECT_NEAR(c.center.y, 960 - 384, 1e-2f);
    EXPECT_NEAR(c.size.x, 384, 1e-2f);
    EXPECT_NEAR(c.size.y, 192, 1e-2f);
    EXPECT_NEAR(c.rotation, 90, 1e-3f);  // turning +x toward -z is clockwise seen from above

    auto pic = std::make_shared<Picture>();
    pic->width = pic->height = 4;
    pic->rgba.assign(64, 255);
    GetResources().RegisterPicture("Goods/Goods_3", pic);
    // The shape is still Ellipse here; a picture that can be found takes precedence over it.
    s->pictureName = "Goods/Goods_3";
    s->flipX = true;
    const DrawCmd& p = Render().cmds.at(0);
    EXPECT_EQ(p.kind, DrawCmd::Kind::Image);
    EXPECT_EQ(p.picture, pic);
    EXPECT_TRUE(p.flipX);

    s->pictureName = "Goods/Goods_99";
    // Two renders with the unknown name must leave one log entry, so a miss is not reported again
    // each frame.
    Render();
    EXPECT_EQ(Render().cmds.at(0).kind, DrawCmd::Kind::Ellipse);  // the shape stands in
    EXPECT_EQ(log_.Count("SpriteRenderer: no picture named 'Goods/Goods_99'"), 1);
}

TEST_F(RenderOrderTest, LinesAndWorldTextUseCameraScale) {
    auto* line = Object::Create("Road")->AddComponent<LineRenderer>();
    line->points = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}};
    line->width = 0.25f;
    auto* label = Object::Create("Label")->AddComponent<TextMesh>();
    label->text = "x3";
    label->fontSize = 0.5f;
    label->alignment = TextAlign::Left;
    // Puts the label after both line segments, which is why the text is expected at index 2.
    label->sortingOrder = 1;
    const DrawList& l = Render();
    ASSERT_EQ(l.cmds.size(), 3u);
    EXPECT_EQ(l.cmds[0].kind, DrawCmd::Kind::Line);
    EXPECT_EQ(l.cmds[0].from, (Vec2{540, 960}));
    EXPECT_EQ(l.cmds[1].to, (Vec2{540 + 192, 960 - 192}));
    EXPECT_FLOAT_EQ(l.cmds[1].thickness, 48);
    EXPECT_EQ(l.cmds[2].kind, DrawCmd::Kind::Text);
    EXPECT_FLOAT_EQ(l.cmds[2].fontSize, 96);
    EXPECT_EQ(l.cmds[2].align, 0);
    // Closing the loop adds a segment from the last point back to the first: three lines plus the
    // label.
    line->loop = true;
    EXPECT_EQ(Render().cmds.size(), 4u);
}

TEST_F(RenderOrderTest, WorldDrawsUnderCanvasesAndCanvasesBySortingOrder) {
    Canvas* top = MakeCanvas("Top", 2);
    MakeImage(&top->object(), "T", {0, 0}, {10, 10})->color = Color(0.7f, 0, 0);
    Canvas* hud = MakeCanvas("Hud", 0);
    MakeImage(&hud->object(), "H", {0, 0}, {10, 10})->color = Color(0.6f, 0, 0);
    Sprite("Board", {0, 0, 0})->color = Color(0.5f, 0, 0);
    // The board precedes even the canvas of order 0, and the canvases follow their sorting order,
    // not their creation order.
    EXPECT_EQ(Ids(Render()), (std::vector<int>{5, 6, 7}));
    hud->sortingOrder = 3;
    EXPECT_EQ(Ids(Render()), (std::vector<int>{5, 7, 6}));
    Camera::main->object().SetActive(false);  // no camera: no world, the UI still draws
    EXPECT_EQ(Ids(Render()), (std::vector<int>{7, 6}));
    // The frame loop presents the same list when asked to render.
    std::vector<int> presented;
    GetRenderer().presenter = [&](const DrawList& l) { presented = Ids(l); };
    engine().renderThisFrame = true;
    Step();
    EXPECT_EQ(presented, (std::vector<int>{7, 6}));
}

}  // namespace
}  // namespace jam
