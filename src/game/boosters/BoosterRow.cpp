/*
 * Compares each frame the boosters that apply with those laid out last, and rebuilds the row only
 * when that list differs.
 */
#include "game/boosters/BoosterRow.h"

#include "platform/ui/RectTransform.h"

namespace jam::game::boosters {

void BoosterRow::Update() {
    std::vector<Booster*> shown;
    for (auto& b : boosters)
        if (b && b->Applies()) shown.push_back(b.get());
    // laidOut_ forces the first pass: with no booster applying, both lists are empty and the views
    // would never be hidden.
    if (laidOut_ && shown == shown_) return;
    laidOut_ = true;
    shown_ = shown;
    for (auto& b : boosters)
        if (b && b->view) b->view->SetActive(false);
    // Three boosters at spacing 200 start at -200 and stand at -200, 0 and 200. The size check
    // keeps the unsigned subtraction from wrapping on an empty row.
    const float x0 = -0.5f * spacing * static_cast<float>(shown.size() > 0 ? shown.size() - 1 : 0);
    for (size_t i = 0; i < shown.size(); ++i) {
        Booster* b = shown[i];
        if (!b->view) continue;
        b->view->SetActive(true);
        if (auto* rt = b->view->GetComponent<jam::RectTransform>())
            rt->anchoredPosition = {x0 + spacing * static_cast<float>(i), rt->anchoredPosition.y};
        b->UpdateUI();
    }
}

}  // namespace jam::game::boosters
