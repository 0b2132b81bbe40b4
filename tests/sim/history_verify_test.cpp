// The history of hands played through the flow, checked by the verifier:
// seeded runs at every level verify; one byte of a record changed (its frame
// checksum made right again) fails exactly that hand with the check it
// breaks, and left with the wrong checksum the frame is reported damaged; a
// computer decision replaced by another legal one fails the no-peeking
// check; hands cut at turn boundaries and taken back by a new process are
// recorded whole and verify.
#include <gtest/gtest.h>

#include <cerrno>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "flow/HandRecorder.h"
#include "flow/HeadlessTable.h"
#include "flow/TableHand.h"
#include "history/HandJournal.h"
#include "history/HistoryFile.h"
#include "history/HistoryFiles.h"
#include "history/HistoryWriter.h"
#include "history/HandVerification.h"
#include "history/Verifier.h"
#include "profile/AppManager.h"
#include "profile/ProfileStore.h"
#include "rules/AiLevel.h"
#include "tests/sim/SimSupport.h"

namespace {

using history::HandRecord;
using history::Verdict;

constexpr int64_t kClock = 1767225600;

// The history's files of a process killed right after a hand's end reached
// the saves: from the append of that hand's record on, no write is done;
// the append itself leaves the first `torn_bytes` bytes of its frame (a
// kill in the middle of the write).
class StopsAtTheAppend final : public history::HistoryFiles {
 public:
  explicit StopsAtTheAppend(size_t torn_bytes) : torn_bytes_(torn_bytes) {}
  os::FileInfo stat(const std::string& name) override { return files_.stat(name); }
  os::FileStatus read_all(const std::string& name, std::vector<uint8_t>& out) override {
    return files_.read_all(name, out);
  }
  os::FileStatus replace(const std::string& name, std::span<const uint8_t> data) override {
    stopped_ = stopped_ || name == history::kHistoryFile;
    return stopped_ ? os::FileStatus::failed(os::FileStep::Write, EIO) : files_.replace(name, data);
  }
  os::FileStatus append(const std::string& name, std::span<const uint8_t> image, size_t from) override {
    if (!stopped_ && name == history::kHistoryFile && torn_bytes_ > 0)
      os::files().append(name, image.subspan(from, torn_bytes_), static_cast<int64_t>(from));
    stopped_ = stopped_ || name == history::kHistoryFile;
    return stopped_ ? os::FileStatus::failed(os::FileStep::Write, EIO) : files_.append(name, image, from);
  }
  os::FileStatus rename(const std::string& name, const std::string& new_name) override {
    return stopped_ ? os::FileStatus::failed(os::FileStep::Write, EIO) : files_.rename(name, new_name);
  }
  void remove_temporaries(const std::string& name) override { files_.remove_temporaries(name); }
  std::string path(const std::string& name) const override { return files_.path(name); }
  bool stopped() const { return stopped_; }

 private:
  history::StoreHistoryFiles files_{kProfileLockFile};
  size_t torn_bytes_;
  bool stopped_ = false;
};

// One process of the game on the store's files, recording every hand; its
// history's files through `files` when given.
class RecordingProcess {
 public:
  RecordingProcess(os::MemoryFileStore& store, int32_t levels, history::HistoryFiles* files = nullptr)
      : history_files_(files != nullptr ? *files : files_) {
    simtest::fresh_process(store, kClock);
    simtest::load_profile();
    table_.set_ai_level_for_new_hands(levels);
    table_.set_recorder(&recorder_);
    table_.start_session();
  }
  HeadlessTable& table() { return table_; }
  const HandRecorder& recorder() const { return recorder_; }

