// The history file: records and their bytes, frames with their checksums,
// and the writer over the profile's file store (in memory): appends that
// survive a reopen, damage skipped and reported once, another format kept
// aside, a name that is not a regular file refused, the newest records kept
// by compaction, and no write once the directory's lock is lost.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "history/HistoryFile.h"
#include "history/HistoryWriter.h"
#include "platform/os/MemoryFileStore.h"

namespace {

using history::HandRecord;
using history::HistoryWriter;

// Name of the lock file that SetUp takes in the store and that files_ is given. The two must be
// the same name, because writes are refused once this file is gone.
constexpr const char* kLock = "uAmbrell.lock";

// Builds a complete record from the hand number alone, so equal numbers give equal records and
// equal bytes. Tests rely on this to compare whole records, or whole files, against freshly built
// ones instead of keeping copies.
HandRecord SampleRecord(uint32_t hand) {
  HandRecord r;
  r.hand_number = hand;
  r.calendar_time = 1767225600 + hand;
  r.ai_level_code = 24;
  r.first_seat = static_cast<uint8_t>(hand % 3);
  r.money_at_deal = {1000000, 2000000, 3000000 + hand};
  r.level = 3;
  r.seed_money = 500;
  r.big_game_multiplier = 2;
  r.shuffle_seed = r.calendar_time + 7;
  // A deck must hold values below kDeckCards. Since 7 shares no factor with 51, the steps also
  // visit each value once: for hand 1 the bytes run 1, 8, 15 up to 50 at i = 7, then 57 wraps to
  // 6.
  for (int i = 0; i < history::kDeckCards; ++i) r.deck[i] = static_cast<uint8_t>((i * 7 + hand) % history::kDeckCards);
  // The cast keeps the low eight bits, so large hand numbers wrap: hand 100 at i = 12 gives 256,
  // stored as 0.
  for (int i = 0; i < history::kSaltBytes; ++i) r.salt[i] = static_cast<uint8_t>(i * 13 + hand);
  r.decisions = {{0, 0, 3}, {0, 1, 5}, {1, 2, 1}, {3, 1, 1}};
  r.end = 1;
  r.winner = 1;
  r.payments = {{0, 0, 7, 4, 14000, 14000, 14000, 0}, {2, 0, 7, 4, 14000, 28000, 20000, 1}};
  r.money_after = {986000, 2020000, 2994000};
  r.level_after = 3;
  r.big_game_after = 1;
  return r;
}

// One in-memory store lives through a whole test while writers come and go over it. A further call
// to Writer() therefore plays the part of the next process, which knows only what the file holds.
class HistoryFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // files_ is given a lock name but no store, so this registration has to come before any writer
    // is opened.
    os::set_files(&store_);
    ASSERT_TRUE(store_.lock(kLock).ok());
  }
  // The registered pointer refers to a member of the fixture, so it is withdrawn before the
  // fixture is destroyed.
  void TearDown() override { os::set_files(nullptr); }

  // A writer as the game makes one, its reports collected.
  HistoryWriter& Writer() {
    // Tests keep references to earlier writers while making new ones. Holding each writer through
    // a unique_ptr keeps those references valid when the vector grows.
    writers_.emplace_back(std::make_unique<HistoryWriter>(files_));
    // The reporter is set before open(), since damage is found and reported while the file is
    // being read.
    writers_.back()->set_reporter([this](const std::string& text) { reports_.push_back(text); });
    writers_.back()->open();
    return *writers_.back();
  }
  // Gives a copy of the bytes, and needs the file to exist because the result of get() is
  // dereferenced unchecked.
  std::vector<uint8_t> File() const { return *store_.get(history::kHistoryFile); }

  // Members are destroyed in reverse order, so the writers go before files_ and store_, which they
  // work over. Keep this order when adding members.
  os::MemoryFileStore store_;
  history::StoreHistoryFiles files_{kLock};
  std::vector<std::unique_ptr<HistoryWriter>> writers_;
  std::vector<std::string> reports_;
};

TEST(HandRecordTest, BytesGiveTheSameRecordBackAndAnyOtherLengthIsRefused) {
  const HandRecord record = SampleRecord(42);
  std::vector<uint8_t> bytes = history::encode(record);
  EXPECT_EQ(history::decode(bytes), record);
  // One byte too few is refused here and one too many below, so the length has to match exactly.
  EXPECT_FALSE(history::decode(std::span(bytes).first(bytes.size() - 1)));
  bytes.push_back(0);
  EXPECT_FALSE(history::decode(bytes));
  // Restores the valid length, leaving the version in the first byte as the only reason for the
  // next refusal.
  bytes.pop_back();
  bytes[0] = history::kRecordVersion + 1;  // another version
  EXPECT_FALSE(history::decode(bytes));
}

