#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace jam {

class Object;

class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    const std::string& name() const { return name_; }
    const std::vector<std::unique_ptr<Object>>& roots() const { return roots_; }
    int rootCount() const { return static_cast<int>(roots_.size()); }

private:
    friend class Object;
    friend class SceneManager;
    friend class Engine;
    std::string name_;
    std::vector<std::unique_ptr<Object>> roots_;
};

// A running asynchronous scene load. Progress rises to 0.9 while the scene "loads"; with
// allowSceneActivation it then switches at the end of a frame and reads 1 and done.
class AsyncOperation {
public:
    float progress = 0;
    bool isDone = false;
    bool allowSceneActivation = true;
    std::string sceneName;
};

using SceneBuilder = std::function<void(Scene&)>;

class SceneManager {
public:
    void Register(const std::string& name, SceneBuilder builder);
    bool Has(const std::string& name) const { return builders_.count(name) > 0; }
    std::vector<std::string> Names() const;

    // Switches at the end of the current frame. Unknown names are refused with a log line
    // and return false.
    bool LoadScene(const std::string& name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);

    Scene& active() { return *active_; }
    const std::string& activeName() const;
    Scene& persistent() { return *persistent_; }

    // How long an asynchronous load takes to reach 0.9, in real seconds.
    float asyncLoadSeconds = 0.5f;

private:
    friend class Engine;
    SceneManager();
    void EndOfFrame(double realDt);  // advances async loads and performs a pending switch
    void SwitchTo(const std::string& name);
    void UnloadActive();

    std::map<std::string, SceneBuilder> builders_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::string pending_;
    std::vector<std::shared_ptr<AsyncOperation>> async_;
};

}  // namespace jam
