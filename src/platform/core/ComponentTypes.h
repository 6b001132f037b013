#pragma once
#include <cstdint>
#include <typeinfo>
#include <vector>

namespace jam {

class Component;

// Looking a component up by type runs many times a frame (GetComponent, trigger bodies, bots
// reading the board). A dynamic_cast that fails walks the class tree comparing type names, so
// each most-derived component type gets a small number when a component of it is attached, and
// each type looked up keeps a table from that number to what dynamic_cast answered the first
// time it saw that pair of types. The answers are the casts' own; only the repeats are saved.
// Like the rest of the scene tree, this is for the logic thread only.
namespace detail {

// The number of a most-derived component type, given in the order types are first seen.
int ComponentTypeNumber(const std::type_info& type);

enum class CastAnswer : uint8_t { Unknown, Yes, No };

template <class T>
std::vector<CastAnswer>& CastAnswers() {
    static std::vector<CastAnswer> answers;
    return answers;
}

}  // namespace detail

// Every component attached and not yet destroyed, by the number of its most-derived type; the
// engine keeps one so a caller can reach all components of a type without walking the scenes.
class ComponentRegistry {
public:
    ComponentRegistry() = default;
    ~ComponentRegistry();
    ComponentRegistry(const ComponentRegistry&) = delete;
    ComponentRegistry& operator=(const ComponentRegistry&) = delete;

    void Add(Component* c);
    void Remove(Component* c);
    const std::vector<std::vector<Component*>>& byType() const { return byType_; }

private:
    std::vector<std::vector<Component*>> byType_;
};

}  // namespace jam
