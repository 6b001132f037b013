/*
 * Drives three ways of choosing a level (a button grid, a scrolling list of badges and a window of
 * badges around the current level) and a label for the selected one. Each reads stored progress
 * when it starts, marks its entries as locked or open, and checks for a life before opening
 * gameplay. The grid and the list also store the chosen level and hand it to the game manager
 * before the scene changes. Level numbers are zero-based in storage and in code, and one is added
 * only for display and some log lines.
 */
#include "shell/LevelSelection.h"

#include <algorithm>

#include "game/flow/GameManager.h"
#include "game/flow/QELTGameplaySettings.h"
#include "meta/progress/Progress.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "shell/LivesScreens.h"
#include "shell/QELTApplication.h"
#include "shell/SceneNames.h"
#include "shell/SelectionControls.h"
#include "ui/UIViewAnimationEvents.h"

namespace Managers = jam::game::flow::Managers;
using jam::game::flow::QELTGameplaySettings;

namespace jam::shell {

namespace {

using meta::Progress;
namespace keys = meta::keys;

// The object may carry a button, a toggle, both or neither; whichever is there follows the flag.
void SetInteractable(Object& o, bool on) {
    if (auto* b = o.GetComponent<Button>()) b->interactable = on;
    if (auto* t = o.GetComponent<Toggle>()) t->interactable = on;
}

// The badges under a parent, in child order.
std::vector<Ref<LevelSelectionDisplay>> Displays(Object* parent) {
    // Children without a display are skipped, so a position in the result can differ from the
    // child index. A null parent gives an empty list, which callers treat as nothing to show.
    std::vector<Ref<LevelSelectionDisplay>> out;
    if (!parent) return out;
    for (int i = 0; i < parent->childCount(); ++i)
        if (auto* d = parent->GetChild(i)->GetComponent<LevelSelectionDisplay>())
            out.emplace_back(d);
    return out;
}

// Shows the badge of level index b against the level reached n.
void ShowBadge(LevelSelectionDisplay& d, int b, int n) {
    // With n = 4, index 3 reads 4 and is completed, index 4 reads 5 and is current, and index 5
    // reads 6 and is locked.
    d.SetLevelNo(b + 1);
    if (b < n)
        d.Completed();
    else if (b == n)
        d.CurrentLevel();
    else
        d.Locked();
}

}  // namespace

void LevelSelectionButton::LockButton() {
    SetInteractable(gameObject(), false);
    if (auto* l = Lock.get()) l->SetActive(true);
}

void LevelSelectionButton::UnlockButton() {
    SetInteractable(gameObject(), true);
    if (auto* l = Lock.get()) l->SetActive(false);
}

void LevelSelectionDisplay::SetLevelNo(int l) {
    // The number goes into the text of all three states, so a later change of state needs no
    // rewrite.
    levelNo_ = l;
    for (auto* t :
         {levelNoDisplayLocked.get(), levelNoDisplayCompleted.get(), levelNoDisplayCurrent.get()})
        if (t) t->text = std::to_string(l);
}

void LevelSelectionDisplay::ShowOnly(State s) {
    state_ = s;
    if (auto* o = LockDisplay.get()) o->SetActive(s == State::Locked);
    if (auto* o = CompletedDisplay.get()) o->SetActive(s == State::Completed);
    if (auto* o = CurrentLevelDisplay.get()) o->SetActive(s == State::Current);
    // Completed levels stay pressable as well as the current one, so they can be played again.
    SetInteractable(gameObject(), s != State::Locked);
}

void LevelSelectionDisplay::Locked() {
    ShowOnly(State::Locked);
}
void LevelSelectionDisplay::Completed() {
    ShowOnly(State::Completed);
}
void LevelSelectionDisplay::CurrentLevel() {
    ShowOnly(State::Current);
}

void SelectionSceneButtons::Start() {
    SelectedLevelButtonStyle = QELTGameplaySettings::getButtonsTypeInLevelSelectionIndex();
    if (std::none_of(LevelButtonStyleParents.begin(), LevelButtonStyleParents.end(),
                     [](const Ref<Object>& o) { return static_cast<bool>(o); })) {
        // Leaves before any progress is read or written, so a scene without a grid does not touch
        // the stored unlock count.
        NotUsed = true;
        return;
    }
    const int styles = static_cast<int>(LevelButtonStyleParents.size());
    if (SelectedLevelButtonStyle < 0 || SelectedLevelButtonStyle >= styles ||
        !LevelButtonStyleParents[static_cast<size_t>(SelectedLevelButtonStyle)]) {
        Log::Warning("SelectionSceneButtons: no button style " +
                     std::to_string(SelectedLevelButtonStyle) + "; showing the first");
        SelectedLevelButtonStyle = 0;
        // This search must end, because the check at the top found at least one style parent. With
        // an empty entry 0 and a filled entry 1, a setting of 7 ends on 1.
        while (!LevelButtonStyleParents[static_cast<size_t>(SelectedLevelButtonStyle)])
            ++SelectedLevelButtonStyle;
    }
    for (auto& p : LevelButtonStyleParents)
        if (p) p->SetActive(false);
    LevelButtonsParent = LevelButtonStyleParents[static_cast<size_t>(SelectedLevelButtonStyle)];
    LevelButtonsParent->SetActive(true);

    TotalLevels = keys::TotalLevels.Get();
    Log::Info("Getting Total Levels " + std::to_string(TotalLevels));
    UnlockedLevelsCount = keys::UnlockedLevelsCount.Get();
    if (UnlockedLevelsCount == 0) {
        // The local copy is raised along with the stored count, because the loop below unlocks
        // buttons from the copy and would otherwise lock the first level.
        UnlockedLevelsCount = 1;
        Progress::UnlockLevels(1, "button grid first used");
    }
    LevelButtons.clear();
    for (int i = 0; i < LevelButtonsParent->childCount(); ++i)
        LevelButtons.emplace_back(LevelButtonsParent->GetChild(i));
    // The smaller count limits the loop, so 50 levels on 30 buttons touch only those 30, and
    // buttons beyond the last level are left as they are.
    const int shown = std::min(TotalLevels, static_cast<int>(LevelButtons.size()));
    if (shown < TotalLevels)
        Log::Warning("SelectionSceneButtons: the style has " + std::to_string(LevelButtons.size()) +
                     " buttons for " + std::to_string(TotalLevels) + " levels");
    for (int j = 0; j < shown; ++j) {
        auto* b = LevelButtons[static_cast<size_t>(j)]->GetComponent<LevelSelectionButton>();
        if (!b) continue;
        if (j < UnlockedLevelsCount)
            b->UnlockButton();
        else
            b->LockButton();
    }
}

void SelectionSceneButtons::LevelDidSelected(int no) {
    const int shown = std::min(TotalLevels, static_cast<int>(LevelButtons.size()));
    // With 30 buttons shown and 5 levels unlocked, 0 to 4 pass. The floor of one keeps level 0
    // open to choice even when the count is below one.
    if (no < 0 || no >= shown || no >= std::max(UnlockedLevelsCount, 1)) {
        Log::Warning("SelectionSceneButtons: level " + std::to_string(no) +
                     " cannot be chosen (locked or not in the grid)");
        return;
    }
    // Only remembers the choice; nothing is stored or loaded until NextButtonPressed.
    sLevelNo = no;
}

void SelectionSceneButtons::NextButtonPressed() {
    // Checked first, so a press without a life leaves the stored selection and the picked level
    // unchanged.
    if (!LivesScreens::LifeLeftForPlay()) return;
    Progress::SelectLevel(sLevelNo, "button grid");
    Managers::GameManager::LevelPicked() = sLevelNo;
    QELTApplication::LoadLevel(SceneNames::Gameplay);
}

void SelectionSceneButtons::BackButtonPress() {
    QELTApplication::LoadLevel(SceneNames::MainMenu);
}

void SelectionSceneButtons::StoreButtonPressed() {
    meta::keys::StoreBackScene.Set(SceneNames::LevelSelection);
    QELTApplication::LoadLevel(SceneNames::Store);
}

void SelectionSceneButtons::ProductsPurchaseButtonPressed() {
    meta::keys::ProductBackScene.Set(SceneNames::LevelSelection);
    QELTApplication::LoadLevel(SceneNames::ProductPurchase);
}

int SelectionSceneHandler::GetTotalSavedLevels() {
    if (!keys::TotalLevels.Has()) Progress::SetLevelCount(TotalLevels, "level list");
    // The key is looked up again after the write, and the count held here answers if it is still
    // absent.
    return keys::TotalLevels.Has() ? keys::TotalLevels.Get() : TotalLevels;
}

int SelectionSceneHandler::GetSavedLevelNumber() {
    // A saved level of 25 in a list of 20 gives 19. The outer max turns the -1 of an empty list
    // into 0.
    return std::max(0, std::min(keys::CurrentLevel.Get(), GetTotalSavedLevels() - 1));
}

void SelectionSceneHandler::Awake() {
    LevelButtons = Displays(LevelDisplayParent.get());
    if (LevelButtons.empty()) {
        Log::Warning("SelectionSceneHandler: the list has no level displays; nothing is stored");
        return;
    }
    TotalLevels = static_cast<int>(LevelButtons.size());
    // The number of badges decides the level count. It must be stored before the saved level is
    // read, since that read is clamped against the stored count.
    if (keys::TotalLevels.Get() != TotalLevels) Progress::SetLevelCount(TotalLevels, "level list");
    current_ = GetSavedLevelNumber();
    for (int j = 0; j < TotalLevels; ++j)
        if (auto* d = LevelButtons[static_cast<size_t>(j)].get()) ShowBadge(*d, j, current_);
}

// current_ is clamped to the stored count rather than to the badges, so it is checked against the
// list again before indexing.
void SelectionSceneHandler::Start() {
    // Scrolled once the screen's layout is in place.
    if (LevelButtons.empty() || current_ >= static_cast<int>(LevelButtons.size())) return;
    auto* s = scroll.get();
    auto* d = LevelButtons[static_cast<size_t>(current_)].get();
    auto* rt = d ? d->GetComponent<RectTransform>() : nullptr;
    if (s && rt) FocusScrollOn(*s, *rt);
}

void SelectionSceneHandler::PlayButtonPressed() {
    Play(current_);
}

void SelectionSceneHandler::LevelDidPicked(int levelIndex) {
    // With current_ at 7, indexes 0 to 7 can be played, so finished levels are accepted too.
    if (levelIndex < 0 || levelIndex > current_ ||
        levelIndex >= static_cast<int>(LevelButtons.size())) {
        Log::Warning("SelectionSceneHandler: level " + std::to_string(levelIndex + 1) +
                     " is locked");
        return;
    }
    Play(levelIndex);
}

void SelectionSceneHandler::Play(int levelIndex) {
    // leaving_ is set only once a life is confirmed: a refused press can be repeated, while
    // further presses during the cover's delay do nothing.
    if (leaving_ || !LivesScreens::LifeLeftForPlay()) return;
    leaving_ = true;
    Log::Info("Level selection: playing level " + std::to_string(levelIndex + 1));
    Progress::SelectLevel(levelIndex, "level selection");
    Managers::GameManager::LevelPicked() = levelIndex;
    std::string scene = GamePlaySceneName;
    // The scene name is captured by value, so the delayed call does not depend on a local that is
    // gone by then.
    auto open = [scene] { Engine::Current().scenes().LoadScene(scene); };
    auto* cover = BlackOut.get();
    if (!cover) return open();
    cover->gameObject().SetActive(true);
    cover->Show();
    // The load waits CoverSeconds so the cover has time to show; without a cover it happens at
    // once.
    Invoke(CoverSeconds, open);
}

int LevelSelectionHandlerAutoFixed::GetSavedLevelNumber() {
    return keys::CurrentLevel.Get();
}

void LevelSelectionHandlerAutoFixed::PlayButtonPressed() {
    if (!LivesScreens::LifeLeftForPlay()) return;
    Engine::Current().scenes().LoadScene(GamePlaySceneName);
}

void LevelSelectionHandlerAutoFixed::Awake() {
    LevelButtons = Displays(LevelDisplayParent.get());
    const int slots = static_cast<int>(LevelButtons.size());
    if (slots == 0) {
        Log::Warning("LevelSelectionHandlerAutoFixed: the window has no slots");
        return;
    }
    const int n = GetSavedLevelNumber();
    const int first = n - slots / 2;
    // Slot o is where the current level lands. With 5 slots and level 10, first is 8 and o is 2,
    // so the slots hold 8 to 12. With level 1, first would be -1, so the slots hold 0 to 4 and o
    // is 1.
    const int o = first < 0 ? n : slots / 2;
    for (int j = 0; j < slots; ++j) {
        auto* d = LevelButtons[static_cast<size_t>(j)].get();
        if (!d) continue;
        const int b = first < 0 ? j : j + first;
        ShowBadge(*d, b, n);
        if (b == n)
            if (auto* s = scroll.get())
                if (auto* rt = d->GetComponent<RectTransform>()) FocusScrollOn(*s, *rt);
        // Measured from slot o, so the current level sits exactly at center and its neighbours lie
        // whole steps of spacing to either side.
        const float along = center + static_cast<float>(spacing * (j - o));
        const Vec2 pos = buttonsLayout == ButtonsLayout::Vertical ? Vec2{0, along} : Vec2{along, 0};
        if (auto* rt = d->GetComponent<RectTransform>()) rt->anchoredPosition = pos;
        Log::Info(" Setting Position  (" + std::to_string(pos.x) + ", " + std::to_string(pos.y) +
                  ")");
    }
}

void RefreshLevelNoOnStart::Start() {
    // A label assigned beforehand is kept; otherwise the text on this same object is used, and
    // with neither nothing is written.
    if (!Label) Label = gameObject().GetComponent<Text>();
    if (auto* t = Label.get())
        t->text = LevelPrefix + std::to_string(keys::SelectedLevel.Get() + 1);
}

}  // namespace jam::shell
