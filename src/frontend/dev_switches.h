#pragma once

struct FrontEnd;
struct Ui;

// The developer switches: environment variables that start the story anywhere. Each does
// nothing while its variable is not set; numbers read like strtol in base 10.

// GRAVELSTORM_DEV_BUILDS, _MONEY, _CARRY and _DROP in this order, then the progress ones.
void apply_dev_overrides(FrontEnd& front_end);
// GRAVELSTORM_DEV_WON, _BEATEN, _MONEY and _DAY, then, when one of the day, won or beaten
// switches counted, the day's line-up and its "dev:" line.
void apply_dev_progress(FrontEnd& front_end);
// GRAVELSTORM_TALK_CHAIN ("S E won a-b done c-d"): a fresh story with those flags, left as
// if state S had ended with exit E.
void start_talk_chain(FrontEnd& front_end, Ui& ui);
// GRAVELSTORM_LOAD_SLOT once per run, then every tick the options' screen offset.
void load_slot(FrontEnd& front_end, Ui& ui);
// GRAVELSTORM_STORY_DUMP: the state, the talk chain, the done events and the save text.
void dump_story(FrontEnd& front_end);
