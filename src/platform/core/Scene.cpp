/*
 * Keeps the named scene builders and swaps the active scene for another. LoadScene and
 * LoadSceneAsync only record a request; EndOfFrame later advances the async loads, picks at most
 * one target and hands it to SwitchTo. SwitchTo tears down the old object tree before it runs the
 * builder for the new one. The persistent scene is not touched by a switch.
 */
#include "platform/core/Scene.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"

namespace jam {

Scene::Scene(std::string name) : name_(std::move(name)) {}
Scene::~Scene() = default;

SceneManager::SceneManager()
    : active_(std::make_unique<Scene>("")),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad")) {}

void SceneManager::Register(const std::string& name, SceneBuilder builder) {
    builders_[name] = std::move(builder);
}

std::vector<std::string> SceneManager::Names() const {
    std::vector<std::string> out;
    for (auto& [n, b] : builders_) out.push_back(n);
    return out;
}

const std::string& SceneManager::activeName() const {
    return active_->name();
}

bool SceneManager::LoadScene(const std::string& name) {
    if (!Has(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it is not a scene of the game");
        return false;
    }
    // A second call in the same frame replaces the first, so the last name wins.
    pending_ = name;
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    if (!Has(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it is not a scene of the game");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName = name;
    async_.push_back(op);
    return op;
}

// A plain LoadScene request beats an async load that is ready. With asyncLoadSeconds at 0.5, a
// frame of 0.1 s gives a step of 0.2 and adds 0.18 to progress; zero or less fills it in one
// frame.
void SceneManager::EndOfFrame(double realDt) {
    std::string target = pending_;
    pending_.clear();
    std::shared_ptr<AsyncOperation> finished;
    for (auto& op : async_) {
        if (op->isDone) continue;
        float step = asyncLoadSeconds > 0 ? static_cast<float>(realDt / asyncLoadSeconds) : 1.f;
        op->progress = std::min(0.9f, op->progress + step * 0.9f);
        // Without allowSceneActivation a load stays in the list at 0.9 until the flag is set.
        if (target.empty() && !finished && op->progress >= 0.9f && op->allowSceneActivation)
            finished = op;
    }
    if (finished) target = finished->sceneName;
    if (target.empty()) return;
    if (finished) {
        finished->progress = 1.f;
        finished->isDone = true;
    }
    // Any other load in flight is abandoned with the scene that started it.
    async_.clear();
    SwitchTo(target);
}

void SceneManager::UnloadActive() {
    Engine& e = Engine::Current();
    std::vector<std::unique_ptr<Object>> old = std::move(active_->roots_);
    active_->roots_.clear();
    for (auto& r : old) e.RunHooksForDestroy(r.get());
    old.clear();
}

void SceneManager::SwitchTo(const std::string& name) {
    Engine& e = Engine::Current();
    auto oldScene = std::move(active_);
    active_ = std::make_unique<Scene>(name);
    // Objects created by OnDestroy hooks of the old scene land in the new one.
    std::vector<std::unique_ptr<Object>> old = std::move(oldScene->roots_);
    // The hooks run while all the old roots still exist; only then does clear free them.
    for (auto& r : old) e.RunHooksForDestroy(r.get());
    old.clear();
    oldScene.reset();
    auto it = builders_.find(name);
    if (it == builders_.end()) return;
    e.BeginBuild();
    it->second(*active_);
    e.EndBuild();
}

}  // namespace jam
