/*
 * Pins down the pure rules of a session: number and name lookups with their fallbacks, the in-game
 * test, the normal form of a mod list, the compatibility verdict and descriptor equality. The
 * wider input sets are tables run through one loop, so a new case is usually a new row. The mod
 * list rules come up three times: tested directly, then again through the compatibility verdict
 * and through equality. A change to the normal form can therefore break all three.
 */
#include "brindle/core/session_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brindle/core/session_compatibility.h"

namespace {

using Ids = std::vector<std::string>;

TEST(SessionRules, NameTablesAndFallbacks)
{
    EXPECT_STREQ(candidate_kind_name(0), "loopback");
    EXPECT_STREQ(candidate_kind_name(5), "steam");
    // Numbers outside the table, here 6 and -1, read as lan_direct rather than as an error.
    EXPECT_STREQ(candidate_kind_name(6), "lan_direct");
    EXPECT_STREQ(candidate_kind_name(-1), "lan_direct");
    EXPECT_EQ(candidate_kind_from_name("relay"), 4);
    EXPECT_EQ(candidate_kind_from_name("steam"), 5);
    // Name matching is exact: "Relay" misses "relay" (4) and takes the fallback 1, just as the
    // empty name does.
    EXPECT_EQ(candidate_kind_from_name("Relay"), 1);
    EXPECT_EQ(candidate_kind_from_name(""), 1);
    EXPECT_STREQ(connect_phase_name(0), "idle");
    EXPECT_STREQ(connect_phase_name(8), "trying_steam");
    EXPECT_STREQ(connect_phase_name(10), "failed");
    // 10 still has a name of its own; 11 falls back to the same text as 0.
    EXPECT_STREQ(connect_phase_name(11), "idle");
    EXPECT_STREQ(compatibility_name(3), "Wrong network protocol");
    EXPECT_STREQ(compatibility_name(4), "Unknown");
    EXPECT_STREQ(compatibility_name(-1), "Unknown");
    EXPECT_STREQ(authority_mode_name(1), "dedicated_server");
    EXPECT_STREQ(authority_mode_name(2), "player_host");
    EXPECT_EQ(authority_mode_from_name("dedicated_server"), 1);
    // An unmatched name gives 0, so a spelling in other letter case does not select the dedicated
    // server.
    EXPECT_EQ(authority_mode_from_name("DEDICATED_SERVER"), 0);
    EXPECT_EQ(authority_mode_from_name(""), 0);
    EXPECT_STREQ(session_protocol_id(), "brindle-sync-1");
}

TEST(SessionRules, InGameOnlyForTheExactPhase)
{
    // The phase is compared whole: a trailing space or other letter case is enough to count as not
    // in game.
    const struct {
        const char* phase;
        bool in_game;
    } cases[] = {{"in_game", true}, {"in_game ", false}, {"IN_GAME", false}, {"lobby", false}, {"", false}};
    for (const auto& c : cases) {
        SessionDescriptor d;
        d.session_phase = c.phase;
        EXPECT_EQ(session_is_in_game(d), c.in_game) << c.phase;
    }
}

TEST(SessionRules, NormalizeModIdList)
{
    // Empty ids are dropped, duplicates merged and the rest sorted by unsigned byte value. So "B"
    // (0x42) comes before "a" (0x61), and the two-byte letter starting with 0xC3 comes after "z"
    // (0x7A).
    const struct {
        Ids in;
        Ids out;
    } cases[] = {
        {{"b", "", "a", "b"}, {"a", "b"}}, {{""}, {}},
        {{"B", "a"}, {"B", "a"}},          {{}, {}},
        {{"ab", "a"}, {"a", "ab"}},        {{"\xc3\xa9", "z"}, {"z", "\xc3\xa9"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(normalize_mod_id_list(c.in), c.out);
}

TEST(SessionRules, CompatibilityTable)
{
    struct Side {
        std::string version, protocol, hash;
        Ids mods;
    };
    // Checks have a rank: with version and protocol both different the version is reported. An
    // empty host version accepts local "1.2", and an empty host mod list accepts local "x". Once
    // the host list has an entry, the normalized lists must match, so an extra local mod asks for
    // a reload. A host list of just "" still counts as having an entry: it matches an empty local
    // list but not "x".
    const struct {
        Side host, local;
        SessionCompatibility want;
    } cases[] = {
        {{"", "", "", {}}, {"1.2", "", "", {}}, SessionCompatibility::compatible},
        {{"1", "p", "", {}}, {"2", "q", "", {}}, SessionCompatibility::wrong_game_version},
        {{"1", "p", "", {}}, {"1", "q", "", {}}, SessionCompatibility::wrong_network_protocol},
        {{"1", "p", "h1", {}}, {"1", "p", "h2", {}}, SessionCompatibility::needs_content_reload},
        {{"1", "p", "h1", {"a"}}, {"1", "p", "h2", {"a"}}, SessionCompatibility::needs_content_reload},
        {{"", "", "", {"x"}}, {"", "", "", {}}, SessionCompatibility::needs_content_reload},
        {{"", "", "", {}}, {"", "", "", {"x"}}, SessionCompatibility::compatible},
        {{"", "", "", {"a", "b"}}, {"", "", "", {"b", "a", "a"}}, SessionCompatibility::compatible},
        {{"", "", "", {""}}, {"", "", "", {}}, SessionCompatibility::compatible},
        {{"", "", "", {""}}, {"", "", "", {"x"}}, SessionCompatibility::needs_content_reload},
        {{"", "", "", {"a"}}, {"", "", "", {"a", "b"}}, SessionCompatibility::needs_content_reload},
        {{"V", "", "", {}}, {"v", "", "", {}}, SessionCompatibility::wrong_game_version},
    };
    for (const auto& c : cases) {
        // Both sides start from defaults in each row, so fields the table does not name cannot
        // cause a difference.
        SessionDescriptor host, local;
        host.game_version = c.host.version;
        host.net_protocol = c.host.protocol;
        host.mod_hash = c.host.hash;
        host.required_mod_ids = c.host.mods;
        local.game_version = c.local.version;
        local.net_protocol = c.local.protocol;
        local.mod_hash = c.local.hash;
        local.required_mod_ids = c.local.mods;
        EXPECT_EQ(check_session_compatibility(host, local), static_cast<std::int32_t>(c.want))
            << c.host.version << "/" << c.local.version;
    }
}

TEST(SessionRules, EqualityIgnoresModOrderButNotCandidateOrder)
{
    SessionDescriptor a;
    // Duplicates and the empty id are there on purpose: both lists normalize to a, b and must
    // compare equal.
    a.required_mod_ids = {"b", "a", "a", ""};
    a.connection_candidates = {{CandidateKind::lan_direct, 100, "h:1", "", ""},
                               {CandidateKind::relay, 200, "", "", "t"}};
    SessionDescriptor b = a;
    b.required_mod_ids = {"a", "b"};
    EXPECT_TRUE(session_descriptor_equals(a, b));
    // The same two candidates in another order make a different descriptor, since their order
    // counts.
    std::swap(b.connection_candidates[0], b.connection_candidates[1]);
    EXPECT_FALSE(session_descriptor_equals(a, b));
    // Starting again from a copy of a keeps each check down to a single difference.
    b = a;
    b.connection_candidates[1].token = "u";
    EXPECT_FALSE(session_descriptor_equals(a, b));
    b = a;
    b.content_revision = 2;
    EXPECT_FALSE(session_descriptor_equals(a, b));
    b = a;
    b.game_config["k"] = 1;
    EXPECT_FALSE(session_descriptor_equals(a, b));
    b = a;
    // The shorter list is a prefix of the longer one, so comparing only the common entries would
    // miss this.
    b.connection_candidates.pop_back();
    EXPECT_FALSE(session_descriptor_equals(a, b));
}

} // namespace