 private:
  history::StoreHistoryFiles files_{kProfileLockFile};
  history::HistoryFiles& history_files_;
  history::HistoryWriter writer_{history_files_};
  history::HandJournal journal_{history_files_};
  HandRecorder recorder_{writer_, journal_};
  HeadlessTable table_{*table_hand(), *AppManager::GetInstance()};
};

std::vector<HandRecord> PlayHands(os::MemoryFileStore& store, int32_t levels, int hands) {
  RecordingProcess process(store, levels);
  for (int hand = 0; hand < hands; ++hand) {
    int64_t unlimited = -1;
    process.table().play_hand(unlimited);
  }
  return history::parse_history(*store.get(history::kHistoryFile)).records;
}

std::vector<uint8_t> FileOf(const std::vector<HandRecord>& records) {
  std::vector<uint8_t> bytes;
  history::put_header(bytes);
  for (const HandRecord& r : records) history::put_frame(bytes, history::encode(r));
  return bytes;
}

void ExpectAllVerify(const std::vector<HandRecord>& records) {
  for (const HandRecord& r : records) {
    const Verdict verdict = history::verify_hand(r);
    EXPECT_EQ(verdict.result, Verdict::Result::Ok) << "hand " << r.hand_number << ": " << verdict.check << ": "
                                                   << verdict.reason;
  }
}

TEST(HistoryVerify, SeededRunsAtEveryLevelVerify) {
  const struct {
    int32_t levels;
    int hands;
  } runs[] = {{ai_level_code(0, 0, 0), 20}, {ai_level_code(1, 1, 1), 20}, {ai_level_code(0, 1, 2), 6}};
  for (const auto& run : runs) {
    SCOPED_TRACE(run.levels);
    os::MemoryFileStore store;
    const std::vector<HandRecord> records = PlayHands(store, run.levels, run.hands);
    ASSERT_EQ(records.size(), static_cast<size_t>(run.hands));
    for (size_t i = 0; i < records.size(); ++i) {
      EXPECT_EQ(records[i].hand_number, i + 1);
      EXPECT_EQ(records[i].ai_level_code, run.levels);
      EXPECT_FALSE(records[i].decisions.empty());
    }
    ExpectAllVerify(records);
  }
}

// The first decision of a computer seat at level 1 whose answer could have
// been another legal one: a hand card with another card in the hand.
int FirstComputerCardChoice(const HandRecord& r) {
  int cards_left[3] = {10, 10, 10};
  for (size_t i = 0; i < r.decisions.size(); ++i) {
    const history::RecordedDecision& d = r.decisions[i];
    if (d.kind != static_cast<uint8_t>(DecisionKind::Card)) continue;
    if (ai_seat_level(r.ai_level_code, d.seat) == 1 && cards_left[d.seat] > 1) return static_cast<int>(i);
    --cards_left[d.seat];
  }
  return -1;
}

TEST(HistoryVerify, OneChangedByteFailsExactlyThatHandWithTheCheckItBreaks) {
  os::MemoryFileStore store;
  const std::vector<HandRecord> played = PlayHands(store, ai_level_code(0, 1, 1), 8);
  ASSERT_EQ(played.size(), 8u);
  constexpr size_t kTampered = 4;
  const HandRecord& original = played[kTampered];
  const int computer_choice = FirstComputerCardChoice(original);
  ASSERT_GE(computer_choice, 0);
  const struct {
    const char* what;
    void (*change)(HandRecord&, int);
    const char* check;
  } cases[] = {
      {"a deck byte", [](HandRecord& r, int) { r.deck[7] = r.deck[8]; }, "deck"},
      {"a seed byte", [](HandRecord& r, int) { r.shuffle_seed ^= 0x01; }, "deck"},
      {"a salt byte", [](HandRecord& r, int) { r.salt[3] ^= 0x40; }, "check_code"},
      {"a decision's seat", [](HandRecord& r, int) { r.decisions[0].seat = (r.decisions[0].seat + 1) % 3; },
       "decision"},
      {"a computer decision replaced by another legal one",
       [](HandRecord& r, int i) { r.decisions[i].value = r.decisions[i].value == 0 ? 1 : 0; }, "no_peeking"},
      {"a payment byte", [](HandRecord& r, int) {
         if (r.payments.empty()) return;
         r.payments[0].paid ^= 0x01;
       }, "end"},
      {"the money after", [](HandRecord& r, int) { r.money_after[2] ^= 0x100; }, "end"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<HandRecord> records = played;
    c.change(records[kTampered], computer_choice);
    if (records[kTampered] == original) GTEST_SKIP() << "the tampered hand has no payment";
    // Through the file, with every frame's checksum right.
    const history::ParsedHistory parsed = history::parse_history(FileOf(records));
    ASSERT_EQ(parsed.records.size(), records.size());
    EXPECT_EQ(parsed.damaged_frames, 0);
    for (size_t i = 0; i < parsed.records.size(); ++i) {
      const Verdict verdict = history::verify_hand(parsed.records[i]);
      if (i == kTampered) {
        EXPECT_EQ(verdict.result, Verdict::Result::Failed);
        EXPECT_EQ(verdict.check, c.check) << verdict.reason;
      } else {
        EXPECT_EQ(verdict.result, Verdict::Result::Ok) << "hand " << i + 1 << ": " << verdict.reason;
      }
    }
  }
}

TEST(HistoryVerify, AChangedByteUnderTheOldChecksumIsADamagedFrame) {
  os::MemoryFileStore store;
  const std::vector<HandRecord> played = PlayHands(store, ai_level_code(0, 1, 1), 4);
  std::vector<uint8_t> bytes = *store.get(history::kHistoryFile);
  size_t at = history::kHistoryHeaderBytes;
  for (int hand = 0; hand < 2; ++hand) at += history::encode(played[hand]).size() + history::kFrameOverhead;
  bytes[at + 4 + 40] ^= 0x01;  // inside hand 3's record
  const history::ParsedHistory parsed = history::parse_history(bytes);
  EXPECT_EQ(parsed.damaged_frames, 1);
  EXPECT_EQ(parsed.first_damage, at);
  ASSERT_EQ(parsed.records.size(), 3u);
  EXPECT_EQ(parsed.records[2].hand_number, 4u);
  ExpectAllVerify(parsed.records);
}

// A hand names the version of the levels' set it was played with: a level
// that has changed since cannot be recomputed (the verdict is unknown), one
// that has not is judged as ever.
TEST(HistoryVerify, AComputerLevelOfAnotherVersionIsNotJudged) {
  struct Case {
    int32_t levels;
    uint8_t levels_version;
    Verdict::Result verdict;
  };
  const Case cases[] = {
      {ai_level_code(0, 1, 1), history::kComputerLevelsVersion + 1, Verdict::Result::Unknown},
      {ai_level_code(0, 1, 1), 0, Verdict::Result::Unknown},
      {ai_level_code(0, 1, 2), 1, Verdict::Result::Ok},  // levels 1 and 2 are as in set 1
      {ai_level_code(0, 3, 1), 1, Verdict::Result::Unknown},  // level 3 changed in set 2
      {ai_level_code(0, 3, 1), history::kComputerLevelsVersion, Verdict::Result::Ok},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.levels) + " at version " + std::to_string(c.levels_version));
    os::MemoryFileStore store;
    std::vector<HandRecord> records = PlayHands(store, c.levels, 1);
    ASSERT_EQ(records.size(), 1u);
    records[0].levels_version = c.levels_version;
    const Verdict verdict = history::verify_hand(records[0]);
    EXPECT_EQ(verdict.result, c.verdict) << verdict.check << ": " << verdict.reason;
    if (c.verdict == Verdict::Result::Unknown) {
      EXPECT_NE(verdict.reason.find("version"), std::string::npos) << verdict.reason;
    }
  }
}