TEST(HandRecordTest, ValuesOutOfRangeAreRefused) {
  HandRecord record = SampleRecord(1);
  // Cards run from 0 to kDeckCards - 1, so this is the smallest value out of range. encode()
  // writes it without objection, and the check happens in decode().
  record.deck[10] = history::kDeckCards;
  EXPECT_FALSE(history::decode(history::encode(record)));
  record = SampleRecord(1);
  // Seats are 0 to 2, which makes 3 the first invalid one.
  record.decisions[2].seat = 3;
  EXPECT_FALSE(history::decode(history::encode(record)));
}

TEST_F(HistoryFileTest, AppendedHandsAreReadBackByTheNextProcessWithoutDuplicates) {
  HistoryWriter& first = Writer();
  EXPECT_FALSE(store_.contains(history::kHistoryFile));  // nothing written before a hand
  ASSERT_TRUE(first.append(SampleRecord(1)));
  ASSERT_TRUE(first.append(SampleRecord(2)));
  HistoryWriter& second = Writer();
  ASSERT_EQ(second.records().size(), 2u);
  EXPECT_EQ(second.records()[1], SampleRecord(2));
  const int64_t writes = store_.write_count();
  // A hand already recorded counts as success, so a caller may repeat an append without handling
  // that case.
  EXPECT_TRUE(second.append(SampleRecord(2)));  // already there: not again
  EXPECT_EQ(store_.write_count(), writes);
  ASSERT_TRUE(second.append(SampleRecord(3)));
  EXPECT_EQ(Writer().last_hand_number(), 3u);
  EXPECT_TRUE(reports_.empty());
}

TEST_F(HistoryFileTest, AWrongChecksumSkipsThatFrameOnceAndKeepsTheOthers) {
  HistoryWriter& writer = Writer();
  for (uint32_t hand = 1; hand <= 3; ++hand) ASSERT_TRUE(writer.append(SampleRecord(hand)));
  std::vector<uint8_t> bytes = File();
  // The sample records have lists of the same lengths for each hand, so their frames are equally
  // long. The header plus one frame is therefore where hand 2's frame begins, and 20 bytes further
  // on is inside it.
  const size_t frame = history::encode(SampleRecord(1)).size() + history::kFrameOverhead;
  bytes[history::kHistoryHeaderBytes + frame + 20] ^= 0x01;  // inside hand 2's record
  store_.put(history::kHistoryFile, bytes);

  HistoryWriter& reader = Writer();
  ASSERT_EQ(reader.records().size(), 2u);
  EXPECT_EQ(reader.records()[0].hand_number, 1u);
  EXPECT_EQ(reader.records()[1].hand_number, 3u);
  EXPECT_EQ(reader.damaged_frames(), 1);
  ASSERT_EQ(reports_.size(), 1u);
  EXPECT_NE(reports_[0].find("damaged"), std::string::npos) << reports_[0];
  ASSERT_TRUE(reader.append(SampleRecord(4)));
  EXPECT_EQ(reports_.size(), 1u);  // reported once
  // Hands 1, 3 and 4 are left. The append of hand 4 wrote the file anew from the records that were
  // read intact.
  EXPECT_EQ(Writer().records().size(), 3u);
  EXPECT_EQ(reports_.size(), 1u);  // the rewrite left the damage out
}

TEST_F(HistoryFileTest, ATornLastFrameLosesOnlyThatFrame) {
  HistoryWriter& writer = Writer();
  for (uint32_t hand = 1; hand <= 2; ++hand) ASSERT_TRUE(writer.append(SampleRecord(hand)));
  std::vector<uint8_t> bytes = File();
  // Both cuts are shorter than one frame, so hand 1 stays whole and only the end of hand 2 is
  // missing.
  for (size_t cut : {size_t{3}, size_t{30}}) {
    store_.put(history::kHistoryFile, std::vector<uint8_t>(bytes.begin(), bytes.end() - cut));
    HistoryWriter& reader = Writer();
    ASSERT_EQ(reader.records().size(), 1u) << cut;
    // Hand 2 was dropped on reading, so it is not taken for a duplicate here and is written again.
    ASSERT_TRUE(reader.append(SampleRecord(2)));
    EXPECT_EQ(Writer().records().size(), 2u);
    EXPECT_EQ(File(), bytes) << "the rewrite after a torn tail gives the whole file";
  }
}

// Builds the expected file from the format functions, without a writer, to give the writer's
// output something independent to be compared with.
std::vector<uint8_t> FileOf(uint32_t first, uint32_t last) {
  std::vector<uint8_t> bytes;
  history::put_header(bytes);
  for (uint32_t hand = first; hand <= last; ++hand) history::put_frame(bytes, history::encode(SampleRecord(hand)));
  return bytes;
}

