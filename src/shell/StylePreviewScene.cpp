/*
 * Builds a scrolling sheet with one column per loaded style, holding a sample control for each
 * named style of the kinds it covers. The builder works down each column with a running y, makes a
 * control with its parts, hands it to Styled, and at the end sizes the content to the lowest
 * column. A component on the canvas compares file times once a second; on a difference it resets
 * the style database and loads the scene by name, which runs the same builder over the new styles.
 */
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
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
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
    // File system errors go into error codes instead of exceptions: a folder that can't be opened
    // gives an empty map, and a file whose time can't be read is left out. Subfolders are not
    // searched.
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
        // The timer holds a Ref instead of this and tests it on each tick, so a component that is
        // gone is skipped.
        Ref<StylePreviewReload> self(this);
        InvokeRepeating("check", 1, 1, [self] {
            if (auto* s = self.get()) s->Check();
        });
    }

private:
    void Check() {
        // The whole maps are compared, so an added, removed or renamed file counts as a change
        // just like a saved one.
        if (StyleFileTimes() == seen_) return;
        Log::Info("Style files changed; StylePreview reads them again");
        // The reset has to come before the load, because the builder takes its styles from
        // Instance(). seen_ stays as it is: the rebuilt scene gets a new component whose Start
        // takes its own snapshot.
        ui::QELTUIStyleDatabase::Reset();
        Engine::Current().scenes().LoadScene(StylePreview::kSceneName);
    }
    std::map<std::string, fs::file_time_type> seen_;
};

// The index counts within the styles of the given kind, not over the whole style. Type and index
// are set before the style is applied, and callers build the control's parts first so that the
// style finds them.
ui::QELTUIStyleApply* Styled(Object* control, ui::UIComponentType kind, int index,
                             const ui::QELTUIStyle& style) {
    auto* apply = control->AddComponent<ui::QELTUIStyleApply>();
    apply->Type = kind;
    apply->selectedStyleIndex = index;
    apply->ApplyUIStyle(style);
    return apply;
}

// One sample control per kind, each with the parts its style acts on.
Object* SampleToggle(Object* parent, const std::string& name, Vec2 pos) {
    Image* box = Box(parent, name, pos, {90, 90}, Palette::Light, 16);
    auto* t = box->object().AddComponent<Toggle>();
    Image* mark = Box(&box->object(), "Checkmark", {0, 0}, {56, 56}, Palette::Green, 10);
    // The mark lets presses through to the box, which carries the toggle.
    mark->raycastTarget = false;
    t->graphic = mark;
    t->SetIsOnWithoutNotify(true);
    return &box->object();
}

Object* SampleSlider(Object* parent, const std::string& name, Vec2 pos, float width) {
    Slider* s = Bar(parent, name, pos, {width, 40}, Palette::Gold, true);
    Image* handle = Circle(&s->object(), "Handle", {0, 0}, 60, Palette::Light);
    handle->raycastTarget = false;
    // The track's 40 plus these 20 make a height of 60, equal to the width, so the handle stays
    // round.
    handle->rectTransform()->sizeDelta = {60, 20};  // the anchors give it the track's height
    s->handleRect = handle->rectTransform();
    s->SetValueWithoutNotify(0.6f);
    return &s->object();
}

Object* SampleScrollbar(Object* parent, const std::string& name, Vec2 pos, float width) {
    Image* track = Box(parent, name, pos, {width, 36}, Palette::Deep, 18);
    auto* bar = track->object().AddComponent<Scrollbar>();
    Object* area = Object::Create("Sliding Area", &track->object());
    area->AddComponent<RectTransform>()->Stretch();
    Image* handle = Box(area, "Handle", {0, 0}, {0, 0}, Palette::Grey, 18);
    handle->raycastTarget = false;
    bar->handleRect = handle->rectTransform();
    bar->SetValueWithoutNotify(0.3f);
    return &track->object();
}

