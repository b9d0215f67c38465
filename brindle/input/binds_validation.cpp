/*
 * Filters the binds of profiles against an action registry and records an issue for each bind
 * removed. One template does the filtering for the three bind types, taking the registry lookup
 * and the target field as callables. Lists are filtered first, then the profile is rebuilt from
 * what remains, and the issues of all profiles are joined in order.
 */
#include "brindle/input/binds_validation.h"

#include <algorithm>
#include <string>
#include <utility>

#include "brindle/input/bind_equality.h"

namespace {

BindsIssue make_issue(std::int32_t kind, std::int32_t profile_id, std::int32_t source, std::int32_t target)
{
    // The kind is also the index into kBindsIssueTexts, so new kinds and texts must be added in
    // step. Kind 0 with source 4 and target 9 gives "removed missing action bind: source 4 target
    // 9".
    std::string message(kBindsIssueTexts[kind]);
    message += ": source ";
    message += std::to_string(source);
    message += " target ";
    message += std::to_string(target);
    return BindsIssue{kind, profile_id, source, target, std::move(message)};
}

// Keeps the binds whose target is known and that repeat no kept bind, in order.
template <typename Bind, typename Known, typename Target>
std::vector<Bind> keep_valid(const std::vector<Bind>& binds, Known known, Target target_of,
                             std::int32_t missing_kind, std::int32_t duplicate_kind, std::int32_t profile_id,
                             std::vector<BindsIssue>& issues)
{
    std::vector<Bind> kept;
    for (const Bind& bind : binds) {
        const std::int32_t target = target_of(bind);
        // The target is checked before repeats, so two equal binds to an unknown target give two
        // missing issues and no duplicate one.
        if (!known(target)) {
            issues.push_back(make_issue(missing_kind, profile_id, bind.code, target));
            continue;
        }
        // Compares with kept binds only, so the first of equal binds survives. For 1 to 5, 1 to 5,
        // 2 to 9 with 9 unknown, one bind stays, with a duplicate and then a missing issue.
        if (std::any_of(kept.begin(), kept.end(), [&bind](const Bind& k) { return same_bind(k, bind); })) {
            issues.push_back(make_issue(duplicate_kind, profile_id, bind.code, target));
            continue;
        }
        kept.push_back(bind);
    }
    return kept;
}

} // namespace

std::vector<BindsIssue> validate_bind_lists(std::int32_t profile_id, std::vector<ButtonBind>& buttons,
                                            std::vector<Axis1dBind>& axes_1d,
                                            std::vector<Axis2dBind>& axes_2d, const ActionRegistry& registry)
{
    std::vector<BindsIssue> issues;
    // keep_valid builds a new list, so assigning over its own input is fine. The three calls share
    // issues, and their order sets the order of the issues.
    buttons = keep_valid(
        buttons, [&registry](std::int32_t id) { return registry.has_button_action(id); },
        [](const ButtonBind& b) { return b.action; }, kBindsIssueMissingAction, kBindsIssueDuplicateButton,
        profile_id, issues);
    axes_1d = keep_valid(
        axes_1d, [&registry](std::int32_t id) { return registry.has_axis_1d(id); },
        [](const Axis1dBind& b) { return b.axis; }, kBindsIssueMissingAxis1d, kBindsIssueDuplicateAxis1d,
        profile_id, issues);
    axes_2d = keep_valid(
        axes_2d, [&registry](std::int32_t id) { return registry.has_axis_2d(id); },
        [](const Axis2dBind& b) { return b.axis; }, kBindsIssueMissingAxis2d, kBindsIssueDuplicateAxis2d,
        profile_id, issues);
    return issues;
}

std::vector<BindsIssue> validate_binds_profile(BindsProfile& profile, const ActionRegistry& registry)
{
    std::vector<ButtonBind> buttons = profile.button_binds();
    std::vector<Axis1dBind> axes_1d = profile.axis_1d_binds_list();
    std::vector<Axis2dBind> axes_2d = profile.axis_2d_binds_list();
    std::vector<BindsIssue> issues = validate_bind_lists(profile.id, buttons, axes_1d, axes_2d, registry);

    // The name can be moved out because profile is replaced whole below. Only id, name and the
    // three lists are carried over, so anything else added to BindsProfile must be copied here
    // too.
    BindsProfile rebuilt(profile.id, std::move(profile.name));
    for (const ButtonBind& bind : buttons)
        rebuilt.add_button_bind(bind);
    for (const Axis1dBind& bind : axes_1d)
        rebuilt.add_axis_1d_bind(bind);
    for (const Axis2dBind& bind : axes_2d)
        rebuilt.add_axis_2d_bind(bind);
    profile = std::move(rebuilt);
    return issues;
}

std::vector<BindsIssue> validate_all_binds_profiles(std::vector<BindsProfile>& profiles,
                                                    const ActionRegistry& registry)
{
    std::vector<BindsIssue> issues;
    for (BindsProfile& profile : profiles) {
        std::vector<BindsIssue> more = validate_binds_profile(profile, registry);
        // Moves the issues so that their message strings are not copied.
        issues.insert(issues.end(), std::make_move_iterator(more.begin()),
                      std::make_move_iterator(more.end()));
    }
    return issues;
}
