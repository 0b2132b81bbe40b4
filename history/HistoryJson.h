#pragma once
// A hand record as one line of JSON (the export's form) and back. Fields, in
// this order: hand, time, levels (the hand's level code), first_seat,
// money_at_deal [3], level, seed_money, nagari_in, big_game, cup, seed,
// deck [51 pictures by tag], salt (32 hex digits), check_code (64 hex
// digits), levels_version, decisions [[kind, seat, value], ...] (kind: 0 hand
// card, 1 floor, 2 cup, 3 go/stop with 1 stop, 4 president with 1 win,
// 5 floor president), end (1 stop, 2 president, 3 floor president, 4 three
// puk, 5 nagari), winner (-1 for none), scores [3], payments [[loser, payer,
// winner_score, multiplier, owed, asked, paid, short_cause], ...],
// money_after [3], level_after, big_game_after, resumed (0/1).
#include <optional>
#include <string>
#include <string_view>

#include "history/HandRecord.h"

namespace history {

// The line without its line break.
std::string to_json_line(const HandRecord& record);
// The record of a line in that form (fields in any order); nothing when a
// field is missing, of the wrong shape or out of range.
std::optional<HandRecord> from_json_line(std::string_view line);

}  // namespace history