Object* SampleInputField(Object* parent, const std::string& name, Vec2 pos, float width) {
    Image* face = Box(parent, name, pos, {width, 90}, Palette::Light, 16);
    Text* placeholder = Label(&face->object(), "Placeholder", "Enter text...", {0, 0},
                              {width - 40, 80}, 36, Palette::Grey, false, TextAlign::Left);
    Text* text = Label(&face->object(), "Text", "", {0, 0}, {width - 40, 80}, 36, Palette::Ink,
                       false, TextAlign::Left);
    placeholder->raycastTarget = text->raycastTarget = false;
    auto* f = face->object().AddComponent<InputField>();
    f->textComponent = text;
    f->placeholder = placeholder;
    return &face->object();
}

Object* SampleScrollView(Object* parent, const std::string& name, Vec2 pos, float width) {
    Image* view = Box(parent, name, pos, {width, 110}, Palette::Deep, 12);
    auto* sr = view->object().AddComponent<ScrollRect>();
    // Twice the view's width, so there is something to scroll sideways; the pivot and anchors
    // below pin it by its left edge.
    RectTransform* content = Node(&view->object(), "Content", {0, 0}, {width * 2, 110});
    content->pivot = {0, 0.5f};
    content->anchorMin = content->anchorMax = {0, 0.5f};
    // Six items of a third of the view's width fill the content exactly. With width 600 their
    // centres run from -500 to 500 in steps of 200, measured from the content's middle, and each
    // is 184 wide, which leaves gaps of 16.
    for (int i = 0; i < 6; ++i) {
        Image* item = Box(&content->object(), "Item " + std::to_string(i),
                          {-width + width / 6 + width / 3 * static_cast<float>(i), 0},
                          {width / 3 - 16, 84}, i % 2 ? Palette::Blue : Palette::Green, 12);
        item->raycastTarget = false;
    }
    sr->content = content;
    return &view->object();
}

