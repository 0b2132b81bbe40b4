#pragma once
// The check code of a hand: SHA-256 over exactly the record's format version
// (1 byte), the deck (the picture of each of the 51 tags, a byte each) and
// the hand's 16 salt bytes. Shown before anyone plays, it fixes the deck: a
// deck changed afterwards gives another code. The salt keeps the code from
// telling the deck before the hand is over.
#include <array>
#include <cstdint>
#include <string>

#include "history/HandRecord.h"

namespace history {

using Salt = std::array<uint8_t, kSaltBytes>;
using Digest = std::array<uint8_t, 32>;

Digest check_code(uint8_t version, const std::array<uint8_t, kDeckCards>& deck, const Salt& salt);
Digest check_code(const HandRecord& record);
// 16 bytes from the operating system's random source.
Salt random_salt();
// The salt of runs that must repeat: the first 16 bytes of SHA-256 over the
// calendar seconds (8 bytes) and the hand number (4 bytes), little-endian.
Salt derived_salt(int64_t seconds, uint32_t hand_number);
// Lowercase hex of the digest; `digits` of them (all 64 by default).
std::string hex(const Digest& digest, size_t digits = 64);
std::string hex(const Salt& salt);

}  // namespace history
