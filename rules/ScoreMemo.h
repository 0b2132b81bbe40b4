#pragma once
// What a seat's score block was computed from, kept so the table's refresh
// after every capture can skip the seats whose piles did not change.
//
// Scoring writes the score block from the captured piles and the block
// itself (the set bonuses stay once earned), and scoring a block it just
// wrote gives the same block again. So when those bytes equal
// the ones kept right after the last scoring, scoring again would write
// exactly what is there: skipping it changes nothing, whatever happened to
// the seat in between.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "rules/CGamePlayer.h"

struct S_SCORE_MEMO {
  static constexpr size_t kFrom = offsetof(CGamePlayer, gain_kwang);
  static constexpr size_t kTo = offsetof(CGamePlayer, score) + sizeof(S_SCORE_INFO);
  static_assert(kFrom < kTo);

  uint8_t scored[kTo - kFrom];  // piles and score block after the last scoring
  int32_t valid;  // 0 until the first scoring

  bool unchanged(const CGamePlayer& seat) const {
    return valid != 0 && std::memcmp(scored, bytes_of(seat), sizeof(scored)) == 0;
  }
  void keep(const CGamePlayer& seat) {
    std::memcpy(scored, bytes_of(seat), sizeof(scored));
    valid = 1;
  }

 private:
  static const uint8_t* bytes_of(const CGamePlayer& seat) {
    return reinterpret_cast<const uint8_t*>(&seat) + kFrom;
  }
};
