#include "platform/core/ComponentTypes.h"

#include <unordered_map>

#include "platform/core/Component.h"

namespace jam {

namespace detail {

int ComponentTypeNumber(const std::type_info& type) {
    // Keyed by the type_info's address: two copies of one type's type_info would only give
    // that type two numbers, each with answers of its own, never a wrong answer.
    static std::unordered_map<const std::type_info*, int> numbers;
    auto [it, added] = numbers.try_emplace(&type, static_cast<int>(numbers.size()));
    return it->second;
}

}  // namespace detail

ComponentRegistry::~ComponentRegistry() {
    for (auto& list : byType_)
        for (Component* c : list) c->registry_ = nullptr;
}

void ComponentRegistry::Add(Component* c) {
    if (c->registry_ || c->typeNumber_ < 0) return;
    if (c->typeNumber_ >= static_cast<int>(byType_.size())) byType_.resize(c->typeNumber_ + 1);
    auto& list = byType_[c->typeNumber_];
    c->registry_ = this;
    c->registryIndex_ = static_cast<int>(list.size());
    list.push_back(c);
}

void ComponentRegistry::Remove(Component* c) {
    if (c->registry_ != this) return;
    auto& list = byType_[c->typeNumber_];
    // The last one takes the leaver's place: no order is promised.
    Component* last = list.back();
    list[c->registryIndex_] = last;
    last->registryIndex_ = c->registryIndex_;
    list.pop_back();
    c->registry_ = nullptr;
    c->registryIndex_ = -1;
}

}  // namespace jam
