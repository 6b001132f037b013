/*
 * Keeps named templates, pictures, sounds and texts in maps and hands them out on request.
 * Registering a name again replaces its entry. Pictures may wait as draw functions until first
 * asked for, and texts fall back to files in the assets folder, which JSON settings are then
 * parsed from. Lookups that find nothing return null or nullopt.
 */
#include "platform/core/Resources.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/AppFolder.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Picture.h"

namespace jam {

namespace fs = std::filesystem;

void Resources::RegisterTemplate(const std::string& name, Template t) {
    templates_[name] = std::move(t);
}

Object* Resources::Instantiate(const std::string& name, Object* parent) {
    auto it = templates_.find(name);
    if (it == templates_.end()) {
        Log::Error("Resource '" + name + "' not found");
        return nullptr;
    }
    Template t = it->second;  // the builder may register templates
    return Instantiate(t, parent);
}

Object* Resources::Instantiate(const Template& t, Object* parent) {
    if (!t) return nullptr;
    Engine& e = Engine::Current();
    e.BeginBuild();
    Object* o = t(parent);
    e.EndBuild();
    return o;
}

void Resources::RegisterPicture(const std::string& name, std::shared_ptr<Picture> picture) {
    // A picture that already has a name keeps it, so one picture registered under two names
    // carries the first.
    if (picture && picture->name.empty()) picture->name = name;
    sources_.erase(name);
    pictures_[name] = std::move(picture);
}

void Resources::RegisterPictureSource(const std::string& name,
                                      std::function<std::shared_ptr<Picture>()> draw) {
    // GetPicture looks in pictures_ first, so a picture left there would hide the new source.
    pictures_.erase(name);
    sources_[name] = std::move(draw);
}

std::shared_ptr<Picture> Resources::GetPicture(const std::string& name) const {
    auto it = pictures_.find(name);
    if (it != pictures_.end()) return it->second;
    auto source = sources_.find(name);
    if (source == sources_.end()) return nullptr;
    // The source leaves the map before it runs, so a draw function that asks for its own name gets
    // null instead of recursing. A null result is stored too, so drawing is not tried again.
    auto draw = std::move(source->second);
    sources_.erase(source);
    auto picture = draw ? draw() : nullptr;
    pictures_[name] = picture;
    return picture;
}

void Resources::RegisterClip(const std::string& name, std::shared_ptr<const AudioClip> clip) {
    clips_[name] = std::move(clip);
}

std::shared_ptr<const AudioClip> Resources::GetClip(const std::string& name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second;
}

void Resources::RegisterText(const std::string& name, std::string text) {
    texts_[name] = std::move(text);
}

std::string Resources::assetsDir() const {
    const auto& cfg = Engine::Current().config();
    if (!cfg.assetsDir.empty()) return cfg.assetsDir;
    // Only a non-empty answer is kept; an empty one makes the next call search again.
    if (foundAssets_.empty()) foundAssets_ = Paths::FindAssets();
    return foundAssets_;
}

std::optional<std::string> Resources::LoadText(const std::string& name) const {
    if (auto it = texts_.find(name); it != texts_.end()) return it->second;
    // Asset names are the game's own; still, never leave the assets folder.
    if (name.empty() || name.find("..") != std::string::npos || name.front() == '/')
        return std::nullopt;
    fs::path dir = assetsDir();
    // The exact name wins: "ui" tries "ui", then "ui.json", then "ui.txt". A directory called "ui"
    // is passed over.
    for (const fs::path& p : {dir / name, dir / (name + ".json"), dir / (name + ".txt")}) {
        std::error_code ec;
        if (!fs::is_regular_file(p, ec)) continue;
        std::ifstream in(p, std::ios::binary);
        if (!in) continue;
        std::ostringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    return std::nullopt;
}

std::optional<nlohmann::json> Resources::LoadJson(const std::string& name) const {
    auto text = LoadText(name);
    if (!text) {
        Log::Warning("Settings asset '" + name + "' not found; using defaults");
        return std::nullopt;
    }
    // With exceptions turned off, a syntax error comes back as a discarded value, tested below.
    auto j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded()) {
        Log::Error("Settings asset '" + name + "' is not valid JSON; using defaults");
        return std::nullopt;
    }
    return j;
}

}  // namespace jam
