#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "brindle/api/setting_value.h"

// Typed settings under dotted text keys, compared byte for byte. The getters never
// convert between kinds: a value of another kind answers the default. The setters
// change memory only; the owner of the store saves it.
class SettingsStore {
public:
    // Transparent, so that a look-up by string_view makes no key copy.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    using Map = std::unordered_map<std::string, SettingValue, KeyHash, std::equal_to<>>;

    std::int32_t get_int(std::string_view key, std::int32_t fallback) const;
    float get_float(std::string_view key, float fallback) const;
    std::string get_string(std::string_view key, const std::string& fallback) const;
    SettingVec2 get_vec2(std::string_view key, float fallback_x, float fallback_y) const;

    void set_int(std::string_view key, std::int32_t value);
    void set_float(std::string_view key, float value);
    void set_string(std::string_view key, std::string value);
    void set_vec2(std::string_view key, float x, float y);
    void set(std::string_view key, SettingValue value);

    // The stored value, or null; the pointer lives until the key is removed or the
    // store is cleared or replaced.
    const SettingValue* find(std::string_view key) const;
    SettingValue* find(std::string_view key);
    // Inserts a copy of value when the key is absent; true when it inserted.
    bool insert_missing(std::string_view key, const SettingValue& value);
    void remove(std::string_view key);
    void clear() { values_.clear(); }

    bool empty() const { return values_.empty(); }
    std::size_t size() const { return values_.size(); }
    // Every entry once, in no defined order.
    const Map& entries() const { return values_; }
    // The keys in ascending byte order, the order every writer uses.
    std::vector<std::string> sorted_keys() const;

    friend bool operator==(const SettingsStore&, const SettingsStore&) = default;

private:
    Map values_;
};
