/*
 * Exercises the table that ties input devices to player seats, first in single-player mode and
 * then in seat mode, and the function that turns an SDL event into a device with confirm and back
 * flags. Seat tests write the connected pad list straight into the table, so plugging and
 * unplugging is just an edit of that vector and no real pad is needed. A seat keeps its device
 * apart from that list: one says who owns the seat, the other whether the device is present. Event
 * tests build SDL_Event values by hand and never touch a table.
 */
#include "pc/seats/seat_table.h"

#include <SDL3/SDL_events.h>
#include <SDL3/SDL_gamepad.h>

#include <gtest/gtest.h>

namespace {

// Id -1 is used below for no pad: a seat that was never taken, or was released, holds pad(-1).
DeviceKey pad(std::int32_t id)
{
    return DeviceKey{kDeviceGamepad, id};
}

SeatTable seat_mode_with_pads(std::vector<std::int32_t> pads)
{
    SeatTable table;
    // Clearing leaves every seat free with seat mode on, unlike seat_table_reset. The pads are set
    // afterwards so that the list holds whatever the clear does to the table.
    seat_table_clear(table);
    table.connected_pads = std::move(pads);
    return table;
}

TEST(SeatTable, SinglePlayerAnswersSeatZero)
{
    SeatTable table;
    table.connected_pads = {3, 7};
    seat_table_reset(table);
    EXPECT_EQ(table.seat_mode, 0);
    // Pad 99 is not in the connected list, yet it gets the same answer as the others: with
    // seat_mode 0 the device asked about makes no difference.
    for (const DeviceKey d : {kKeyboardDevice, pad(3), pad(99)}) {
        EXPECT_EQ(seat_of_device(table, d), 0);
        EXPECT_EQ(seat_join(table, d), 0);
    }
    EXPECT_EQ(keyboard_seat(table), 0);
    // Pads 3 and 7 have no seat of their own, but they count as seated because they answer to seat
    // 0.
    EXPECT_EQ(seat_unseated_device_count(table), 0);
    EXPECT_TRUE(seat_has_device(table, 0));
    EXPECT_FALSE(seat_has_device(table, 1));
    EXPECT_EQ(table.seats[0].device, kKeyboardDevice);
    for (int i = 1; i < kSeatCount; ++i) {
        EXPECT_EQ(table.seats[i].in_use, 0);
        EXPECT_EQ(table.seats[i].device, pad(-1));
    }
}

TEST(SeatTable, JoiningFillsTheLowestFreeSeat)
{
    SeatTable table = seat_mode_with_pads({3, 7});
    EXPECT_EQ(keyboard_seat(table), -1);
    // The keyboard counts as a device too: one keyboard plus pads 3 and 7 makes 3.
    EXPECT_EQ(seat_unseated_device_count(table), 3);
    EXPECT_EQ(seat_join(table, kKeyboardDevice), 0);
    EXPECT_EQ(seat_unseated_device_count(table), 2);
    EXPECT_EQ(keyboard_seat(table), 0);
    EXPECT_EQ(seat_join(table, pad(7)), 1);
    // A second join from a seated device returns the seat it holds, so a repeated press cannot
    // take two seats.
    EXPECT_EQ(seat_join(table, pad(7)), 1);
    EXPECT_EQ(seat_unseated_device_count(table), 1);
    EXPECT_EQ(seat_join(table, pad(3)), 2);
    EXPECT_EQ(seat_unseated_device_count(table), 0);
    // Pad 11 is not in the connected list and still gets seat 3, so joining does not consult that
    // list. It fills the last seat, which leaves pad 12 with -1.
    EXPECT_EQ(seat_join(table, pad(11)), 3);
    EXPECT_EQ(seat_join(table, pad(12)), -1);
    EXPECT_EQ(seat_of_device(table, pad(12)), -1);

    // Freeing a seat in the middle shows that the next join takes the lowest gap: pad 12 gets seat
    // 1 while 0, 2 and 3 stay taken.
    seat_release(table, 1);
    EXPECT_EQ(table.seats[1].in_use, 0);
    EXPECT_EQ(table.seats[1].device, pad(-1));
    EXPECT_EQ(seat_of_device(table, pad(7)), -1);
    EXPECT_EQ(seat_join(table, pad(12)), 1);
    // Seats just outside 0 to 3 are ignored; pad 12 must still hold seat 1 afterwards.
    seat_release(table, -1);
    seat_release(table, 4);
    EXPECT_EQ(seat_of_device(table, pad(12)), 1);
}

TEST(SeatTable, UnpluggedPadKeepsItsSeat)
{
    SeatTable table = seat_mode_with_pads({3, 7});
    ASSERT_EQ(seat_join(table, pad(7)), 0);
    EXPECT_TRUE(seat_has_device(table, 0));
    // The number is the place in the connected list counted from one, not the id: pad 7 is second,
    // so "Pad 2".
    EXPECT_EQ(seat_device_name(table, pad(7)), "Pad 2");
    // Dropping the id from the list stands for unplugging. The seat stays reserved for pad 7, but
    // it has no live device and the numbered name is gone until the id returns.
    table.connected_pads = {3};
    EXPECT_EQ(seat_of_device(table, pad(7)), 0);
    EXPECT_FALSE(seat_has_device(table, 0));
    EXPECT_EQ(seat_device_name(table, pad(7)), "A pad");
    EXPECT_FALSE(seat_device_live(table, pad(7)));
    table.connected_pads = {3, 7};
    EXPECT_TRUE(seat_has_device(table, 0));
}

TEST(SeatTable, HasDeviceIgnoresTheMode)
{
    SeatTable table = seat_mode_with_pads({});
    EXPECT_FALSE(seat_has_device(table, 0));
    EXPECT_FALSE(seat_has_device(table, -1));
    EXPECT_FALSE(seat_has_device(table, 4));
    seat_join(table, kKeyboardDevice);
    // The mode is switched under a seat already taken; the answer comes from the seat's own
    // record, so it stays true.
    table.seat_mode = 0;
    EXPECT_TRUE(seat_has_device(table, 0));
}

TEST(SeatTable, NamesFollowTheConnectedList)
{
    SeatTable table = seat_mode_with_pads({3, 7});
    EXPECT_EQ(seat_device_name(table, kKeyboardDevice), "Keyboard and mouse");
    EXPECT_EQ(seat_device_name(table, pad(3)), "Pad 1");
    EXPECT_EQ(seat_device_name(table, pad(7)), "Pad 2");
    EXPECT_EQ(seat_device_name(table, pad(5)), "A pad");
}

SDL_Event seat_key_down(SDL_Scancode code, bool repeat = false)
{
    SDL_Event e{};
    e.type = SDL_EVENT_KEY_DOWN;
    e.key.scancode = code;
    e.key.down = true;
    e.key.repeat = repeat;
    return e;
}

SDL_Event pad_button(Uint32 type, SDL_JoystickID which, int button)
{
    SDL_Event e{};
    e.type = type;
    e.gbutton.which = which;
    e.gbutton.button = Uint8(button);
    // Derived from the type so that the flag and the event type cannot disagree.
    e.gbutton.down = type == SDL_EVENT_GAMEPAD_BUTTON_DOWN;
    return e;
}

TEST(SeatTable, KeyEvents)
{
    struct Case {
        const char* name;
        SDL_Event event;
        // True exactly in the rows where confirm or back is set. A false answer may still name the
        // device: another key reports the keyboard and north reports pad 4, while a repeat and a
        // button release leave the id at -1.
        bool answer;
        std::uint8_t kind;
        std::int32_t id;
        std::uint8_t confirm, back;
    };
    const Case cases[] = {
        {"return", seat_key_down(SDL_SCANCODE_RETURN), true, kDeviceKeyboard, -1, 1, 0},
        {"space", seat_key_down(SDL_SCANCODE_SPACE), true, kDeviceKeyboard, -1, 1, 0},
        {"keypad enter", seat_key_down(SDL_SCANCODE_KP_ENTER), true, kDeviceKeyboard, -1, 1, 0},
        {"escape", seat_key_down(SDL_SCANCODE_ESCAPE), true, kDeviceKeyboard, -1, 0, 1},
        {"backspace", seat_key_down(SDL_SCANCODE_BACKSPACE), true, kDeviceKeyboard, -1, 0, 1},
        {"another key", seat_key_down(SDL_SCANCODE_A), false, kDeviceKeyboard, -1, 0, 0},
        {"a repeat", seat_key_down(SDL_SCANCODE_RETURN, true), false, kDeviceGamepad, -1, 0, 0},
        {"south", pad_button(SDL_EVENT_GAMEPAD_BUTTON_DOWN, 9, SDL_GAMEPAD_BUTTON_SOUTH), true, 0, 9, 1, 0},
        {"start", pad_button(SDL_EVENT_GAMEPAD_BUTTON_DOWN, 9, SDL_GAMEPAD_BUTTON_START), true, 0, 9, 1, 0},
        {"east", pad_button(SDL_EVENT_GAMEPAD_BUTTON_DOWN, 4, SDL_GAMEPAD_BUTTON_EAST), true, 0, 4, 0, 1},
        {"back", pad_button(SDL_EVENT_GAMEPAD_BUTTON_DOWN, 4, SDL_GAMEPAD_BUTTON_BACK), true, 0, 4, 0, 1},
        {"north", pad_button(SDL_EVENT_GAMEPAD_BUTTON_DOWN, 4, SDL_GAMEPAD_BUTTON_NORTH), false, 0, 4, 0, 0},
        {"button up", pad_button(SDL_EVENT_GAMEPAD_BUTTON_UP, 4, SDL_GAMEPAD_BUTTON_SOUTH), false, 0, -1, 0,
         0},
    };
    for (const Case& c : cases) {
        SeatDeviceEvent out;
        // A leftover value that no row expects: a call that returned false without writing confirm
        // would leave 7 here and fail.
        out.confirm = 7;
        EXPECT_EQ(seat_key_event(c.event, out), c.answer) << c.name;
        EXPECT_EQ(out.device.kind, c.kind) << c.name;
        EXPECT_EQ(out.device.id, c.id) << c.name;
        EXPECT_EQ(out.confirm, c.confirm) << c.name;
        EXPECT_EQ(out.back, c.back) << c.name;
    }
}

} // namespace
