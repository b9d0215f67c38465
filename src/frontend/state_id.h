#pragma once

#include <cstdint>

// The front end's state ids, 0 to 160; the states table names them. 48 to 157 are the
// conversation states, talk_30 to talk_9d by their id in hexadecimal.
enum class StateId : std::int32_t {
    kAdjust = 0,
    kAttractDemo = 1,
    kAttractMovie = 2,
    kAreaSelect = 3,
    kAssemble = 4,
    kReplay = 5,
    kBattle = 6,
    kUnusedBattle = 7,
    kClubWired = 8,
    kRecordsCheck = 9,
    kEndingData = 10,
    kEnding = 11,
    kSecretMovies = 12,
    kGarage = 13,
    kHangar = 14,
    kWildMachines = 15,
    kKeyConfig = 16,
    kSaveLoad = 17,
    kLogo = 18,
    kPepperTalk = 19,
    kSonicAmp = 20,
    kTitle = 21,
    kNameEntry = 22,
    kNetLobby = 23,
    kDayAdvance = 24,
    kOpeningMovie = 25,
    kOptions = 26,
    kPlusTech = 27,
    kNewGame = 28,
    kRecord = 29,
    kResult = 30,
    kSaveMenu = 31,
    kSchedule = 32,
    kMediaPlaylist = 33,
    kDealer = 34,
    kSoundConfig = 35,
    kSpecGantrek = 36,
    kCredits = 37,
    kStockModule = 38,
    kSystem = 39,
    kTitleReturn = 40,
    kTownMap = 41,
    kFreePlay = 42,
    kKeepSv = 43,
    kVsAreaSelect = 44,
    kSoundLogo = 45,
    kSaveFiles = 46,
    kTestDrive = 47,
    kTalkFirst = 48,
    kTalkLast = 157,
    kVantorelLogo = 158,
    kNone = 159,
    kPcConfig = 160,
};

inline constexpr std::int32_t kStateIdCount = 161;

// The id as the front end's state number.
constexpr std::int32_t state_number(StateId id)
{
    return static_cast<std::int32_t>(id);
}
