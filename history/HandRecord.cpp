/*
 * Turns a hand's record into a flat run of bytes and back. encode() and decode() go through the
 * same fields in the same order and widths, and nothing in the bytes names a field, so a change to
 * one needs the same change in the other and, for records already stored, a new version. Signed
 * fields travel as their unsigned bit patterns and are cast back on reading. decode() gives no
 * partial record: damage it finds anywhere refuses the whole.
 */
#include "history/HandRecord.h"

#include "history/Bytes.h"

namespace history {

namespace {

// Bounds that keep a damaged record from being taken: a hand holds at most
// a few dozen decisions and two settlement records.
constexpr size_t kMaxDecisions = 512;
constexpr size_t kMaxPayments = 2;
constexpr uint8_t kMaxDecisionKind = 6;
constexpr uint8_t kMaxHandEnd = 6;

void put_money(ByteWriter& out, const std::array<uint64_t, kSeats>& money) {
  for (uint64_t value : money) out.u64(value);
}

void get_money(ByteReader& in, std::array<uint64_t, kSeats>& money) {
  for (uint64_t& value : money) value = in.u64();
}

// Ranges only: a deck that holds the same picture twice passes here, and scores and money are not
// looked at. Seats run from 0 to 2; winner and payer may also be -1.
bool in_range(const HandRecord& r) {
  if (r.first_seat >= kSeats || r.winner < -1 || r.winner >= kSeats || r.end > kMaxHandEnd) return false;
  for (uint8_t picture : r.deck)
    if (picture >= kDeckCards) return false;
  for (const RecordedDecision& d : r.decisions)
    if (d.kind > kMaxDecisionKind || d.seat >= kSeats) return false;
  for (const RecordedPayment& p : r.payments)
    if (p.loser_seat >= kSeats || p.payer_seat < -1 || p.payer_seat >= kSeats) return false;
  return r.resumed <= 1 && r.nagari_in <= 1;
}

}  // namespace

std::vector<uint8_t> encode(const HandRecord& r) {
  std::vector<uint8_t> bytes;
  bytes.reserve(160 + 4 * r.decisions.size() + 34 * r.payments.size());
  ByteWriter out(bytes);
  out.u8(r.version);
  out.u32(r.hand_number);
  out.u64(static_cast<uint64_t>(r.calendar_time));
  out.u8(r.ai_level_code);
  out.u8(r.first_seat);
  put_money(out, r.money_at_deal);
  out.u32(static_cast<uint32_t>(r.level));
  out.u64(r.seed_money);
  out.u8(r.nagari_in);
  out.u32(static_cast<uint32_t>(r.big_game_multiplier));
  out.u8(r.cup_choice);
  out.u64(static_cast<uint64_t>(r.shuffle_seed));
  out.bytes(r.deck);
  out.bytes(r.salt);
  out.bytes(r.check_code);
  out.u8(r.levels_version);
  out.u16(r.decisions.size());
  for (const RecordedDecision& d : r.decisions) {
    out.u8(d.kind);
    out.u8(d.seat);
    // Two's complement in 16 bits: -1 is written as FF FF, and the cast to int16_t in decode()
    // makes it -1 again.
    out.u16(static_cast<uint16_t>(d.value));
  }
  out.u8(r.end);
  out.u8(static_cast<uint8_t>(r.winner));
  for (int32_t score : r.scores) out.u32(static_cast<uint32_t>(score));
  out.u8(r.payments.size());
  for (const RecordedPayment& p : r.payments) {
    out.u8(p.loser_seat);
    out.u8(static_cast<uint8_t>(p.payer_seat));
    out.u32(static_cast<uint32_t>(p.winner_score));
    out.u32(static_cast<uint32_t>(p.total_multiplier));
    out.u64(p.owed);
    out.u64(p.asked);
    out.u64(p.paid);
    out.u8(p.short_cause);
  }
  put_money(out, r.money_after);
  out.u32(static_cast<uint32_t>(r.level_after));
  out.u32(static_cast<uint32_t>(r.big_game_after));
  out.u8(r.resumed);
  return bytes;
}

std::optional<HandRecord> decode(std::span<const uint8_t> bytes) {
  ByteReader in(bytes);
  HandRecord r;
  r.version = in.u8();
  // Tested before the other fields, because the layout read below is that of this version alone.
  if (r.version != kRecordVersion) return std::nullopt;
  r.hand_number = in.u32();
  r.calendar_time = static_cast<int64_t>(in.u64());
  r.ai_level_code = in.u8();
  r.first_seat = in.u8();
  get_money(in, r.money_at_deal);
  r.level = static_cast<int32_t>(in.u32());
  r.seed_money = in.u64();
  r.nagari_in = in.u8();
  r.big_game_multiplier = static_cast<int32_t>(in.u32());
  r.cup_choice = in.u8();
  r.shuffle_seed = static_cast<int64_t>(in.u64());
  in.bytes(r.deck);
  in.bytes(r.salt);
  in.bytes(r.check_code);
  r.levels_version = in.u8();
  const size_t decisions = in.u16();
  // A decision takes four bytes, so the count is held against the bytes left before resize(): 100
  // decisions need at least 400 more. After a read past the end the count itself reads as 0 and
  // passes; the last check refuses that record.
  if (decisions > kMaxDecisions || decisions * 4 > in.remaining()) return std::nullopt;
  r.decisions.resize(decisions);
  for (RecordedDecision& d : r.decisions) {
    d.kind = in.u8();
    d.seat = in.u8();
    d.value = static_cast<int16_t>(in.u16());
  }
  r.end = in.u8();
  r.winner = static_cast<int8_t>(in.u8());
  for (int32_t& score : r.scores) score = static_cast<int32_t>(in.u32());
  const size_t payments = in.u8();
  if (payments > kMaxPayments) return std::nullopt;
  r.payments.resize(payments);
  for (RecordedPayment& p : r.payments) {
    p.loser_seat = in.u8();
    p.payer_seat = static_cast<int8_t>(in.u8());
    p.winner_score = static_cast<int32_t>(in.u32());
    p.total_multiplier = static_cast<int32_t>(in.u32());
    p.owed = in.u64();
    p.asked = in.u64();
    p.paid = in.u64();
    p.short_cause = in.u8();
  }
  get_money(in, r.money_after);
  r.level_after = static_cast<int32_t>(in.u32());
  r.big_game_after = static_cast<int32_t>(in.u32());
  r.resumed = in.u8();
  // ok() has to be asked as well as remaining(), which is 0 after a read past the end just as
  // after an exact fit.
  if (!in.ok() || in.remaining() != 0 || !in_range(r)) return std::nullopt;
  return r;
}

}  // namespace history