// Each cut ends a process at a turn boundary; the next process takes the
// hand back and plays on.
TEST(HistoryVerify, HandsTakenBackAfterCutsAreRecordedWholeAndVerify) {
  for (int32_t levels : {ai_level_code(0, 1, 1), ai_level_code(1, 2, 0)}) {
    SCOPED_TRACE(levels);
    os::MemoryFileStore store;
    int resumed_hands = 0;
    for (int64_t cut : {3, 5, 1, 8, 2, 4}) {
      RecordingProcess process(store, levels);
      int64_t left = cut;
      while (process.table().play_hand(left) != HandEnd::Cut) {
      }
    }
    {
      RecordingProcess process(store, levels);
      int64_t unlimited = -1;
      process.table().play_hand(unlimited);
      process.table().play_hand(unlimited);
    }
    const std::vector<HandRecord> records = history::parse_history(*store.get(history::kHistoryFile)).records;
    ASSERT_GE(records.size(), 3u);
    for (size_t i = 0; i < records.size(); ++i) {
      EXPECT_EQ(records[i].hand_number, i + 1) << "no hand lost, none twice";
      resumed_hands += records[i].resumed;
    }
    EXPECT_GE(resumed_hands, 2);
    ExpectAllVerify(records);
  }
}

// Killed after a hand's end was saved and before its record was appended, or
// in the middle of the append (a torn last frame): the next process drops
// the torn frame, finds the ended hand in the journal, rebuilds its end by
// replaying its decisions and appends it before it deals, so no hand is lost
// and the numbering goes on.
TEST(HistoryVerify, AHandEndedInTheSavesButNotInTheHistoryIsRecordedAtTheNextStart) {
  const struct {
    int32_t levels;
    size_t torn_bytes;
  } runs[] = {{ai_level_code(0, 0, 0), 0}, {ai_level_code(0, 1, 1), 0}, {ai_level_code(1, 2, 0), 0},
              {ai_level_code(0, 0, 0), 3}, {ai_level_code(0, 1, 1), 120}};
  for (const auto& run : runs) {
    const int32_t levels = run.levels;
    SCOPED_TRACE(testing::Message() << levels << " torn " << run.torn_bytes);
    os::MemoryFileStore store;
    PlayHands(store, levels, 2);
    const size_t before = store.get(history::kHistoryFile)->size();
    HandRecord lost;
    {
      StopsAtTheAppend stops(run.torn_bytes);
      RecordingProcess process(store, levels, &stops);
      int64_t unlimited = -1;
      process.table().play_hand(unlimited);
      ASSERT_TRUE(stops.stopped());
      lost = process.recorder().record();
    }
    ASSERT_EQ(store.get(history::kHistoryFile)->size(), before + run.torn_bytes);
    ASSERT_EQ(history::parse_history(*store.get(history::kHistoryFile)).records.size(), 2u) << "the append was lost";
    EXPECT_EQ(lost.hand_number, 3u);

    const std::vector<HandRecord> records = PlayHands(store, levels, 1);
    ASSERT_EQ(records.size(), 4u);
    for (size_t i = 0; i < records.size(); ++i) EXPECT_EQ(records[i].hand_number, i + 1);
    EXPECT_EQ(records[2], lost) << "rebuilt exactly as the killed process had it";
    ExpectAllVerify(records);
    EXPECT_EQ(PlayHands(store, levels, 0).size(), 4u) << "recorded once";
    EXPECT_EQ(*store.get(history::kHistoryFile), FileOf(records)) << "nothing of the torn frame is left";
  }
}

