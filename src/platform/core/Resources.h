#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Engine.h"

namespace jam {

class Object;
struct Picture;
class AudioClip;

// Builds an object tree under parent (or as a scene root when parent is null) and returns its
// root. Templates stand for designer-made prefabs.
using Template = std::function<Object*(Object* parent)>;

// Named templates, pictures and text assets. Text assets are looked up among the registered
// ones first, then as files under the application's assets folder ("name" or "name.json").
class Resources : public EngineService {
public:
    void RegisterTemplate(const std::string& name, Template t);
    bool HasTemplate(const std::string& name) const { return templates_.count(name) > 0; }
    // Instantiates inside a build scope, so Awake/OnEnable run once the whole tree exists and
    // Start waits for the next frame. Unknown names log an error and give null.
    Object* Instantiate(const std::string& name, Object* parent = nullptr);
    static Object* Instantiate(const Template& t, Object* parent = nullptr);

    void RegisterPicture(const std::string& name, std::shared_ptr<Picture> picture);
    // A picture drawn the first time it is asked for, so start-up draws only what it shows.
    void RegisterPictureSource(const std::string& name,
                               std::function<std::shared_ptr<Picture>()> draw);
    std::shared_ptr<Picture> GetPicture(const std::string& name) const;
    bool HasPicture(const std::string& name) const {
        return pictures_.count(name) > 0 || sources_.count(name) > 0;
    }

    // Sounds by name ("Sounds/Effects/Clicks/ClickSound"); an unknown name gives null.
    void RegisterClip(const std::string& name, std::shared_ptr<const AudioClip> clip);
    std::shared_ptr<const AudioClip> GetClip(const std::string& name) const;

    void RegisterText(const std::string& name, std::string text);
    std::optional<std::string> LoadText(const std::string& name) const;
    // A JSON settings asset; a missing or unparsable asset logs and gives nullopt so the
    // caller keeps its class defaults.
    std::optional<nlohmann::json> LoadJson(const std::string& name) const;

    std::string assetsDir() const;

private:
    std::map<std::string, Template> templates_;
    mutable std::map<std::string, std::shared_ptr<Picture>> pictures_;
    mutable std::map<std::string, std::function<std::shared_ptr<Picture>()>> sources_;
    std::map<std::string, std::string> texts_;
    mutable std::string foundAssets_;  // the search's answer, kept for the engine's life
    std::map<std::string, std::shared_ptr<const AudioClip>> clips_;
};

inline Resources& GetResources() {
    return Engine::Current().Service<Resources>();
}

}  // namespace jam
