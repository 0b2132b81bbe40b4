/*
 * Builds caption pieces from a table of Korean texts and picks the particle that fits a noun.
 * review_text fills the numbered places; with_object and with_means decode the noun's last UTF-8
 * syllable to see whether it ends in a consonant.
 */
#include "flow/ReviewTexts.h"

#include <array>

namespace {

// Indexed by ReviewText, so the order must match the enum. A missing entry would leave a null
// pointer at the end.
constexpr std::array<const char*, static_cast<size_t>(ReviewText::Count)> kTexts = {
    "나",
    "상대{0}",
    "{0}월",
    "광",
    "비광",
    "열끗",
    "띠",
    "피",
    "쌍피",
    "국진",
    "보너스 쌍피",
    "보너스 쓰리피",
    "폭탄 뒤 빈 패",
    "{0}: {1} 냄",
    "{0}: {1} {2} 먹음",
    "{0} {1} 먹음",
    "뒤집은 패: {0}",
    "뒤집은 {0} {1} 먹음",
    "쪽",
    "뻑",
    "따닥",
    "자뻑 먹음",
    "{0} 싹쓸이",
    "{0}: 폭탄 ({1} {2}장)",
    "{0}: 흔들기 ({1})",
    "뒤집은 패: {0}",
    "{0} ▶ {1}",
    "{0}의 피 {1}장 ▶ {2}",
    "{0}: {1}고",
    "{0}: 스톱",
    "{0}: 국진을 쌍피로",
    "{0}: 국진을 열끗으로",
    "{0}: 두 장 중 하나를 고름",
    "{0}: 총통으로 끝냄",
    "{0}: 총통이지만 계속",
    "바닥 총통 ({0})",
    "패를 나눔 · 선: {0}",
    "홍단",
    "청단",
    "초단",
    "고도리",
    "{0}: {1}",
    "삼광",
    "비삼광",
    "사광",
    "오광",
    "{0} 승리 · {1}점",
    "{0} 승리 · 총통 {1}점",
    "{0} 승리 · 바닥 총통 {1}점",
    "{0} 승리 · 쓰리뻑 {1}점",
    "나가리 · 다음 판 두 배",
    ", ",
};

// The final consonant of the last Hangul syllable of `text` (1..27), 0 for
// none or for text that does not end in a syllable.
int final_consonant(const std::string& text) {
  // A Hangul syllable is three bytes in UTF-8: 1110xxxx 10xxxxxx 10xxxxxx.
  if (text.size() < 3) return 0;
  const auto* b = reinterpret_cast<const unsigned char*>(text.data() + text.size() - 3);
  if ((b[0] & 0xF0) != 0xE0) return 0;
  const uint32_t code = ((b[0] & 0x0Fu) << 12) | ((b[1] & 0x3Fu) << 6) | (b[2] & 0x3Fu);
  if (code < 0xAC00 || code > 0xD7A3) return 0;
  // Syllables are laid out in runs of 28, one for each final consonant and the first for none. 광
  // is U+AD11: 273 % 28 = 21, a consonant; 피 gives 10556 % 28 = 0.
  return static_cast<int>((code - 0xAC00) % 28);
}

// 월 ends in ㄹ, so it takes 을 but 로.
constexpr int kFinalRieul = 8;  // ㄹ takes 로, as a vowel does

}  // namespace

std::string review_text(ReviewText id, const std::vector<std::string>& args) {
  const auto index = static_cast<size_t>(id);
  if (index >= kTexts.size()) return {};
  std::string out;
  for (const char* p = kTexts[index]; *p != '\0'; ++p) {
    // A place without an argument is dropped. Inserted text is not scanned again, so braces inside
    // an argument stay as they are.
    if (p[0] == '{' && p[1] >= '0' && p[1] <= '9' && p[2] == '}') {
      const auto arg = static_cast<size_t>(p[1] - '0');
      if (arg < args.size()) out += args[arg];
      p += 2;
      continue;
    }
    out += *p;
  }
  return out;
}

std::string review_seat(int32_t seat) {
  return seat == 0 ? review_text(ReviewText::SeatMe) : review_text(ReviewText::SeatOther, {std::to_string(seat)});
}

std::string with_object(const std::string& noun) { return noun + (final_consonant(noun) != 0 ? "을" : "를"); }

std::string with_means(const std::string& noun) {
  const int last = final_consonant(noun);
  return noun + (last != 0 && last != kFinalRieul ? "으로" : "로");
}
