#pragma once
#include <string>
#include <type_traits>

#include "platform/prefs/PrefStore.h"

namespace jam {

// A pref key with its type and default in one declaration, so a key is spelled once and every
// read agrees on what an absent key means:
//     inline constexpr PrefKey<int> QualityLevel{"QualityLevel", 2};
// The default of a string key is a C string, so keys stay constexpr.
template <class T>
struct PrefKey {
    static_assert(std::is_same_v<T, int> || std::is_same_v<T, float> ||
                      std::is_same_v<T, std::string>,
                  "a pref holds an int, a float or a string");
    using Default = std::conditional_t<std::is_same_v<T, std::string>, const char*, T>;

    const char* name;
    Default def;

    T Get() const { return Get(Prefs::Store()); }
    T Get(const PrefStore& store) const {
        if constexpr (std::is_same_v<T, int>)
            return store.GetInt(name, def);
        else if constexpr (std::is_same_v<T, float>)
            return store.GetFloat(name, def);
        else
            return store.GetString(name, def);
    }
    bool Has() const { return Prefs::Store().HasKey(name); }
    void Set(const T& v) const { Set(Prefs::Store(), v); }
    void Set(PrefStore& store, const T& v) const {
        if constexpr (std::is_same_v<T, int>)
            store.SetInt(name, v);
        else if constexpr (std::is_same_v<T, float>)
            store.SetFloat(name, v);
        else
            store.SetString(name, v);
    }
    void Delete() const { Prefs::Store().DeleteKey(name); }
};

// A family of keys that share a prefix and differ by an index ("HelpShown" + 3).
template <class T>
struct PrefKeyFamily {
    const char* prefix;
    typename PrefKey<T>::Default def;

    std::string Name(int index) const { return prefix + std::to_string(index); }
    T Get(int index) const { return Key(index).Get(); }
    bool Has(int index) const { return Prefs::Store().HasKey(Name(index)); }
    void Set(int index, const T& v) const { Key(index).Set(v); }

private:
    struct Owned {
        std::string name;
        typename PrefKey<T>::Default def;
        T Get() const { return PrefKey<T>{name.c_str(), def}.Get(); }
        void Set(const T& v) const { PrefKey<T>{name.c_str(), def}.Set(v); }
    };
    Owned Key(int index) const { return {Name(index), def}; }
};

}  // namespace jam
