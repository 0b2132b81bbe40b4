/*
 * Computes the hand's check code and the two kinds of salt it can take, and writes digests and
 * salts as hex text. The record overload passes its own version, deck and salt to the three-part
 * one, so a stored record whose fields are unchanged gives its code again. Both hex overloads
 * share one helper.
 */
#include "history/CheckCode.h"

#include <sys/random.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <span>

#include "history/Bytes.h"
#include "history/Sha256.h"

namespace history {

Digest check_code(uint8_t version, const std::array<uint8_t, kDeckCards>& deck, const Salt& salt) {
  // 68 bytes in a fixed order: the version at 0, the deck at 1 to 51, the salt at 52 to 67.
  // Another order would give other codes for the same hand.
  std::array<uint8_t, 1 + kDeckCards + kSaltBytes> bytes{};
  bytes[0] = version;
  std::copy(deck.begin(), deck.end(), bytes.begin() + 1);
  std::copy(salt.begin(), salt.end(), bytes.begin() + 1 + kDeckCards);
  return sha256(bytes);
}

Digest check_code(const HandRecord& record) { return check_code(record.version, record.deck, record.salt); }

Salt random_salt() {
  Salt salt{};
#ifdef __EMSCRIPTEN__
  // The browser's crypto.getRandomValues, through the C library.
  getentropy(salt.data(), salt.size());
#else
  size_t got = 0;
  while (got < salt.size()) {
    const ssize_t n = getrandom(salt.data() + got, salt.size() - got, 0);
    // A signal can interrupt the call before any byte arrives, so it is tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
#endif
  return salt;
}

Salt derived_salt(int64_t seconds, uint32_t hand_number) {
  std::vector<uint8_t> bytes;
  ByteWriter out(bytes);
  out.u64(static_cast<uint64_t>(seconds));
  out.u32(hand_number);
  const Digest digest = sha256(bytes);
  Salt salt{};
  std::copy(digest.begin(), digest.begin() + kSaltBytes, salt.begin());
  return salt;
}

namespace {

std::string hex_of_bytes(std::span<const uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  for (uint8_t byte : bytes) {
    text += kDigits[byte >> 4];
    text += kDigits[byte & 15];
  }
  return text;
}

}  // namespace

std::string hex(const Digest& digest, size_t digits) {
  std::string text = hex_of_bytes(digest);
  // Clamped because resize() would pad the text with null characters when more than 64 digits are
  // asked for.
  text.resize(std::min(digits, text.size()));
  return text;
}

std::string hex(const Salt& salt) { return hex_of_bytes(salt); }

}  // namespace history
