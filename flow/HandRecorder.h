#pragma once
// Keeps each hand for the history: the start state and the deck when the
// hand is dealt, every decision as the engine takes it, and how it ended;
// the record goes to the history file once the settlement's save is on disk.
// Before every snapshot of the hand the record so far goes to the journal,
// so that a hand taken back from a save is recorded whole.
// The hand flow calls it at those moments when a driver installed one; it
// only reads the hand, so the hands played and the save files stay the same
// with or without it.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "history/CheckCode.h"
#include "history/HandJournal.h"
#include "history/HandRecord.h"
#include "history/HistoryWriter.h"
#include "rules/CGameManager.h"

class AppManager;

class HandRecorder {
 public:
  HandRecorder(history::HistoryWriter& writer, history::HandJournal& journal) : writer_(writer), journal_(journal) {}

  // Where the salt of a hand comes from: the operating system's random
  // source, or derived from the calendar time and the hand number (runs that
  // must come out the same every time: a fixed time, the autoplay, the
  // simulator, the tests).
  void set_derived_salt(bool derived) { derived_salt_ = derived; }
  // Sees each hand's salt as drawn and gives the one the hand keeps: a
  // recorded session writes it down and hands it back, a replayed one gives
  // the recorded salt instead. Without one the drawn salt is kept.
  using SaltHook = std::function<history::Salt(const history::Salt& drawn)>;
  void set_salt_hook(SaltHook hook) { salt_hook_ = std::move(hook); }

  // A new hand was shuffled with the calendar `seconds` (before the checks
  // between hands).
  void shuffled(const CGameManager& game, int64_t seconds);
  // The deal is about to be saved: the start state is taken, the salt drawn
  // and both journalled.
  void dealt(const CGameManager& game, const AppManager& profile);
  // A snapshot of the hand in play is about to be written: the decisions so
  // far are journalled.
  void snapshot_coming(const CGameManager& game);
  // A hand taken back from a save goes on with its journalled record; one
  // whose journal does not reach its snapshot is not recorded.
  void resumed(const CGameManager& game);
  // The pending decision is answered with `value` (notices are not kept).
  void decided(const S_PENDING_DECISION& decision, int32_t value);
  // The hand has ended and its end is about to be saved: every decision is
  // journalled, so that a process killed between that save and the append
  // leaves the hand for the next one to record.
  void ending_coming(const CGameManager& game);
  // The hand's end is saved: its record is appended.
  void ended(const CGameManager& game, const AppManager& profile);
  // At start-up, with no hand to take back: a journalled hand that ended
  // but is not in the history, and whose end the saves hold (`game` was
  // loaded from them with the money the hand ended with), gets its record:
  // its end is rebuilt by replaying its decisions through the hand engine,
  // and it is appended.
  void record_ended_before(const CGameManager& game, const AppManager& profile);

  bool recording() const { return recording_; }
  // The check code of the hand being recorded, in lowercase hex; "" before
  // the deal and for a hand that is not recorded.
  const std::string& check_code() const { return check_code_; }
  const history::HandRecord& record() const { return record_; }

 private:
  // The level and big-game multiplier after the hand are the saved
  // profile's; once the record is in the history the journal is emptied.
  void append(history::HandRecord& record, const AppManager& profile);

  history::HistoryWriter& writer_;
  history::HandJournal& journal_;
  history::HandRecord record_{};
  bool recording_ = false;
  bool derived_salt_ = true;
  SaltHook salt_hook_;
  int64_t seconds_ = 0;
  std::string check_code_;
};
