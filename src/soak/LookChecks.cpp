#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <unordered_map>

#include "game/look/ColorBlindMode.h"
#include "platform/backend/SdlPresenter.h"
#include "platform/backend/SoftwareScreen.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/render/DrawList.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "soak/LimitChecks.h"
#include "soak/Screen.h"

namespace jam::soak {

namespace {

// A colour-blind symbol is drawn upright on every frame, however its piece turns: a plus never
// reads as a cross.
class Upright : public Check {
public:
    static constexpr float kTolerance = 2;  // degrees

    Upright() : Check("symbols-upright") {}
    std::string After(const StepInfo&) override {
        if (!jam::game::look::ColorBlindMode::On()) return {};
        for (auto* sym : jam::Object::FindComponents<jam::game::look::ColorSymbol>()) {
            auto* sprite = sym->sprite.get();
            if (!sprite || !sym->shown() || !sprite->enabled() ||
                !sprite->gameObject().activeInHierarchy())
                continue;
            // A sprite drawn upright ignores its object's turn; otherwise screen right is +x and
            // screen up is +z, and the turned x axis gives the angle drawn.
            const jam::Vec3 r = sprite->transform().rotation() * jam::Vec3::Right();
            float a =
                sprite->upright ? 0.f : std::fabs(std::atan2(-r.z, r.x)) * 180.f / 3.14159265f;
            if (a > kTolerance)
                return "the symbol on " +
                       (sym->gameObject().parent() ? sym->gameObject().parent()->name
                                                   : std::string("?")) +
                       " is turned " + std::to_string(static_cast<int>(std::lround(a))) +
                       " degrees from upright";
        }
        return {};
    }
};

// No text is drawn outside its box (nor off the screen): its glyphs, as the game's presenter
// places them, stay within the text's own rect (its clip in a scroll view). The texts of every
// canvas, as they would be drawn, are measured without drawing the frame. Looked at once a
// second of game time and whenever a dialogue comes or goes; each text, at its place and size,
// is measured once.
class TextInBox : public Check {
public:
    static constexpr int kEvery = 60;      // steps between two looks
    static constexpr float kSmallest = 6;  // pixels

    TextInBox() : Check("text-in-box") {}
    void Begin() override {
        screen_.reset();
        seen_.clear();
        dialogues_ = 0;
    }
    void End() override { screen_.reset(); }
    std::string After(const StepInfo& s) override {
        const uint64_t dialogues = ShownDialogues().size();
        if (s.step % kEvery != 0 && dialogues == dialogues_) return {};
        dialogues_ = dialogues;
        const jam::Renderer& renderer = jam::GetRenderer();
        const int w = renderer.screenWidth, h = renderer.screenHeight;
        if (!screen_ || screen_->width() != w || screen_->height() != h) {
            screen_ = std::make_unique<jam::SoftwareScreen>(
                w, h, jam::SdlPresenter::DefaultFonts(jam::Engine::Current().config().assetsDir));
            // An empty list of the screen's size tells the presenter its scale; texts are then
            // measured, never drawn.
            jam::DrawList empty;
            empty.width = w;
            empty.height = h;
            screen_->Present(empty);
            seen_.clear();
        }
        jam::SdlPresenter* presenter = screen_->presenter();
        if (!presenter) return {};
        // The texts of every canvas as they would be drawn (no picture is painted for it).
        texts_.cmds.clear();
        texts_.width = w;
        texts_.height = h;
        for (jam::Canvas* c : jam::Object::FindComponents<jam::Canvas>()) {
            if (!c->enabled() || !c->gameObject().activeInHierarchy() || !c->isRootCanvas())
                continue;
            c->Visit([this](const jam::Object& o, const jam::UiNode& n) {
                if (n.alpha <= 0) return;
                for (auto* t : o.GetComponents<jam::Text>())
                    if (t->enabled() && t->shown()) t->Emit(texts_, n);
            });
        }
        const jam::Rect screen{0, 0, static_cast<float>(w), static_cast<float>(h)};
        for (const jam::DrawCmd& c : texts_.cmds) {
            if (c.kind != jam::DrawCmd::Kind::Text || c.color.a < 0.05f) continue;
            // A text shrunk to a few pixels (a view scaling in or out) is no text to read.
            if (c.fontSize < kSmallest || c.size.x < kSmallest || c.size.y < kSmallest) continue;
            if (c.text.find_first_not_of(" \t\n") == std::string::npos) continue;
            const uint64_t key = Key(c);
            auto it = seen_.find(key);
            if (it == seen_.end()) it = seen_.emplace(key, Measure(*presenter, c, screen)).first;
            if (!it->second.empty()) return it->second;
        }
        return {};
    }

private:
    static uint64_t Key(const jam::DrawCmd& c) {
        uint64_t h = std::hash<std::string>{}(c.text);
        auto mix = [&h](float v) {
            uint32_t bits;
            std::memcpy(&bits, &v, sizeof bits);
            h = (h ^ bits) * 0x100000001b3ull;
        };
        for (float v : {c.center.x, c.center.y, c.size.x, c.size.y, c.rotation, c.fontSize,
                        c.minFontSize, c.clip.x, c.clip.y, c.clip.w, c.clip.h})
            mix(v);
        h = (h ^ static_cast<uint64_t>(c.align * 64 + c.bold * 32 + c.wrap * 16 + c.top * 8 +
                                       c.fit * 4 + c.clipped * 2)) *
            0x100000001b3ull;
        return h;
    }
    static float Overrun(const jam::Rect& in, const jam::Rect& out) {
        return std::max({out.x - in.x, out.y - in.y, in.x + in.w - (out.x + out.w),
                         in.y + in.h - (out.y + out.h), 0.f});
    }
    static std::string Measure(jam::SdlPresenter& p, const jam::DrawCmd& c,
                               const jam::Rect& screen) {
        const jam::SdlPresenter::TextPlacement at = p.PlaceText(c);
        if (!at.drawn) return {};
        jam::Rect ink = at.ink;
        const float rad = c.rotation * 3.14159265f / 180.f;
        const float cs = std::fabs(std::cos(rad)), sn = std::fabs(std::sin(rad));
        const float w = c.size.x * cs + c.size.y * sn, h = c.size.x * sn + c.size.y * cs;
        jam::Rect box{c.center.x - w / 2, c.center.y - h / 2, w, h};
        if (c.clipped) {
            ink = Meet(ink, c.clip);
            box = Meet(box, c.clip);
            if (ink.w <= 0.5f || ink.h <= 0.5f) return {};
        }
        const std::string what =
            "\"" + (c.text.size() > 40 ? c.text.substr(0, 37) + "..." : c.text) + "\"";
        if (const float out = Overrun(ink, box); out > 1.5f)
            return "the glyphs of " + what + " run " +
                   std::to_string(static_cast<int>(std::lround(out))) + " px past its box";
        if (const float off = Overrun(ink, screen); off > 0.5f)
            return "the glyphs of " + what + " run " +
                   std::to_string(static_cast<int>(std::lround(off))) + " px off the screen";
        return {};
    }
    static jam::Rect Meet(const jam::Rect& a, const jam::Rect& b) {
        const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
        const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
        return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
    }

    std::unique_ptr<jam::SoftwareScreen> screen_;
    jam::DrawList texts_;
    std::unordered_map<uint64_t, std::string> seen_;
    uint64_t dialogues_ = 0;
};

}  // namespace

void AddLookChecks(std::vector<std::unique_ptr<Check>>& out) {
    out.push_back(std::make_unique<Upright>());
    out.push_back(std::make_unique<TextInBox>());
}

}  // namespace jam::soak
