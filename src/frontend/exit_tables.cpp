/*
 * Answers which state follows when a state ends with a given exit index. Most answers come from
 * three constant tables of rows, searched one after the other; the versus area screen and the help
 * conversations are worked out in code. exit_table_next tries the four lookups in turn and takes
 * the exit index itself as the next state when none knows the state. A lookup that returns false
 * leaves next untouched, which is what lets them be chained.
 */
#include "frontend/exit_tables.h"

#include <array>
#include <cstddef>

#include "frontend/state_id.h"

namespace {

constexpr std::int32_t I = kExitIgnored;
constexpr std::int32_t kExitItself = -2; // the exit index is the next state
constexpr std::size_t kExitTableColumns = 8;

// A state's row: the next state by exit index, and for every index past the columns.
struct ExitTableRow {
    std::int32_t state;
    std::array<std::int32_t, kExitTableColumns> by_index;
    std::int32_t otherwise;
};

constexpr ExitTableRow all_to(std::int32_t state, std::int32_t next)
{
    return {state, {next, next, next, next, next, next, next, next}, next};
}

constexpr ExitTableRow kMainExits[] = {
    {1, {158, 40, 40, 40, 40, 40, 40, 40}, 40},
    all_to(2, 40),
    {3, {14, 8, 6, 6, 6, 6, 6, 6}, 6},
    {4, {14, 36, 22, 22, 22, 22, 22, 22}, 22},
    {6, {30, 6, 44, 44, 40, 10, I, I}, I},
    {8, {3, 19, 29, 32, 22, 41, I, I}, I},
    {9, {46, 40, 40, 40, 40, 40, 40, 40}, 40},
    {13, {14, 33, 38, 29, 32, 24, 39, 41}, I},
    {15, {41, 36, 22, 22, 22, 22, 22, 22}, 22},
    {17, {39, 21, 46, I, I, I, I, I}, I},
    {18, {45, 2, 2, 2, 2, 2, 2, 2}, 2},
    {21, {28, 17, 44, 26, 40, I, I, I}, I},
    {22, {8, 19, 4, 34, 15, 43, 33, 8}, 8},
    all_to(24, 13),
    {25, {22, 40, 22, 22, 22, 22, 22, 22}, 22},
    {26, {35, 16, 0, 21, 39, 160, I, I}, I},
    all_to(27, 41),
    {30, {5, 24, 24, 24, 24, 24, 24, 24}, 24},
    all_to(35, 26),
    {36, {14, 4, 34, 15, 43, 34, 34, 34}, 34},
    all_to(38, 13),
    {40, {1, 21, 21, 21, 21, 21, 21, 21}, 21},
    {41, {13, 8, 15, 27, 20, 34, I, I}, I},
    all_to(45, 2),
    {46, {25, 39, 39, 39, 39, 39, 39, 39}, 39},
    all_to(158, 18),
    all_to(160, 26),
};

// The story's movies are chained here: the ending (11) leads to the credits (37), which go to 24
// on exit 0 and otherwise through the secret movies (12) to 24.
constexpr ExitTableRow kMoreExits[] = {
    all_to(0, 26),
    all_to(10, 11),
    all_to(11, 37),
    all_to(12, 24),
    all_to(16, 26),
    all_to(20, 41),
    {29, {13, 8, 13, 13, 13, 13, 13, 13}, 13},
    all_to(31, 39),
    {33, {13, 22, 13, 13, 13, 13, 13, 13}, 13},
    {34, {41, 36, 22, 41, 41, 41, 41, 41}, 41},
    {37, {24, 12, 12, 12, 12, 12, 12, 12}, 12},
    {39, {31, 17, 43, 26, 13, kExitItself, kExitItself, kExitItself}, kExitItself},
    all_to(42, 19),
};

constexpr ExitTableRow kOverlayExits[] = {
    all_to(5, 30),
    {14, {13, 3, 4, 36, 43, 47, 43, 13}, 13},
    {32, {13, 8, 13, 13, 13, 13, 13, 13}, 13},
    {43, {39, 14, 22, 36, 39, 39, 39, 39}, 39},
    all_to(47, 14),
};

// Finds the state's row and reads its entry. The first row for a state wins, so a second one in
// the same table would have no effect.
template <std::size_t N>
bool exit_table_find(const ExitTableRow (&table)[N], std::int32_t state, std::int32_t exit_index,
                     std::int32_t& next)
{
    for (const ExitTableRow& row : table) {
        if (row.state != state)
            continue;
        // The cast turns a negative index into a very large one, so it takes otherwise instead of
        // reading before the array.
        const std::int32_t to = std::size_t(exit_index) < kExitTableColumns
                                    ? row.by_index[std::size_t(exit_index)]
                                    : row.otherwise;
        // With kExitItself the exit names the state: state 39 goes to 43 on exit 2, but to 5 on
        // exit 5 and to 12 on exit 12.
        next = to == kExitItself ? exit_index : to;
        return true;
    }
    return false;
}

constexpr std::int32_t kHelpTalkFirst = 105;
constexpr std::int32_t kHelpTalkLast = 128;
constexpr std::int32_t kHelpTalkExtra = 157;
constexpr std::int32_t kHelpMenu = 19;

} // namespace

bool exit_table_main(std::int32_t state, std::int32_t exit_index, std::int32_t& next)
{
    return exit_table_find(kMainExits, state, exit_index, next);
}

bool exit_table_versus(std::int32_t state, std::int32_t exit_index, std::int32_t& next)
{
    if (state != state_number(StateId::kVsAreaSelect))
        return false;
    next = exit_index == 1 ? state_number(StateId::kBattle) : state_number(StateId::kTitleReturn);
    return true;
}

bool exit_table_more(std::int32_t state, std::int32_t exit_index, std::int32_t help_caller_state,
                     std::int32_t& next)
{
    if (exit_table_find(kMoreExits, state, exit_index, next))
        return true;
    // The help menu's conversations go back to it.
    if ((state >= kHelpTalkFirst && state <= kHelpTalkLast) || state == kHelpTalkExtra) {
        // Only the kNone exit returns to the menu, and only while a help caller is recorded; any
        // other exit index is itself the next state.
        next = exit_index == state_number(StateId::kNone) && help_caller_state != 0 ? kHelpMenu : exit_index;
        return true;
    }
    return false;
}

bool exit_table_overlay(std::int32_t state, std::int32_t exit_index, std::int32_t& next)
{
    return exit_table_find(kOverlayExits, state, exit_index, next);
}

std::int32_t exit_table_next(std::int32_t state, std::int32_t exit_index, std::int32_t help_caller_state)
{
    // Rejected before the lookups, because a row or the final fallback would otherwise give a
    // negative exit a meaning.
    if (exit_index < 0)
        return kExitIgnored;
    std::int32_t next = kExitIgnored;
    // The three row tables have no state in common, so their order does not matter now; a state
    // added to two of them would follow the one tried first.
    if (exit_table_main(state, exit_index, next) || exit_table_versus(state, exit_index, next) ||
        exit_table_more(state, exit_index, help_caller_state, next) ||
        exit_table_overlay(state, exit_index, next))
        return next;
    // State 19, the help menu, has no row, so its exit index is the number of the state to enter.
    return exit_index;
}
