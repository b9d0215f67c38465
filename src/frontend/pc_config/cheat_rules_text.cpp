/*
 * Turns a game's cheat rules into short text. The summary relies on the retail check to decide
 * whether one word is enough.
 */
#include "frontend/pc_config/cheat_rules_text.h"

#include "world/game_state/cheat_rules.h"

std::string price_divisor_text(std::int32_t divisor)
{
    if (divisor == 1)
        return "RETAIL";
    if (divisor <= 0)
        return "FREE";
    return "1/" + std::to_string(divisor);
}

bool cheat_rules_retail(const CheatRules& rules)
{
    return rules.tune_divisor == 1 && rules.shop_divisor == 1 && rules.money_won == 1 &&
           rules.infinite_money == 0;
}

std::string cheats_summary_text(const CheatRules& rules)
{
    // An unmarked game with changed rules still gets the full line: a tune divisor of 2 gives
    // "retail, tune 1/2, shop RETAIL, money won x1".
    if (rules.cheated == 0 && cheat_rules_retail(rules))
        return "retail";
    std::string text = rules.cheated != 0 ? "cheated" : "retail";
    if (rules.infinite_money != 0)
        text += ", infinite money";
    text += ", tune " + price_divisor_text(rules.tune_divisor);
    text += ", shop " + price_divisor_text(rules.shop_divisor);
    text += ", money won x" + std::to_string(rules.money_won);
    return text;
}
