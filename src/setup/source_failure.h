#pragma once

// Why the user's copy was refused; the setup job words it for the user.
enum class SourceFailure {
    none = 0,
    cannot_open = 1,
    packed_archive = 2,
    not_a_game_copy = 3,
    other_game = 4,
    other_release = 5,
    damaged = 6,
};
