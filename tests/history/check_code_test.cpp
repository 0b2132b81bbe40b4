// The check code: SHA-256 over exactly the version byte, the 51 deck bytes
// and the 16 salt bytes, so that any one of them changed changes the code;
// the derived salt repeats for the same time and hand and differs otherwise.
#include <gtest/gtest.h>

#include <set>

#include "history/CheckCode.h"
#include "history/Sha256.h"

namespace {

using history::Salt;

std::array<uint8_t, history::kDeckCards> Deck() {
  std::array<uint8_t, history::kDeckCards> deck{};
  for (int i = 0; i < history::kDeckCards; ++i) deck[i] = static_cast<uint8_t>(50 - i);
  return deck;
}

TEST(CheckCode, IsTheHashOfVersionDeckAndSaltAndEachByteCounts) {
  const auto deck = Deck();
  const Salt salt = history::derived_salt(1767225600, 7);
  std::vector<uint8_t> bytes = {1};
  bytes.insert(bytes.end(), deck.begin(), deck.end());
  bytes.insert(bytes.end(), salt.begin(), salt.end());
  ASSERT_EQ(bytes.size(), 68u);
  const history::Digest code = history::check_code(1, deck, salt);
  EXPECT_EQ(code, history::sha256(bytes));

  std::set<history::Digest> codes = {code};
  auto other_deck = deck;
  std::swap(other_deck[3], other_deck[4]);
  codes.insert(history::check_code(1, other_deck, salt));
  Salt other_salt = salt;
  other_salt[15] ^= 1;
  codes.insert(history::check_code(1, deck, other_salt));
  codes.insert(history::check_code(2, deck, salt));
  EXPECT_EQ(codes.size(), 4u);
}

TEST(CheckCode, HexIsLowercaseAndCutToTheDigitsAsked) {
  history::Digest digest{};
  digest[0] = 0xAB;
  digest[1] = 0x0F;
  digest[31] = 0xE9;
  const std::string text = history::hex(digest);
  ASSERT_EQ(text.size(), 64u);
  EXPECT_EQ(text.substr(0, 4), "ab0f");
  EXPECT_EQ(text.substr(60), "00e9");
  EXPECT_EQ(history::hex(digest, 8), "ab0f0000");
}

TEST(CheckCode, DerivedSaltsRepeatAndRandomSaltsDoNot) {
  EXPECT_EQ(history::derived_salt(1767225600, 3), history::derived_salt(1767225600, 3));
  EXPECT_NE(history::derived_salt(1767225600, 3), history::derived_salt(1767225600, 4));
  EXPECT_NE(history::derived_salt(1767225600, 3), history::derived_salt(1767225601, 3));
  EXPECT_NE(history::random_salt(), history::random_salt());
}

}  // namespace
