#pragma once

#include <cstdint>

#include "tables/defeat_record.h"
#include "tables/schedule_tables.h"
#include "tables/trigger_match.h"
#include "world/game_state/story_progress.h"

// Operations on the World's story record against the schedule tables. None fails:
// out-of-range arguments give 0, -1 or no change, and ids taken from the tables go
// through the checked row accessors.

constexpr int32_t kStartingMoney = 20000;
constexpr int32_t kMaxDaysPlayed = 9999;
// Only the first songs count towards the song thresholds.
constexpr int kCountedSongs = 192;
// The song a new story starts with, already heard.
constexpr int kStartingSong = 77;
constexpr uint8_t kSongHeard = 2;
// Rule ids with story meaning: the area-ranker bouts and rule 23.
constexpr int32_t kRankerRule = 22;
constexpr int32_t kRule23 = 23;
// An area ranker opens once a class group has more wins than this.
constexpr int kRankerClassWins = 7;
// A tournament that stays off the lineup once it has been won.
constexpr int32_t kWonOnceTournament = 48;

// entry_slot_status codes.
enum EntrySlotStatus : int {
    kEntryFourthSlot = 0, // slot 3 is never entered here
    kEntryNone = 1,
    kEntryNoMoney = 2,
    kEntryRankerLocked = 3,
    kEntryFirstRankerLocked = 4,
    kEntryOpen = 5,
};

// Queries.
bool tournament_won(const StoryProgress& story, int32_t tournament);
int class_wins(const StoryProgress& story, const ScheduleTables& tables, int32_t group);
int area_ranker_won(const StoryProgress& story, const ScheduleTables& tables, int32_t area);
bool area_ranker_is_won(const StoryProgress& story, const ScheduleTables& tables, int32_t area);
int area_rankers_won_count(const StoryProgress& story, const ScheduleTables& tables);
int total_class_wins(const StoryProgress& story, const ScheduleTables& tables);
int story_count_set_bytes(const StoryProgress& story);
int event_done(const StoryProgress& story, int32_t event);
int32_t entry_code_split(const StoryProgress& story);
// Today's tournament in the entry slot 0..2, from the schedule; -1 otherwise.
int32_t entry_tournament(const StoryProgress& story, const ScheduleTables& tables);
int entry_slot_status(const StoryProgress& story, const ScheduleTables& tables, int32_t slot);
int count_events_done(const StoryProgress& story, const ScheduleTables& tables);
// The trigger rows that play a talk (those whose done mark stays), counted by the records'
// completion percent.
int count_talk_triggers(const ScheduleTables& tables);
int count_filled_records(const ScheduleTables& tables);

// Changes.
void story_reset(StoryProgress& story, const ScheduleTables& tables);
void story_begin(StoryProgress& story, const ScheduleTables& tables, int32_t index);
void enter_day(StoryProgress& story, const ScheduleTables& tables, int32_t day, int32_t index);
void advance_day(StoryProgress& story, const ScheduleTables& tables, int32_t index);
// Keeps money within 0..99,999,999.
void add_money(StoryProgress& story, int64_t amount);
void select_entry_slot(StoryProgress& story, const ScheduleTables& tables, int32_t slot);
void pay_entry_fee(StoryProgress& story, const ScheduleTables& tables, int32_t slot);
void story_record_event(StoryProgress& story, const DefeatRecord& record);
void story_mark_flag(StoryProgress& story);

// The first trigger that passes for a change from src to dst.
TriggerMatch find_event_trigger(const StoryProgress& story, const ScheduleTables& tables, int32_t src,
                                int32_t dst);
// The state to go to when the front end leaves `state` for `dst`: a talk state when a
// trigger fires (marking it done), else dst.
int32_t next_event_for_state(StoryProgress& story, const ScheduleTables& tables, int32_t state, int32_t dst);