// The verification done a slice per call, as the review runs it over frames:
// a zero budget checks at most one decision a call (a searched decision takes
// a playout a call), and the verdict is the one of the whole run, for sound hands at
// levels 0 to 2 and for a record with one computer decision changed.
TEST(HistoryVerify, TheSlicedVerificationChecksOneDecisionAPieceAndJudgesAlike) {
  os::MemoryFileStore store;
  std::vector<HandRecord> records = PlayHands(store, ai_level_code(0, 1, 2), 3);
  {
    os::MemoryFileStore zeros;
    for (const HandRecord& r : PlayHands(zeros, ai_level_code(0, 0, 0), 2)) records.push_back(r);
  }
  ASSERT_EQ(records.size(), 5u);
  HandRecord damaged = records[0];
  const int choice = FirstComputerCardChoice(damaged);
  ASSERT_GE(choice, 0);
  damaged.decisions[choice].value = damaged.decisions[choice].value == 0 ? 1 : 0;
  records.push_back(damaged);
  for (size_t i = 0; i < records.size(); ++i) {
    SCOPED_TRACE(i);
    const HandRecord& r = records[i];
    const Verdict whole = history::verify_hand(r);
    history::HandVerification sliced(r);
    size_t pieces = 0, checked = 0;
    while (sliced.step(std::chrono::microseconds(0))) {
      ++pieces;
      EXPECT_LE(sliced.checked(), checked + 1) << "one decision a piece";
      checked = sliced.checked();
    }
    ASSERT_TRUE(sliced.done());
    EXPECT_EQ(sliced.verdict().result, whole.result);
    EXPECT_EQ(sliced.verdict().check, whole.check);
    EXPECT_EQ(sliced.verdict().reason, whole.reason);
    if (i + 1 < records.size()) {
      EXPECT_EQ(whole.result, Verdict::Result::Ok) << whole.check << ": " << whole.reason;
      EXPECT_GE(pieces, r.decisions.size()) << "a piece for the deal and one per decision but the last";
    } else {
      EXPECT_EQ(whole.result, Verdict::Result::Failed);
      EXPECT_EQ(whole.check, "no_peeking");
      EXPECT_EQ(sliced.checked(), static_cast<size_t>(choice)) << "stopped at the changed decision";
    }
  }
}

