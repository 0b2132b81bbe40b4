/*
 * Gathers one hand's record in memory and moves it through the journal into the history file. The
 * calls follow the hand: the shuffle fixes the seed, the deal fills the start state, decisions are
 * pushed one by one, and the ending is taken just before the record is appended. A hand taken back
 * enters halfway, with its record read from the journal instead. The recording_ flag ties these
 * together: while it is false, decisions, snapshots and endings are ignored.
 */
#include "flow/HandRecorder.h"

#include <algorithm>

#include "history/CheckCode.h"
#include "history/HandEnding.h"
#include "history/Verifier.h"
#include "profile/AppManager.h"

void HandRecorder::shuffled(const CGameManager& game, int64_t seconds) {
  recording_ = false;
  check_code_.clear();
  seconds_ = seconds;
  // With seconds 1000 and a shuffle count of 3 the seed is 1002. The rest of record_ is still the
  // previous hand's until the deal resets it.
  record_.shuffle_seed = seconds + game.m_table.shuffle_count - 1;
}

void HandRecorder::dealt(const CGameManager& game, const AppManager& profile) {
  writer_.open();
  history::HandRecord& r = record_;
  // The seed was stored in this same record at the shuffle, so it has to be carried over the reset
  // below.
  const int64_t seed = r.shuffle_seed;
  r = history::HandRecord{};
  r.shuffle_seed = seed;
  r.hand_number = writer_.last_hand_number() + 1;
  r.calendar_time = seconds_;
  r.ai_level_code = static_cast<uint8_t>(game.m_aiLevel);
  r.first_seat = static_cast<uint8_t>(game.m_firstSeat);
  std::copy(std::begin(game.m_money), std::end(game.m_money), r.money_at_deal.begin());
  r.level = game.m_level;
  r.seed_money = game.m_seedMoney;
  r.nagari_in = static_cast<uint8_t>(game.m_nagari != 0);
  r.cup_choice = static_cast<uint8_t>(game.m_cupChoice);
  r.big_game_multiplier = profile.data.big_game_multiplier;
  for (int tag = 0; tag < history::kDeckCards; ++tag) r.deck[tag] = static_cast<uint8_t>(game.m_table.card_deck[tag]);
  r.salt = derived_salt_ ? history::derived_salt(seconds_, r.hand_number) : history::random_salt();
  if (salt_hook_) r.salt = salt_hook_(r.salt);
  // Computed after the salt hook, so that the code belongs to the salt the hand keeps.
  r.check_code = history::check_code(r);
  check_code_ = history::hex(r.check_code);
  // Must be set before the snapshot call below, which writes nothing while it is false.
  recording_ = true;
  journal_.begin();
  snapshot_coming(game);
}

void HandRecorder::snapshot_coming(const CGameManager& game) {
  if (recording_) journal_.write(record_, game.m_table.card_cursor);
}

void HandRecorder::resumed(const CGameManager& game) {
  writer_.open();
  std::array<uint8_t, history::kDeckCards> deck{};
  for (int tag = 0; tag < history::kDeckCards; ++tag) deck[tag] = static_cast<uint8_t>(game.m_table.card_deck[tag]);
  std::optional<history::HandRecord> journalled = journal_.take_back(deck, game.m_table.card_cursor);
  // A number the history has already reached means this hand, or a later one, is in it; recording
  // it again would make a duplicate.
  recording_ = journalled.has_value() && journalled->hand_number > writer_.last_hand_number();
  check_code_.clear();
  if (!recording_) return;
  record_ = std::move(*journalled);
  record_.resumed = 1;
  // The code comes from the journalled record and is not computed anew, so it stays the one made
  // at the deal.
  check_code_ = history::hex(record_.check_code);
}

void HandRecorder::decided(const S_PENDING_DECISION& decision, int32_t value) {
  if (!recording_ || decision.kind == DecisionKind::Notice || decision.kind == DecisionKind::None) return;
  record_.decisions.push_back({static_cast<uint8_t>(decision.kind), static_cast<uint8_t>(decision.seat),
                               static_cast<int16_t>(value)});
}

void HandRecorder::ending_coming(const CGameManager& game) {
  if (!recording_) return;
  history::take_ending(game, record_);
  journal_.write_end(record_);
}

void HandRecorder::ended(const CGameManager& game, const AppManager& profile) {
  if (!recording_) return;
  // Cleared before the profile check, so the hand is finished here even when nothing is appended,
  // and a second call does nothing.
  recording_ = false;
  // A profile that is not saved (another process's directory, an unreadable
  // save) keeps no history either.
  if (!profile.profile_problem().empty()) return;
  history::take_ending(game, record_);
  append(record_, profile);
}

void HandRecorder::record_ended_before(const CGameManager& game, const AppManager& profile) {
  if (!profile.profile_problem().empty()) return;
  writer_.open();
  std::optional<history::HandRecord> hand = journal_.ended_hand();
  if (!hand || hand->hand_number <= writer_.last_hand_number()) return;
  // Any other result leaves the hand out of the history and the journal as it is.
  if (history::rebuild_ending(*hand).result != history::Verdict::Result::Ok) return;
  // Killed before the end's save: the saves hold the money before the hand.
  if (!std::equal(hand->money_after.begin(), hand->money_after.end(), std::begin(game.m_money))) return;
  append(*hand, profile);
}

void HandRecorder::append(history::HandRecord& record, const AppManager& profile) {
  record.level_after = profile.data.level;
  record.big_game_after = profile.data.big_game_multiplier;
  // When the append fails the journal keeps the hand, and record_ended_before can try it again at
  // a later start.
  if (writer_.append(record)) journal_.clear();
}