TEST_F(HistoryFileTest, WhileTheFileIsTheWritersImageEachHandIsOneAppendedFrame) {
  HistoryWriter& first = Writer();
  ASSERT_TRUE(first.append(SampleRecord(1)));  // a new file: a replace
  EXPECT_EQ(store_.write_count(), 1);
  EXPECT_EQ(store_.append_count(), 0);
  ASSERT_TRUE(first.append(SampleRecord(2)));
  ASSERT_TRUE(first.append(SampleRecord(3)));
  HistoryWriter& second = Writer();
  ASSERT_TRUE(second.append(SampleRecord(4)));  // a file read whole and clean
  EXPECT_EQ(store_.write_count(), 1);
  // The store counts across writers: hands 2 and 3 from the first, hand 4 from the second.
  // Replaces are counted separately, in write_count().
  EXPECT_EQ(store_.append_count(), 3);
  EXPECT_EQ(File(), FileOf(1, 4)) << "the same bytes as a file written whole";
  EXPECT_EQ(File(), second.image());
}

// Each case leaves the file other than the writer's image; the next hand
// replaces it with the image, and the hand after that is appended again.
TEST_F(HistoryFileTest, TheWholeImageReplacesTheFileWhenItIsNotKnownToBeTheImage) {
  const struct {
    const char* name;
    void (*spoil)(os::MemoryFileStore& store);  // after hands 1 and 2, with the next writer open
    bool reopen;                                // the spoiling is found by a new writer's open
  } cases[] = {
      {"damage found at open",
       [](os::MemoryFileStore& s) {
         std::vector<uint8_t> bytes = *s.get(history::kHistoryFile);
         // Flips one bit in hand 1's frame, so the writer that opens next holds only hand 2.
         bytes[history::kHistoryHeaderBytes + 20] ^= 0x01;
         s.put(history::kHistoryFile, bytes);
       },
       true},
      {"a torn tail",
       [](os::MemoryFileStore& s) {
         std::vector<uint8_t> bytes = *s.get(history::kHistoryFile);
         bytes.resize(bytes.size() - 3);
         s.put(history::kHistoryFile, bytes);
       },
       true},
      {"the file changed behind the writer",
       [](os::MemoryFileStore& s) {
         std::vector<uint8_t> bytes = *s.get(history::kHistoryFile);
         // The writer is already open in this case, so the extra byte can only be noticed during
         // its next append.
         bytes.push_back(0);
         s.put(history::kHistoryFile, bytes);
       },
       false},
      {"an append that fails half way", [](os::MemoryFileStore& s) { s.set_torn_appends(10); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Clearing removes the lock file as well, so the lock must be taken again before anything can
    // be written.
    store_.clear();
    ASSERT_TRUE(store_.lock(kLock).ok());
    HistoryWriter& writer = Writer();
    ASSERT_TRUE(writer.append(SampleRecord(1)));
    ASSERT_TRUE(writer.append(SampleRecord(2)));
    c.spoil(store_);
    // A reopened writer is made only after the spoiling, so its open() meets the changed file.
    HistoryWriter& next = c.reopen ? Writer() : writer;
    // The counters are read after the set-up, and the checks below use differences from them.
    const int64_t writes = store_.write_count();
    const int64_t appends = store_.append_count();
    ASSERT_TRUE(next.append(SampleRecord(3)));
    // Lets appends work again, otherwise hand 4 could not go in as a plain append.
    store_.set_torn_appends(std::nullopt);
    EXPECT_EQ(store_.write_count(), writes + 1);
    // The append count stays as it was even where an append was tried and failed.
    EXPECT_EQ(store_.append_count(), appends);
    EXPECT_EQ(File(), next.image());
    ASSERT_TRUE(next.append(SampleRecord(4)));
    EXPECT_EQ(store_.write_count(), writes + 1);
    EXPECT_EQ(store_.append_count(), appends + 1);
    EXPECT_EQ(File(), next.image());
    const HistoryWriter& reread = Writer();
    EXPECT_EQ(reread.damaged_frames(), 0);
    EXPECT_EQ(reread.last_hand_number(), 4u);
  }
}

// A write that failed may have left part of a frame: the next hand's write
// is the whole image, which holds the hand that failed too.
TEST_F(HistoryFileTest, AfterAFailedWriteTheNextHandReplacesTheFile) {
  HistoryWriter& writer = Writer();
  ASSERT_TRUE(writer.append(SampleRecord(1)));
  ASSERT_TRUE(writer.append(SampleRecord(2)));
  store_.set_fail_writes(true);
  // The call fails, but the writer keeps hand 3 in its image, so the file written with hand 4
  // contains all four hands.
  EXPECT_FALSE(writer.append(SampleRecord(3)));
  store_.set_fail_writes(false);
  const int64_t writes = store_.write_count();
  const int64_t appends = store_.append_count();
  ASSERT_TRUE(writer.append(SampleRecord(4)));
  EXPECT_EQ(store_.write_count(), writes + 1);
  EXPECT_EQ(store_.append_count(), appends);
  EXPECT_EQ(File(), FileOf(1, 4));
  ASSERT_EQ(reports_.size(), 1u);
  EXPECT_NE(reports_[0].find("not recorded"), std::string::npos) << reports_[0];
}

TEST_F(HistoryFileTest, AnotherFormatIsKeptAsideAndANewFileStarted) {
  // The fifth byte, 9, is the format number, and it comes back as the suffix of the name the file
  // is kept under.
  std::vector<uint8_t> other = {'A', 'H', 'S', 'T', 9, 1, 2, 3};
  store_.put(history::kHistoryFile, other);
  HistoryWriter& writer = Writer();
  EXPECT_EQ(writer.kept_aside(), "uAmbrell.hist.v9");
  ASSERT_TRUE(store_.contains("uAmbrell.hist.v9"));
  EXPECT_EQ(*store_.get("uAmbrell.hist.v9"), other);
  ASSERT_TRUE(writer.append(SampleRecord(1)));
  EXPECT_EQ(Writer().records().size(), 1u);
  EXPECT_EQ(*store_.get("uAmbrell.hist.v9"), other);
}

// A store whose history name is a directory.
class DirectoryAtHistory final : public history::HistoryFiles {
 public:
  // Only stat() tells that the name is a directory. The calls that would change something count
  // themselves in writes, so any attempt shows up in the test.
  os::FileInfo stat(const std::string&) override { return {os::FileKind::Directory, -1, 0}; }
  os::FileStatus read_all(const std::string&, std::vector<uint8_t>&) override { return {}; }
  os::FileStatus replace(const std::string&, std::span<const uint8_t>) override {
    ++writes;
    return {};
  }
  os::FileStatus append(const std::string&, std::span<const uint8_t>, size_t) override {
    ++writes;
    return {};
  }
  os::FileStatus rename(const std::string&, const std::string&) override {
    ++writes;
    return {};
  }
  void remove_temporaries(const std::string&) override {}
  std::string path(const std::string& name) const override { return "/data/" + name; }
  int writes = 0;
};

TEST(HistoryWriterTest, ANameThatIsNotARegularFileIsRefusedAndNeverWritten) {
  DirectoryAtHistory files;
  HistoryWriter writer(files);
  std::vector<std::string> reports;
  writer.set_reporter([&](const std::string& text) { reports.push_back(text); });
  // open() was not called here, so append() by itself has to find out what the name is and refuse.
  EXPECT_FALSE(writer.append(SampleRecord(1)));
  EXPECT_EQ(writer.state(), HistoryWriter::State::Refused);
  EXPECT_EQ(files.writes, 0);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find("/data/uAmbrell.hist: it is a directory"), std::string::npos) << reports[0];
}

TEST_F(HistoryFileTest, PastTheLimitTheNewestThousandHandsAreKept) {
  HistoryWriter& writer = Writer();
  for (uint32_t hand = 1; hand <= history::kCompactAbove; ++hand) ASSERT_TRUE(writer.append(SampleRecord(hand)));
  // Exactly at the limit nothing is dropped yet; it takes one more hand to start the compaction.
  EXPECT_EQ(Writer().records().size(), history::kCompactAbove);
  const int64_t writes = store_.write_count();
  ASSERT_TRUE(writer.append(SampleRecord(history::kCompactAbove + 1)));
  EXPECT_EQ(store_.write_count(), writes + 1) << "the compaction replaces the file";
  const HistoryWriter& reread = Writer();
  ASSERT_EQ(reread.records().size(), history::kKeepRecords);
  // The first kept hand is the newest minus the number kept plus one: keeping 3 of hands 1 to 5
  // would leave 5 - 3 + 1 = 3 in front.
  EXPECT_EQ(reread.records().front().hand_number, history::kCompactAbove + 1 - history::kKeepRecords + 1);
  EXPECT_EQ(reread.records().back(), SampleRecord(history::kCompactAbove + 1));
}

TEST_F(HistoryFileTest, NothingIsWrittenOnceTheDirectoryLockIsLost) {
  HistoryWriter& writer = Writer();
  ASSERT_TRUE(writer.append(SampleRecord(1)));
  const std::vector<uint8_t> before = File();
  // The lock is lost after a successful append, so holding it must be checked at each write and
  // not just at open().
  store_.remove(kLock);
  EXPECT_FALSE(writer.append(SampleRecord(2)));
  EXPECT_FALSE(writer.append(SampleRecord(3)));
  EXPECT_EQ(File(), before);
  EXPECT_EQ(reports_.size(), 1u);  // a failing streak is reported once
}

}  // namespace