// A journal written for snapshots that never reached the disk is cut back
// to the snapshot that did, however many came after it (the save writer
// skips a waiting snapshot a newer one overtakes); a journal of another
// hand, or a snapshot it was never written for, is not taken.
TEST(HandJournalTest, TakesBackTheDecisionsOfTheSnapshotOnDisk) {
  os::MemoryFileStore store;
  os::set_files(&store);
  history::StoreHistoryFiles files(kProfileLockFile);
  history::HandJournal journal(files);
  HandRecord hand;
  hand.hand_number = 9;
  for (int i = 0; i < history::kDeckCards; ++i) hand.deck[i] = static_cast<uint8_t>(i);
  journal.begin();
  ASSERT_TRUE(journal.write(hand, 30).ok());  // the deal
  hand.decisions = {{0, 0, 1}, {0, 1, 2}};
  ASSERT_TRUE(journal.write(hand, 27).ok());
  hand.decisions.push_back({0, 2, 0});
  hand.decisions.push_back({3, 2, 1});
  ASSERT_TRUE(journal.write(hand, 25).ok());
  const std::vector<uint8_t> image = *store.get(history::kJournalFile);

  const struct {
    int32_t snapshot_cursor;
    int decisions;  // -1: not taken back
  } cases[] = {{25, 4}, {27, 2}, {30, 0}, {24, -1}, {29, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.snapshot_cursor);
    store.put(history::kJournalFile, image);
    const std::optional<HandRecord> back = journal.take_back(hand.deck, c.snapshot_cursor);
    ASSERT_EQ(back.has_value(), c.decisions >= 0);
    if (back) {
      EXPECT_EQ(back->decisions.size(), static_cast<size_t>(c.decisions));
    }
  }
  // Taken back to 27, the journal goes on from there: the snapshot at 25 it
  // had written is gone, 27 and those before it are kept.
  store.put(history::kJournalFile, image);
  std::optional<HandRecord> back = journal.take_back(hand.deck, 27);
  ASSERT_TRUE(back);
  back->decisions.push_back({0, 2, 5});
  ASSERT_TRUE(journal.write(*back, 26).ok());
  const std::vector<uint8_t> went_on = *store.get(history::kJournalFile);
  for (const auto& [cursor, decisions] : {std::pair{26, 3}, {27, 2}, {30, 0}, {25, -1}}) {
    store.put(history::kJournalFile, went_on);
    const std::optional<HandRecord> again = journal.take_back(hand.deck, cursor);
    ASSERT_EQ(again.has_value(), decisions >= 0) << cursor;
    if (again) {
      EXPECT_EQ(again->decisions.size(), static_cast<size_t>(decisions)) << cursor;
    }
  }

  std::array<uint8_t, history::kDeckCards> other = hand.deck;
  std::swap(other[0], other[1]);
  store.put(history::kJournalFile, image);
  EXPECT_FALSE(journal.take_back(other, 25));
  std::vector<uint8_t> damaged = image;
  damaged[20] ^= 1;
  store.put(history::kJournalFile, damaged);
  EXPECT_FALSE(journal.take_back(hand.deck, 25));
  os::set_files(nullptr);
}

}  // namespace
