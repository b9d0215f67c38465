#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

// An input code bound to a button action.
struct ButtonBind {
    std::int32_t code = 0;
    std::int32_t action = 0;

    friend bool operator==(const ButtonBind&, const ButtonBind&) = default;
};

// The part of a binds profile that the framework core reads: its id, its name and the
// codes bound to each button action.
struct BindsProfile {
    std::int32_t id = -1;
    std::string name;

    // False when an equal bind is already there.
    bool add_button_bind(const ButtonBind& bind)
    {
        std::vector<std::int32_t>& codes = codes_by_action_[bind.action];
        for (std::int32_t code : codes) {
            if (code == bind.code)
                return false;
        }
        codes.push_back(bind.code);
        return true;
    }
    // The codes bound to the action, in bind order; a shared empty list when none.
    const std::vector<std::int32_t>& inputs_for_action(std::int32_t action) const
    {
        static const std::vector<std::int32_t> none;
        const auto it = codes_by_action_.find(action);
        return it == codes_by_action_.end() ? none : it->second;
    }

private:
    std::unordered_map<std::int32_t, std::vector<std::int32_t>> codes_by_action_;
};