void BuildStylePreview() {
    Object* canvas = &MakeCanvas("StylePreviewCanvas")->object();
    FullScreen(canvas, "Background")->object().AddComponent<Image>()->color = Palette::Night;
    canvas->AddComponent<StylePreviewReload>();
    // Everything scrolls: as many styles as the files hold, however tall that makes the sheet.
    RectTransform* view = FullScreen(canvas, "View");
    view->object().AddComponent<Image>()->color = Color(0, 0, 0, 0);  // takes the drags
    RectTransform* content = VerticalScroll(&view->object(), 1920);
    // Laid out from the sheet's centre as on a 1920-unit screen, then moved into the content.
    Object* sheet = &Node(&content->object(), "Sheet", {0, 0}, {1080, 1920})->object();
    const auto& db = ui::QELTUIStyleDatabase::Instance();
    const auto& all = db.GetAllStyles();
    Label(sheet, "Heading", all.empty() ? "No style files" : "Styles", {0, 820}, {1000, 100}, 64,
          Palette::Light, true);
    // The max keeps the division valid when no style was loaded. Three styles give columns 360
    // wide, centred at -360, 0 and 360.
    const float columnWidth = 1080.f / static_cast<float>(std::max<size_t>(1, all.size()));
    // Starts at the heading, so a sheet without styles still gets the minimum height of 1920.
    float lowest = 820;
    for (size_t f = 0; f < all.size(); ++f) {
        const ui::QELTUIStyle& style = all[f];
        float x = -540 + columnWidth * (static_cast<float>(f) + 0.5f);
        // The running position in this column. The lambdas below capture it by reference, so each
        // call sees and moves the current value.
        float y = 700;
        std::string caption =
            style.name + (static_cast<int>(f) == db.GetSelectedStyleIndex() ? " (selected)" : "");
        Label(sheet, "File", caption, {x, y}, {columnWidth - 20, 70}, 40, Palette::Gold, true);
        y -= 100;
        const float w = columnWidth - 80;
        // Each sample says what it is: its kind and its style's name, above it.
        auto name = [&](const char* kind, const std::string& n, float height) {
            Label(sheet, "Name", std::string(kind) + ": " + n, {x, y}, {columnWidth - 20, 46}, 30,
                  Palette::Muted);
            // Leaves y at the middle of the sample to come, so this must run before the control is
            // placed. For an image 140 high, a caption at 600 puts the sample at 500, reaching
            // from 570 down to 430.
            y -= 30 + height / 2;
        };
        for (size_t i = 0; i < style.TextStyles.size(); ++i, y -= 100) {
            name("Text", style.TextStyles[i].stylename, 150);
            // A short sample, so even a title-sized style stays inside its column.
            Text* t = Label(sheet, style.TextStyles[i].stylename, "Aa", {x, y},
                            {columnWidth - 20, 150}, 40, Palette::Light);
            Styled(&t->object(), ui::UIComponentType::Text, static_cast<int>(i), style);
        }
        // The step is half the sample's height plus a gap: from 500 it goes to 405, 25 below the
        // image's lower edge, where the next caption is centred.
        for (size_t i = 0; i < style.ImageStyles.size(); ++i, y -= 95) {
            name("Image", style.ImageStyles[i].stylename, 140);
            Image* img =
                Box(sheet, style.ImageStyles[i].stylename, {x, y}, {200, 140}, Palette::Grey, 20);
            Styled(&img->object(), ui::UIComponentType::Image, static_cast<int>(i), style);
        }
        for (size_t i = 0; i < style.ButtonStyles.size(); ++i, y -= 100) {
            name("Button", style.ButtonStyles[i].stylename, 150);
            Image* face =
                Box(sheet, style.ButtonStyles[i].stylename, {x, y}, {w, 150}, Palette::Blue, 45);
            face->object().AddComponent<Button>();
            Label(&face->object(), "Label", style.ButtonStyles[i].stylename, {0, 0}, {w, 150}, 48,
                  Palette::Light, true);
            Styled(&face->object(), ui::UIComponentType::Button, static_cast<int>(i), style);
        }
        // The other kinds: one control of each style.
        auto row = [&](ui::UIComponentType kind, const char* kindName, float height, auto&& make) {
            // The position in this list is passed on as the style index, so NamesOf must give the
            // names in the order in which the styles of that kind are indexed.
            const auto names = style.NamesOf(kind);
            // The step mirrors the one in name(): a toggle of 90 takes 150 in all, 75 from its
            // caption to its middle and 75 on to the next caption.
            for (size_t i = 0; i < names.size(); ++i, y -= height / 2 + 30) {
                name(kindName, names[i], height);
                // make reads y only when it is called here, after name() has moved it to the
                // sample's middle.
                Styled(make(names[i]), kind, static_cast<int>(i), style);
            }
        };
        row(ui::UIComponentType::Toggle, "Toggle", 90, [&](const std::string& n) {
            return SampleToggle(sheet, n, {x, y});
        });
        row(ui::UIComponentType::Slider, "Slider", 60, [&](const std::string& n) {
            return SampleSlider(sheet, n, {x, y}, w - 40);
        });
        row(ui::UIComponentType::ScrollBar, "Scroll bar", 40, [&](const std::string& n) {
            return SampleScrollbar(sheet, n, {x, y}, w);
        });
        row(ui::UIComponentType::DropDown, "Drop-down", 90, [&](const std::string& n) {
            return &Picker(sheet, n, {x, y}, {w, 90}, {})->object();
        });
        row(ui::UIComponentType::InputField, "Input field", 90, [&](const std::string& n) {
            return SampleInputField(sheet, n, {x, y}, w);
        });
        row(ui::UIComponentType::ScrollRect, "Scroll view", 110, [&](const std::string& n) {
            return SampleScrollView(sheet, n, {x, y}, w);
        });
        // Columns differ in length, so the deepest one decides the sheet's height.
        lowest = std::min(lowest, y);
    }
    // The content reaches down to the last sample; the sheet's top stays at the view's top.
    const float height = std::max(1920.f, 960.f - lowest + 60.f);
    // The sheet hangs from the content's middle, so a taller content needs it moved up. With
    // lowest at -1500 the height is 2520 and the sheet goes up by 300, which puts its top at 300 +
    // 960 = 1260, exactly half the content's height.
    content->sizeDelta.y = height;
    sheet->GetComponent<RectTransform>()->anchoredPosition.y = height / 2 - 960.f;
}

}  // namespace

namespace StylePreview {

// Only hands over the builder; the sheet is made when the scene is loaded, and made anew on each
// load.
void Register(SceneManager& scenes) {
    scenes.Register(kSceneName, [](Scene&) { BuildStylePreview(); });
}

}  // namespace StylePreview

}  // namespace jam::shell
