#include <algorithm>
#include <filesystem>
#include <map>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/StylePreviewScene.h"
#include "shell/UiKit.h"
#include "ui/QELTUIStyle.h"
#include "ui/QELTUIStyleApply.h"

using namespace jam;

namespace jam::shell {

using namespace UiKit;

namespace {

namespace fs = std::filesystem;

// The modification times of the style folder's files; a change means a designer saved one.
std::map<std::string, fs::file_time_type> StyleFileTimes() {
    std::map<std::string, fs::file_time_type> times;
    std::error_code ec;
    fs::path dir = fs::path(GetResources().assetsDir()) / "ui";
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code tec;
        auto t = it->last_write_time(tec);
        if (!tec) times[it->path().filename().string()] = t;
    }
    return times;
}

// Reads the style files again and rebuilds the scene once a second when one of them changed.
class StylePreviewReload : public Component {
public:
    void Start() override {
        seen_ = StyleFileTimes();
        Ref<StylePreviewReload> self(this);
        InvokeRepeating("check", 1, 1, [self] {
            if (auto* s = self.get()) s->Check();
        });
    }

private:
    void Check() {
        if (StyleFileTimes() == seen_) return;
        Log::Info("Style files changed; StylePreview reads them again");
        ui::QELTUIStyleDatabase::Reset();
        Engine::Current().scenes().LoadScene(StylePreview::kSceneName);
    }
    std::map<std::string, fs::file_time_type> seen_;
};

ui::QELTUIStyleApply* Styled(Object* control, ui::UIComponentType kind, int index,
                             const ui::QELTUIStyle& style) {
    auto* apply = control->AddComponent<ui::QELTUIStyleApply>();
    apply->Type = kind;
    apply->selectedStyleIndex = index;
    apply->ApplyUIStyle(style);
    return apply;
}

void BuildStylePreview() {
    Object* canvas = &MakeCanvas("StylePreviewCanvas")->object();
    FullScreen(canvas, "Background")->object().AddComponent<Image>()->color = Palette::Night;
    canvas->AddComponent<StylePreviewReload>();
    const auto& db = ui::QELTUIStyleDatabase::Instance();
    const auto& all = db.GetAllStyles();
    Label(canvas, "Heading", all.empty() ? "No style files" : "Styles", {0, 820}, {1000, 100}, 64,
          Palette::Light, true);
    const float columnWidth = 1080.f / static_cast<float>(std::max<size_t>(1, all.size()));
    for (size_t f = 0; f < all.size(); ++f) {
        const ui::QELTUIStyle& style = all[f];
        float x = -540 + columnWidth * (static_cast<float>(f) + 0.5f);
        float y = 700;
        std::string caption =
            style.name + (static_cast<int>(f) == db.GetSelectedStyleIndex() ? " (selected)" : "");
        Label(canvas, "File", caption, {x, y}, {columnWidth - 20, 70}, 40, Palette::Gold, true);
        y -= 110;
        for (size_t i = 0; i < style.TextStyles.size(); ++i, y -= 230) {
            // A short sample, so even a title-sized style stays inside its column.
            Text* t = Label(canvas, style.TextStyles[i].stylename, "Aa", {x, y},
                            {columnWidth - 20, 150}, 40, Palette::Light);
            Styled(&t->object(), ui::UIComponentType::Text, static_cast<int>(i), style);
            Label(canvas, "Name", style.TextStyles[i].stylename, {x, y - 105},
                  {columnWidth - 20, 50}, 32, Palette::Grey);
        }
        for (size_t i = 0; i < style.ImageStyles.size(); ++i, y -= 160) {
            Image* img =
                Box(canvas, style.ImageStyles[i].stylename, {x, y}, {200, 140}, Palette::Grey, 20);
            Styled(&img->object(), ui::UIComponentType::Image, static_cast<int>(i), style);
        }
        for (size_t i = 0; i < style.ButtonStyles.size(); ++i, y -= 190) {
            Image* face = Box(canvas, style.ButtonStyles[i].stylename, {x, y},
                              {columnWidth - 80, 150}, Palette::Blue, 45);
            face->object().AddComponent<Button>();
            Label(&face->object(), "Label", style.ButtonStyles[i].stylename, {0, 0},
                  {columnWidth - 80, 150}, 48, Palette::Light, true);
            Styled(&face->object(), ui::UIComponentType::Button, static_cast<int>(i), style);
        }
    }
}

}  // namespace

namespace StylePreview {

void Register(SceneManager& scenes) {
    scenes.Register(kSceneName, [](Scene&) { BuildStylePreview(); });
}

}  // namespace StylePreview

}  // namespace jam::shell
