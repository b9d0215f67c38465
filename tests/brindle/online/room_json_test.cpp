/*
 * Checks how RoomInfo is read from and written to JSON, and how room codes are normalised. A
 * successful read replaces the whole room, and wrong types are refused with an error text. Writing
 * leaves some fields out, so a round trip does not restore everything.
 */
#include "brindle/online/room_json.h"

#include <gtest/gtest.h>

#include <string>

#include "brindle/core/session_rules.h"

namespace {

using nlohmann::json;

TEST(RoomJson, NormalizeRoomCode)
{
    // Whitespace goes wherever it stands, and ASCII letters are raised. The two bytes of a UTF-8
    // letter must come through unchanged, so case mapping may only touch ASCII.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {" ab c\t12\n", "ABC12"},   {"Ab-9x", "AB-9X"},     {"   ", ""},
        {"\xc3\xa9z", "\xc3\xa9Z"}, {"a\vb\fc\rd", "ABCD"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(normalize_room_code(c.in), c.out) << c.in;
}

TEST(RoomJson, EmptyObjectIsADefaultRoom)
{
    RoomInfo room;
    // Stale values go in first, so the checks show that absent keys reset a field instead of
    // leaving it.
    room.room_code = "OLD";
    room.members.push_back({"m", "", "", 0, false});
    ASSERT_TRUE(room_from_json(json::object(), room));
    EXPECT_EQ(room.room_code, "");
    EXPECT_EQ(room.privacy, 0);
    EXPECT_EQ(room.max_players, 1);
    EXPECT_EQ(room.current_players, 0);
    EXPECT_EQ(room.descriptor.session_phase, "lobby");
    EXPECT_TRUE(room.members.empty());
}

TEST(RoomJson, NonObjectLeavesRoomAlone)
{
    for (const json& v : {json::array(), json("x"), json(nullptr)}) {
        RoomInfo room;
        room.room_code = "KEPT";
        EXPECT_FALSE(room_from_json(v, room));
        EXPECT_EQ(room.room_code, "KEPT");
    }
}

TEST(RoomJson, MembersNeedAnId)
{
    RoomInfo room;
    // The number 5 and the entry without member_id are skipped without failing the read, so four
    // entries give two members in their original order.
    ASSERT_TRUE(room_from_json(json::parse(R"({"members":[{"member_id":"m1"},5,{"display_name":"x"},)"
                                           R"({"member_id":"m2","is_host":true}]})"),
                               room));
    ASSERT_EQ(room.members.size(), 2u);
    EXPECT_EQ(room.members[0].member_id, "m1");
    EXPECT_FALSE(room.members[0].is_host);
    EXPECT_EQ(room.members[1].member_id, "m2");
    EXPECT_TRUE(room.members[1].is_host);

    ASSERT_TRUE(room_from_json(json::parse(R"({"members":{"member_id":"m1"}})"), room));
    EXPECT_TRUE(room.members.empty());
}

TEST(RoomJson, MembersCappedAt256)
{
    json members = json::array();
    for (int i = 0; i < 300; ++i)
        members.push_back({{"member_id", "m" + std::to_string(i)}});
    RoomInfo room;
    ASSERT_TRUE(room_from_json(json{{"members", members}}, room));
    // The first 256 entries are kept, m0 to m255, and the other 44 are dropped without an error.
    ASSERT_EQ(room.members.size(), 256u);
    EXPECT_EQ(room.members.back().member_id, "m255");
}

TEST(RoomJson, NumbersCutAndChecked)
{
    RoomInfo room;
    ASSERT_TRUE(room_from_json(json::parse(R"({"max_players":7.9,"current_players":true})"), room));
    EXPECT_EQ(room.max_players, 7);
    EXPECT_EQ(room.current_players, 1);

    const char* bad[] = {
        R"({"max_players":1e300})",   R"({"room_code":5})",
        R"({"privacy":"1"})",         R"({"members":[{"member_id":"m","last_seen_seconds_ago":null}]})",
        R"({"content_revision":-1})",
    };
    for (const char* text : bad) {
        std::string error;
        EXPECT_FALSE(room_from_json(json::parse(text), room, &error)) << text;
        EXPECT_NE(error.find("type_error"), std::string::npos) << text << ": " << error;
        // The error pointer is optional: without it the read must still return false.
        EXPECT_FALSE(room_from_json(json::parse(text), room)) << text;
    }
}

TEST(RoomJson, DescriptionLeavesServerFieldsOut)
{
    RoomInfo room;
    room.room_code = "ABC";
    room.session_name = "s";
    room.host_name = "h";
    room.privacy = 2;
    room.max_players = 6;
    room.current_players = 3;
    room.members.push_back({"m", "", "", 0, true});
    room.descriptor.session_phase = "in_game";
    room.descriptor.mod_hash = "mh";
    const json out = room_to_json(room);
    EXPECT_FALSE(out.contains("room_code"));
    EXPECT_FALSE(out.contains("current_players"));
    EXPECT_FALSE(out.contains("members"));
    EXPECT_EQ(out.at("in_game"), true);
    // The exact count makes a key added to the output fail here until the sum is updated.
    EXPECT_EQ(out.size(), 4u + 11u + 1u);

    // The phase is compared exactly, so one trailing space turns in_game off.
    room.descriptor.session_phase = "in_game ";
    EXPECT_EQ(room_to_json(room).at("in_game"), false);

    RoomInfo back;
    ASSERT_TRUE(room_from_json(room_to_json(room), back));
    EXPECT_EQ(back.session_name, "s");
    EXPECT_EQ(back.host_name, "h");
    EXPECT_EQ(back.privacy, 2);
    EXPECT_EQ(back.max_players, 6);
    EXPECT_EQ(back.room_code, "");
    EXPECT_EQ(back.current_players, 0);
    EXPECT_TRUE(back.members.empty());
    // The round trip is expected to yield session_protocol_id() as net_protocol, so the expected
    // side takes that value before the comparison.
    room.descriptor.net_protocol = session_protocol_id();
    EXPECT_TRUE(session_descriptor_equals(back.descriptor, room.descriptor));
}

} // namespace
