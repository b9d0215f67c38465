/*
 * Fixes the JSON form of a session descriptor from both sides: what the writer puts out, and how
 * the reader treats missing, mistyped, out-of-range and surplus input. The reader has three
 * outcomes: false for a value that is not an object, a json::type_error for a key of the wrong
 * type or range, and true with a filled descriptor otherwise. Unusable list elements are dropped
 * without an error. The last test sends descriptors through both functions and compares them with
 * session_descriptor_equals.
 */
#include "brindle/online/session_descriptor_json.h"

#include <gtest/gtest.h>

#include <string>

#include "brindle/core/session_rules.h"

namespace {

using nlohmann::json;

TEST(SessionDescriptorJson, DefaultIsWrittenWithElevenKeys)
{
    const json out = session_descriptor_to_json(SessionDescriptor{});
    // Comparing whole objects catches an extra key as well as a missing one, so a new descriptor
    // field that is written out must be added here too.
    const json want = {{"game_version", ""},
                       {"net_protocol", "brindle-sync-1"},
                       {"session_phase", "lobby"},
                       {"authority_mode", "player_host"},
                       {"mod_hash", ""},
                       {"required_mod_ids", json::array()},
                       {"content_revision", 1},
                       {"allow_live_mod_reload", true},
                       {"realtime_endpoint", ""},
                       {"connection_candidates", json::array()},
                       {"game_config", json::object()}};
    EXPECT_EQ(out, want);
}

TEST(SessionDescriptorJson, EmptyObjectReadsDefaults)
{
    SessionDescriptor d;
    // A key missing from the input resets its field to the default, so a reused descriptor keeps
    // nothing from before.
    d.game_version = "stale";
    ASSERT_TRUE(session_descriptor_from_json(json::object(), d));
    SessionDescriptor want;
    // The reader puts this name in for a missing protocol, so the expected value has to state it.
    want.net_protocol = "brindle-sync-1";
    EXPECT_TRUE(session_descriptor_equals(d, want));
}

TEST(SessionDescriptorJson, NonObjectLeavesDescriptorAlone)
{
    for (const json& v : {json::array(), json("x"), json(nullptr), json(3)}) {
        SessionDescriptor d;
        d.game_version = "kept";
        EXPECT_FALSE(session_descriptor_from_json(v, d));
        EXPECT_EQ(d.game_version, "kept");
    }
}

TEST(SessionDescriptorJson, PhaseFromInGame)
{
    // A session_phase key wins whenever it is present, even when empty; in_game decides only in
    // its absence. So in_game true with phase lobby gives lobby, and an empty phase stays empty.
    const struct {
        const char* text;
        const char* phase;
    } cases[] = {
        {R"({"in_game":true})", "in_game"},
        {R"({"in_game":false})", "lobby"},
        {R"({})", "lobby"},
        {R"({"in_game":true,"session_phase":"lobby"})", "lobby"},
        {R"({"in_game":false,"session_phase":"x"})", "x"},
        {R"({"session_phase":""})", ""},
    };
    for (const auto& c : cases) {
        SessionDescriptor d;
        ASSERT_TRUE(session_descriptor_from_json(json::parse(c.text), d)) << c.text;
        EXPECT_EQ(d.session_phase, c.phase) << c.text;
    }
}

TEST(SessionDescriptorJson, MistypedKeysRaiseTheLibraryError)
{
    // in_game is type-checked even when session_phase makes it irrelevant. The last two priorities
    // lie one step outside the 32-bit range, at 2147483648 and -2147483649.
    const char* cases[] = {
        R"({"game_version":3})",
        R"({"net_protocol":null})",
        R"({"content_revision":"1"})",
        R"({"content_revision":true})",
        R"({"connection_candidates":[{"kind":3}]})",
        R"({"in_game":1,"session_phase":"lobby"})",
        R"({"allow_live_mod_reload":"yes"})",
        // Out of the field's range: undefined or wrapping in a plain cast.
        R"({"content_revision":-5})",
        R"({"content_revision":1e300})",
        R"({"connection_candidates":[{"priority":1e300}]})",
        R"({"connection_candidates":[{"priority":2147483648}]})",
        R"({"connection_candidates":[{"priority":-2147483649}]})",
    };
    for (const char* text : cases) {
        SessionDescriptor d;
        // Malformed text would raise the library's parse_error, which is not a type_error, so a
        // typing slip in a row fails here and does not pass unnoticed.
        EXPECT_THROW(session_descriptor_from_json(json::parse(text), d), json::type_error) << text;
    }
}

TEST(SessionDescriptorJson, OutOfRangeMessageNamesTheKey)
{
    SessionDescriptor d;
    try {
        session_descriptor_from_json(json::parse(R"({"content_revision":-5})"), d);
        // Without this line a reader that accepted -5 would let the test pass with nothing
        // checked.
        ADD_FAILURE() << "no error";
    } catch (const json::type_error& e) {
        EXPECT_NE(std::string(e.what()).find("content_revision"), std::string::npos) << e.what();
    }
}

TEST(SessionDescriptorJson, NumbersCutTowardZero)
{
    SessionDescriptor d;
    ASSERT_TRUE(session_descriptor_from_json(
        json::parse(R"({"content_revision":18446744073709551615,"connection_candidates":[{"priority":true},)"
                    R"({"priority":7.9},{"priority":-7.9},{"priority":-2147483648}]})"),
        d));
    // The largest unsigned 64-bit value must arrive exactly; a detour through a double would round
    // it up to 2 to the power of 64.
    EXPECT_EQ(d.content_revision, 18446744073709551615u);
    ASSERT_EQ(d.connection_candidates.size(), 4u);
    // A boolean counts as a number for priority, though content_revision refuses one.
    EXPECT_EQ(d.connection_candidates[0].priority, 1);
    EXPECT_EQ(d.connection_candidates[1].priority, 7);
    // Rounding down would give -8 here; cutting toward zero gives -7.
    EXPECT_EQ(d.connection_candidates[2].priority, -7);
    EXPECT_EQ(d.connection_candidates[3].priority, INT32_MIN);
}

TEST(SessionDescriptorJson, ListsSkipWrongElements)
{
    SessionDescriptor d;
    ASSERT_TRUE(session_descriptor_from_json(
        json::parse(R"({"required_mod_ids":["b","a",3,"b",""],)"
                    R"("connection_candidates":[5,{"endpoint":"e:1"},{"kind":"relay","priority":5}],)"
                    R"("game_config":[1]})"),
        d));
    // The number and the empty string are dropped, the second b is merged with the first, and the
    // rest comes out sorted.
    EXPECT_EQ(d.required_mod_ids, (std::vector<std::string>{"a", "b"}));
    ASSERT_EQ(d.connection_candidates.size(), 2u);
    // The bare 5 is skipped, so index 0 is the object with just an endpoint; its kind and priority
    // come from the defaults.
    EXPECT_EQ(d.connection_candidates[0].kind, CandidateKind::lan_direct);
    EXPECT_EQ(d.connection_candidates[0].priority, 100);
    EXPECT_EQ(d.connection_candidates[0].endpoint, "e:1");
    EXPECT_EQ(d.connection_candidates[1].kind, CandidateKind::relay);
    EXPECT_EQ(d.connection_candidates[1].priority, 5);
    // A game config that is not an object is replaced by an empty object and raises no error.
    EXPECT_TRUE(d.game_config.is_object());
    EXPECT_TRUE(d.game_config.empty());
}

TEST(SessionDescriptorJson, CandidatesCappedAtSixteen)
{
    json many = json::array();
    for (int i = 0; i < 40; ++i)
        many.push_back({{"priority", i}});
    SessionDescriptor d;
    ASSERT_TRUE(session_descriptor_from_json(json{{"connection_candidates", many}}, d));
    ASSERT_EQ(d.connection_candidates.size(), 16u);
    // Priorities run from 0 to 39 in input order, so a last value of 15 proves that the first
    // sixteen were kept.
    EXPECT_EQ(d.connection_candidates.back().priority, 15);
}

TEST(SessionDescriptorJson, CandidateTextsOnlyWhenSet)
{
    SessionDescriptor d;
    // The first candidate has three empty texts, which must leave no keys behind. The second has
    // kind 42, which is written as lan_direct.
    d.connection_candidates = {{CandidateKind::nat_punch, 200, "", "", ""},
                               {static_cast<CandidateKind>(42), 1, "h:1", "L", "T"}};
    const json out = session_descriptor_to_json(d);
    EXPECT_EQ(out["connection_candidates"][0], (json{{"kind", "nat_punch"}, {"priority", 200}}));
    EXPECT_EQ(
        out["connection_candidates"][1],
        (json{{"kind", "lan_direct"}, {"priority", 1}, {"endpoint", "h:1"}, {"label", "L"}, {"token", "T"}}));
}

TEST(SessionDescriptorJson, RoundTripEqualButForTheFourExceptions)
{
    SessionDescriptor d;
    d.game_version = "1.0";
    d.net_protocol = "custom";
    d.session_phase = "";
    d.authority_mode = AuthorityMode::dedicated_server;
    d.mod_hash = "abc";
    // The reader returns this list as a, z. The descriptors still have to compare equal, so the
    // comparison must ignore order and repeats.
    d.required_mod_ids = {"z", "a", "z"};
    d.content_revision = 1ull << 40;
    d.allow_live_mod_reload = false;
    d.realtime_endpoint = "10.0.0.1:5";
    d.connection_candidates = {{CandidateKind::steam, -3, "s", "", "tok"}};
    d.game_config = {{"map", "x"}, {"n", {1, 2}}};
    SessionDescriptor back;
    ASSERT_TRUE(session_descriptor_from_json(session_descriptor_to_json(d), back));
    EXPECT_TRUE(session_descriptor_equals(d, back));

    // These four values do not survive the trip: an empty protocol, an unknown kind, an unknown
    // authority mode and a config that is not an object.
    d.net_protocol.clear();
    d.connection_candidates[0].kind = static_cast<CandidateKind>(6);
    d.authority_mode = static_cast<AuthorityMode>(7);
    d.game_config = json::array();
    ASSERT_TRUE(session_descriptor_from_json(session_descriptor_to_json(d), back));
    EXPECT_FALSE(session_descriptor_equals(d, back));
    // Putting in the values the reader substituted makes the two equal again, which shows that
    // nothing else changed on the way.
    d.net_protocol = "brindle-sync-1";
    d.connection_candidates[0].kind = CandidateKind::lan_direct;
    d.authority_mode = AuthorityMode::player_host;
    d.game_config = json::object();
    EXPECT_TRUE(session_descriptor_equals(d, back));
}

} // namespace
