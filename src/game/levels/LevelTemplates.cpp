/*
 * Ties template names to level files. Registration only stores a builder for each number; the file
 * is read, checked and built when the template is instantiated, so a bad file shows up then and
 * not at startup.
 */
#include "game/levels/LevelTemplates.h"

#include "game/levels/LevelKind.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace jam::game {

void RegisterLevelTemplates() {
    // The kinds come first, because the loop below can only register assets of kinds already in
    // the list.
    RegisterBuiltInLevelKinds();
    for (auto& kind : LevelKinds())
        if (kind.registerAssets) kind.registerAssets();
    auto& res = jam::GetResources();
    for (int n = 0; n < kLevelTemplateCount; ++n)
        res.RegisterTemplate("Level" + std::to_string(n),
                             [n](jam::Object* parent) { return BuildLevelFromAsset(n, parent); });
}

jam::Object* BuildLevelFromAsset(int n, jam::Object* parent) {
    const std::string file = LevelFileName(n);
    auto text = jam::GetResources().LoadText(file);
    if (!text) {
        jam::Log::Error("Level file '" + file + "' is missing");
        return nullptr;
    }
    std::string error;
    const LevelKind* kind = KindOfLevel(*text, error);
    if (kind) error = kind->check(*text);
    if (!kind || !error.empty()) {
        jam::Log::Error("Level file '" + file + "' is refused: " + error);
        return nullptr;
    }
    return kind->build(*text, "Level" + std::to_string(n), parent);
}

}  // namespace jam::game
