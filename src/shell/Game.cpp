#include "shell/Game.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"

namespace jam::shell {

namespace {

// Stand-in start screen until the menus exist: exercises every kind of draw command and shows
// the pointer, so a window or a headless screenshot proves the whole path works.
class EngineDemo : public Component {
public:
    void OnEnable() override {
        picture_ = MakeChecker();
        white_ = std::make_shared<Picture>();
        white_->name = "EngineDemo/White";
        white_->width = white_->height = 1;
        white_->rgba = {255, 255, 255, 255};
        drawer_ = GetRenderer().AddDrawer(0, [this](DrawList& list) { Draw(list); });
    }
    void OnDisable() override { GetRenderer().RemoveDrawer(drawer_); }

private:
    static std::shared_ptr<Picture> MakeChecker() {
        auto p = std::make_shared<Picture>();
        p->name = "EngineDemo/Checker";
        p->width = p->height = 64;
        p->rgba.resize(64 * 64 * 4);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                uint8_t* px = p->At(x, y);
                bool dark = ((x / 8) + (y / 8)) % 2 == 0;
                px[0] = dark ? 40 : static_cast<uint8_t>(120 + x * 2);
                px[1] = dark ? 60 : static_cast<uint8_t>(200 - y);
                px[2] = dark ? 120 : 255;
                px[3] = 255;
            }
        return p;
    }

    void Draw(DrawList& list) {
        // Laid out on the 1080 x 1920 reference screen and scaled to the real one.
        const float s = std::min(list.width / 1080.f, list.height / 1920.f);
        const Vec2 mid{list.width / 2.f, list.height / 2.f};
        auto at = [&](float x, float y) {
            return Vec2{mid.x + (x - 540) * s, mid.y + (y - 960) * s};
        };
        const float t = static_cast<float>(Time::time());

        DrawCmd panel;
        panel.center = at(540, 960);
        panel.size = Vec2{960, 1700} * s;
        panel.cornerRadius = 48 * s;
        panel.color = Color::Rgb(0x24344d);
        list.Add(panel);

        DrawCmd title;
        title.kind = DrawCmd::Kind::Text;
        title.center = at(540, 260);
        title.size = Vec2{900, 140} * s;
        title.text = "Jamboree";
        title.fontSize = 120 * s;
        title.bold = true;
        title.color = Color::Rgb(0xffd166);
        list.Add(title);

        DrawCmd sub = title;
        sub.center = at(540, 380);
        sub.text = "Engine demo";
        sub.fontSize = 56 * s;
        sub.bold = false;
        sub.color = Color::Rgb(0xe0e6f0);
        list.Add(sub);

        const Color palette[] = {Color::Rgb(0xef476f), Color::Rgb(0x06d6a0), Color::Rgb(0x118ab2)};
        for (int i = 0; i < 3; ++i) {
            DrawCmd c;
            c.kind = i == 1 ? DrawCmd::Kind::Ellipse : DrawCmd::Kind::Rect;
            c.center = at(260 + 280.f * i, 640);
            c.size = Vec2{200, 200} * s;
            c.cornerRadius = i == 2 ? 40 * s : 0;
            c.rotation = i == 0 ? t * 90 : 0;  // the spinning square shows frames advancing
            c.color = palette[i];
            list.Add(c);
        }

        DrawCmd ring;
        ring.kind = DrawCmd::Kind::Ellipse;
        ring.center = at(540, 1000);
        ring.size = Vec2{360, 360} * s;
        ring.thickness = 16 * s;
        ring.color = Color::Rgb(0xffd166);
        list.Add(ring);

        DrawCmd image;
        image.kind = DrawCmd::Kind::Image;
        image.center = at(540, 1000);
        image.size = Vec2{256, 256} * s;
        image.picture = picture_;
        list.Add(image);

        // A bar that fills and empties every four seconds.
        DrawCmd track;
        track.center = at(540, 1320);
        track.size = Vec2{800, 48} * s;
        track.cornerRadius = 24 * s;
        track.color = Color::Rgb(0x0f1a2a);
        list.Add(track);
        DrawCmd fill;
        fill.kind = DrawCmd::Kind::Image;
        fill.center = track.center;
        fill.size = track.size;
        fill.picture = white_;
        fill.color = Color::Rgb(0x06d6a0);
        fill.fillAmount = 0.5f + 0.5f * std::sin(t * 3.14159265f / 2);
        list.Add(fill);

        DrawCmd line;
        line.kind = DrawCmd::Kind::Line;
        line.from = at(140, 1440);
        line.to = at(940, 1440);
        line.thickness = 6 * s;
        line.color = Color::Rgb(0xe0e6f0, 0.6f);
        list.Add(line);

        char clock[64];
        std::snprintf(clock, sizeof clock, "frame %llu   %.2f s",
                      static_cast<unsigned long long>(Time::frameCount()), Time::time());
        DrawCmd info = sub;
        info.center = at(540, 1540);
        info.text = clock;
        info.fontSize = 44 * s;
        list.Add(info);

        DrawCmd hint = info;
        hint.center = at(540, 1700);
        hint.size = Vec2{800, 160} * s;
        hint.text = "Tap or drag anywhere: the dot follows the pointer.";
        hint.fontSize = 36 * s;
        hint.wrap = true;
        hint.color = Color::Rgb(0xe0e6f0, 0.7f);
        list.Add(hint);

        Input& in = GetInput();
        if (in.GetMouseButton(0)) {
            DrawCmd dot;
            dot.kind = DrawCmd::Kind::Ellipse;
            dot.center = in.mousePosition();
            dot.size = Vec2{90, 90} * s;
            dot.color = Color::Rgb(0xffffff, 0.8f);
            list.Add(dot);
        }
    }

    std::shared_ptr<Picture> picture_, white_;
    int drawer_ = 0;
};

}  // namespace

void RegisterGame(Engine& engine) {
    engine.scenes().Register(
        "EngineDemo", [](Scene&) { Object::Create("EngineDemo")->AddComponent<EngineDemo>(); });
}

std::string StartScene() {
    return "EngineDemo";
}

}  // namespace jam::shell
