// The written forms as other tools read them: jq for the keys, Python's json for a
// reordered copy read back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "brindle/core/session_rules.h"
#include "brindle/online/room_json.h"
#include "brindle/online/session_descriptor_json.h"
#include "support/test_support.h"

namespace {

using nlohmann::json;

// Runs one shell command over the input and returns what it printed. A failure comes back as
// ordinary text, so the caller's comparison fails and shows the command. Each call overwrites the
// same two files, which is fine because the result is returned as a string.
std::string run_tool(const qt_test::TempDir& dir, const std::string& command, const std::string& input)
{
    qt_test::write_file(dir / "tool_in.json", input);
    // The paths stand in single quotes, so the directory name must not contain one.
    const std::string full =
        command + " < '" + (dir / "tool_in.json").string() + "' > '" + (dir / "tool_out.txt").string() + "'";
    if (std::system(full.c_str()) != 0)
        return "tool failed: " + command;
    return qt_test::read_file(dir / "tool_out.txt");
}

SessionDescriptor sample_descriptor()
{
    SessionDescriptor d;
    d.game_version = "1.4";
    d.session_phase = "";
    d.authority_mode = static_cast<AuthorityMode>(9);
    d.mod_hash = "h";
    d.required_mod_ids = {"b", "a", "b", ""};
    // This is 2^64 - 1, too large for a signed 64-bit integer and not exact in a double, so it
    // comes back equal only if it is handled as an unsigned integer all the way.
    d.content_revision = 18446744073709551615u;
    d.allow_live_mod_reload = false;
    d.realtime_endpoint = "10.1.2.3:35355";
    // The first candidate has empty texts and the second has all three filled, so the key lists
    // show that empty fields are left out. The token is non-ASCII, which Python writes back as an
    // escape.
    d.connection_candidates = {{CandidateKind::nat_punch, 200, "", "", ""},
                               {static_cast<CandidateKind>(-4), 7, "e:1", "Direct UDP", "t\xc3\xa9"}};
    d.game_config = json::array({1, 2});
    return d;
}

TEST(OnlineJsonTools, JqSeesTheWrittenKeys)
{
    qt_test::TempDir dir;
    const std::string descriptor = session_descriptor_to_json(sample_descriptor()).dump();
    // jq sorts the result of keys, so the order in which the writer emits them does not matter.
    EXPECT_EQ(
        run_tool(dir, "jq -c '[keys, (.connection_candidates | map(keys))]'", descriptor),
        R"([["allow_live_mod_reload","authority_mode","connection_candidates","content_revision",)"
        R"("game_config","game_version","mod_hash","net_protocol","realtime_endpoint","required_mod_ids",)"
        R"("session_phase"],[["kind","priority"],["endpoint","kind","label","priority","token"]]])"
        "\n");
    // Authority mode 9 has no name and is written as player_host. The mod list b, a, b, "" becomes
    // a, b, and the array given as game_config becomes an empty object.
    EXPECT_EQ(run_tool(dir, "jq -c '[.authority_mode, .session_phase, .required_mod_ids, .game_config]'",
                       descriptor),
              R"(["player_host","",["a","b"],{}])"
              "\n");
    RoomInfo room;
    room.room_code = "ABC";
    room.current_players = 4;
    room.members.push_back({"m", "", "", 0, true});
    room.descriptor = sample_descriptor();
    room.descriptor.session_phase = "in_game";
    // The code, player count and members are set above but must not be written. The length of 16
    // pins the number of top-level keys, so adding one to the room form changes this line.
    EXPECT_EQ(
        run_tool(dir,
                 "jq -c '[has(\"room_code\"), has(\"current_players\"), has(\"members\"), .in_game, length]'",
                 room_to_json(room).dump()),
        "[false,false,false,true,16]\n");
}

TEST(OnlineJsonTools, ReorderedByPythonReadsBackEqual)
{
    qt_test::TempDir dir;
    // rev reverses the keys of each object but keeps array order, so the reader has to find fields
    // by key and not by position.
    const std::string reorder =
        std::string(QT_SYSTEM_PYTHON3) +
        " -c 'import json,sys\n"
        "def rev(v):\n"
        "    if isinstance(v, dict): return dict(reversed([(k, rev(x)) for k, x in v.items()]))\n"
        "    if isinstance(v, list): return [rev(x) for x in v]\n"
        "    return v\n"
        "print(json.dumps(rev(json.load(sys.stdin)), indent=2))'";
    const SessionDescriptor written = sample_descriptor();
    const std::string text = run_tool(dir, reorder, session_descriptor_to_json(written).dump());
    SessionDescriptor back;
    ASSERT_TRUE(session_descriptor_from_json(json::parse(text), back)) << text;
    // The four things the JSON form does not carry.
    SessionDescriptor want = written;
    // required_mod_ids keeps the raw sample list although the JSON holds just a and b, so the
    // comparison below passes only if equality treats the two lists as the same.
    want.net_protocol = session_protocol_id();
    want.authority_mode = AuthorityMode::player_host;
    want.connection_candidates[1].kind = CandidateKind::lan_direct;
    want.game_config = json::object();
    EXPECT_FALSE(session_descriptor_equals(back, written));
    EXPECT_TRUE(session_descriptor_equals(back, want));
    EXPECT_EQ(back.content_revision, 18446744073709551615u);
    EXPECT_EQ(back.session_phase, "");
}

} // namespace
