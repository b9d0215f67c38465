/*
 * Holds the rules by which sessions are named, compared and matched. The name functions turn
 * numbers into fixed strings and, for authority modes and candidate kinds, back again, with a
 * default for unknown input. Two descriptors are compared in two ways: strictly, field by field,
 * for equality, and leniently for joining, where a missing version, protocol or hash is no
 * obstacle. Both ways share the mod id normalisation, so the order of ids does not matter.
 */
#include "brindle/core/session_rules.h"

#include "brindle/core/session_compatibility.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace {

struct KindName {
    std::int32_t value;
    const char* name;
};

constexpr std::array<KindName, 6> kKindNames = {{
    {0, "loopback"},
    {1, "lan_direct"},
    {2, "public_direct"},
    {3, "nat_punch"},
    {4, "relay"},
    {5, "steam"},
}};

// Indexed by the phase number, so the order is part of the meaning: phase 4 is
// "trying_lan_direct".
constexpr std::array<const char*, 11> kPhaseNames = {
    "idle",
    "resolving_room",
    "checking_compatibility",
    "trying_loopback",
    "trying_lan_direct",
    "trying_public_direct",
    "trying_nat_punch",
    "trying_relay",
    "trying_steam",
    "connected",
    "failed",
};

// Indexed by the SessionCompatibility values; a new value there needs its text at the same
// position here.
constexpr std::array<const char*, 4> kCompatibilityNames = {
    "Compatible",
    "Needs content reload",
    "Wrong game version",
    "Wrong network protocol",
};

// An empty string means the side did not state a value, so "" against "1.2" is no conflict, while
// "1.1" against "1.2" is.
bool both_set_and_differ(const std::string& a, const std::string& b)
{
    return !a.empty() && !b.empty() && a != b;
}

bool same_candidate(const ConnectionCandidate& a, const ConnectionCandidate& b)
{
    return a.kind == b.kind && a.priority == b.priority && a.endpoint == b.endpoint && a.label == b.label &&
           a.token == b.token;
}

} // namespace

const char* authority_mode_name(std::int32_t mode)
{
    // Any number other than 1 reads as "player_host", matching the reverse function, which gives 0
    // for any unknown name.
    return mode == 1 ? "dedicated_server" : "player_host";
}

std::int32_t authority_mode_from_name(const std::string& name)
{
    return name == "dedicated_server" ? 1 : 0;
}

const char* candidate_kind_name(std::int32_t kind)
{
    for (const KindName& row : kKindNames)
        if (row.value == kind)
            return row.name;
    return "lan_direct";
}

std::int32_t candidate_kind_from_name(const std::string& name)
{
    for (const KindName& row : kKindNames)
        if (name == row.name)
            return row.value;
    // 1 is "lan_direct", the same default as candidate_kind_name, so unknown input ends at one
    // kind in both directions.
    return 1;
}

const char* connect_phase_name(std::uint32_t phase)
{
    // The phase is unsigned, so one bound check is enough; 11 and above give "idle".
    return phase < kPhaseNames.size() ? kPhaseNames[phase] : kPhaseNames[0];
}

const char* compatibility_name(std::int32_t compatibility)
{
    // The negative test must come before the cast, which would turn -1 into a huge index.
    if (compatibility < 0 || static_cast<std::size_t>(compatibility) >= kCompatibilityNames.size())
        return "Unknown";
    return kCompatibilityNames[static_cast<std::size_t>(compatibility)];
}

const char* session_protocol_id()
{
    return "brindle-sync-1";
}

bool session_is_in_game(const SessionDescriptor& descriptor)
{
    return descriptor.session_phase == "in_game";
}

std::vector<std::string> normalize_mod_id_list(std::vector<std::string> ids)
{
    // Sorting brings duplicates together, which unique needs to drop them: {"b", "", "a", "b"}
    // becomes {"a", "b"}. Lists can then be compared as sets with plain !=.
    std::erase_if(ids, [](const std::string& id) { return id.empty(); });
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

// Here an empty field is a value like any other: a mod_hash of "" differs from "x", though
// check_session_compatibility would let that pair through.
bool session_descriptor_equals(const SessionDescriptor& a, const SessionDescriptor& b)
{
    if (a.game_version != b.game_version || a.net_protocol != b.net_protocol ||
        a.session_phase != b.session_phase)
        return false;
    if (a.authority_mode != b.authority_mode || a.mod_hash != b.mod_hash)
        return false;
    if (normalize_mod_id_list(a.required_mod_ids) != normalize_mod_id_list(b.required_mod_ids))
        return false;
    if (a.content_revision != b.content_revision || a.allow_live_mod_reload != b.allow_live_mod_reload)
        return false;
    if (a.realtime_endpoint != b.realtime_endpoint)
        return false;
    // Candidates are compared in order, so the same ones rearranged count as a change. Passing
    // both end iterators makes lists of different lengths unequal instead of reading past the
    // shorter one.
    if (!std::equal(a.connection_candidates.begin(), a.connection_candidates.end(),
                    b.connection_candidates.begin(), b.connection_candidates.end(), same_candidate))
        return false;
    return a.game_config == b.game_config;
}

// The first mismatch decides the answer, so a differing game version is reported even when the
// protocol and mods differ too.
std::int32_t check_session_compatibility(const SessionDescriptor& host, const SessionDescriptor& local)
{
    if (both_set_and_differ(host.game_version, local.game_version))
        return static_cast<std::int32_t>(SessionCompatibility::wrong_game_version);
    if (both_set_and_differ(host.net_protocol, local.net_protocol))
        return static_cast<std::int32_t>(SessionCompatibility::wrong_network_protocol);
    if (both_set_and_differ(host.mod_hash, local.mod_hash))
        return static_cast<std::int32_t>(SessionCompatibility::needs_content_reload);
    // A host that requires no mods accepts whatever ids the local side lists, provided the hash
    // check above passed. With host {"a"} and local {"a", "b"} the comparison below asks for a
    // reload, because extra mods count as well as missing ones.
    if (host.required_mod_ids.empty())
        return static_cast<std::int32_t>(SessionCompatibility::compatible);
    // Once the host requires any mod, both sides must hold the same set.
    if (normalize_mod_id_list(host.required_mod_ids) != normalize_mod_id_list(local.required_mod_ids))
        return static_cast<std::int32_t>(SessionCompatibility::needs_content_reload);
    return static_cast<std::int32_t>(SessionCompatibility::compatible);
}
