#include "brindle/api/settings_store.h"

#include <algorithm>
#include <utility>

std::int32_t SettingsStore::get_int(std::string_view key, std::int32_t fallback) const
{
    const SettingValue* v = find(key);
    return v != nullptr && v->kind() == SettingValueKind::Int ? std::get<std::int32_t>(v->value) : fallback;
}

float SettingsStore::get_float(std::string_view key, float fallback) const
{
    const SettingValue* v = find(key);
    return v != nullptr && v->kind() == SettingValueKind::Float ? std::get<float>(v->value) : fallback;
}

std::string SettingsStore::get_string(std::string_view key, const std::string& fallback) const
{
    const SettingValue* v = find(key);
    return v != nullptr && v->kind() == SettingValueKind::String ? std::get<std::string>(v->value) : fallback;
}

SettingVec2 SettingsStore::get_vec2(std::string_view key, float fallback_x, float fallback_y) const
{
    const SettingValue* v = find(key);
    return v != nullptr && v->kind() == SettingValueKind::Vec2 ? std::get<SettingVec2>(v->value)
                                                               : SettingVec2{fallback_x, fallback_y};
}

void SettingsStore::set(std::string_view key, SettingValue value)
{
    if (SettingValue* v = find(key)) {
        *v = std::move(value);
        return;
    }
    values_.emplace(std::string(key), std::move(value));
}

void SettingsStore::set_int(std::string_view key, std::int32_t value)
{
    set(key, SettingValue{value});
}

void SettingsStore::set_float(std::string_view key, float value)
{
    set(key, SettingValue{value});
}

void SettingsStore::set_string(std::string_view key, std::string value)
{
    set(key, SettingValue{std::move(value)});
}

void SettingsStore::set_vec2(std::string_view key, float x, float y)
{
    set(key, SettingValue{SettingVec2{x, y}});
}

const SettingValue* SettingsStore::find(std::string_view key) const
{
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

SettingValue* SettingsStore::find(std::string_view key)
{
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

bool SettingsStore::insert_missing(std::string_view key, const SettingValue& value)
{
    return values_.try_emplace(std::string(key), value).second;
}

void SettingsStore::remove(std::string_view key)
{
    if (const auto it = values_.find(key); it != values_.end())
        values_.erase(it);
}

std::vector<std::string> SettingsStore::sorted_keys() const
{
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& [key, value] : values_)
        keys.push_back(key);
    std::sort(keys.begin(), keys.end());
    return keys;
}
