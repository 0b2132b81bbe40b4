// The font the browser build packs is cut down to the glyphs the game draws.
// Every text the game can put on the screen must still render with no
// missing glyph: the interface texts (filled in with numbers), the money
// texts of every magnitude, digits and ASCII. The texts come from the game's
// own tables and formatters, the glyph list from a scan of the sources, so
// the two must agree.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "frontend/ScoreBreakdown.h"
#include "frontend/ScoreTexts.h"
#include "frontend/UiText.h"
#include "flow/ReviewTexts.h"
#include "rules/CGameManager.h"
#include "services/RvUtil.h"

namespace {

constexpr int kPixelSize = 24;

// The code points of a UTF-8 text (the game's texts are valid UTF-8).
std::vector<uint32_t> code_points(const std::string& text) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    const int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
    uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra && i + k < text.size(); ++k) cp = (cp << 6) | (text[i + k] & 0x3F);
    out.push_back(cp);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

// Every text the game can draw with its font.
std::vector<std::string> game_texts() {
  std::vector<std::string> texts;
  for (int id = 0; id < kUiTextCount; ++id) {
    texts.emplace_back(GetUiText(id));
    texts.push_back(UiTextWithString(id, "0123456789"));
  }
  // Money from one to the ceiling: every unit word and the suffix.
  for (int64_t value = 1; value > 0 && value <= INT64_MAX / 10; value *= 10) {
    texts.push_back(RvUtil::SetDigitNumText(value * 9 + 7, 1, 2, true, 1));
    texts.push_back(RvUtil::SetDigitNumText(-value, 1, 0, true, 1));
  }
  // The score explanations: a breakdown with every multiplier, go-bak and a
  // short payment, a fixed-score win of each kind, the running score with
  // every set and the go count, the go/stop line and the nagari caption.
  CGameManager game;
  for (CGamePlayer& seat : game.m_player) seat.init();
  game.m_winner = 0;
  game.m_firstGoSeat = 1;
  for (int k = 0; k < 2; ++k) {
    S_WIN_SCORE_INFO& r = game.m_scoreInfo[k];
    r.loser_seat = k + 1;
    r.payer_seat = 1;
    r.winner_score = r.kwang_score = r.godori = r.hongdan = r.cheongdan = r.chodan = r.go_count = 1;
    r.go_mul = r.gwangbak_mul = r.mungbak_mul = r.pibak_mul = r.shake_mul = r.nagari_mul = r.president_mul =
        r.big_game_mul = 2;
    r.money_owed = r.money_asked = 1234567890123;
    r.short_cause = k == 0 ? SHORT_LOSER_MONEY : SHORT_CEILING;
  }
  for (const BreakdownLine& line : score_breakdown(game)) texts.push_back(line.text);
  for (HandEnd end : {HandEnd::President, HandEnd::FloorPresident, HandEnd::ThreePuk}) {
    game.m_engine.end = end;
    game.m_scoreInfo[0].fixed_score = 10;
    for (const BreakdownLine& line : score_breakdown(game)) texts.push_back(line.text);
  }
  RunningScore running{};
  for (const char* name : {"광", "열", "띠", "피", "고도리", "홍단", "청단", "초단", "고"}) running.parts[running.count++] = {name, 3};
  running.categories = 4;
  texts.push_back(running.line());
  game.m_player[1].go_count = 3;
  game.m_firstGoSeat = -1;
  texts.push_back(go_stop_preview(game));
  texts.emplace_back(nagari_caption());
  // The review's captions and its controls and verdicts.
  for (int id = 0; id < static_cast<int>(ReviewText::Count); ++id)
    texts.push_back(review_text(static_cast<ReviewText>(id), {"0123456789", "나", "상대2"}));
  for (const char* text : {"◀ 이전 수", "다음 수 ▶", "자동 재생", "멈춤", "닫기", "검증 중", "검증됨", "검증 실패: end",
                           "검증할 수 없음", "패 확인 코드", "시드", "솔트", "수", "을", "를", "으로", "로"})
    texts.emplace_back(text);
  std::string ascii;
  for (char c = ' '; c <= '~'; ++c) ascii += c;
  texts.push_back(ascii);
  return texts;
}

class WebFont : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
  static void TearDownTestSuite() { TTF_Quit(); }

  static TTF_Font* open(const char* path) {
    TTF_Font* font = TTF_OpenFont(path, kPixelSize);
    EXPECT_NE(font, nullptr) << path << ": " << TTF_GetError();
    return font;
  }
};

TEST_F(WebFont, EveryTextTheGameDrawsRendersWithItsGlyphs) {
  TTF_Font* font = open(AMBRELL_TEST_WEB_FONT);
  ASSERT_NE(font, nullptr);
  const std::vector<std::string> texts = game_texts();
  int hangul = 0;
  for (const std::string& text : texts) {
    for (uint32_t cp : code_points(text)) {
      if (cp < 0x20) continue;  // line breaks
      hangul += cp >= 0xAC00 && cp <= 0xD7A3;
      EXPECT_TRUE(TTF_GlyphIsProvided32(font, cp)) << "U+" << std::hex << cp << " in \"" << text << "\"";
    }
    if (text.empty()) continue;
    SDL_Surface* drawn = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255}, 0);
    EXPECT_NE(drawn, nullptr) << text;
    SDL_FreeSurface(drawn);
  }
  EXPECT_GT(hangul, 500) << "the interface texts were found";
  TTF_CloseFont(font);
}

TEST_F(WebFont, IsCutToTheGameAndSmall) {
  // A syllable no text of the game holds: in the full font, not in the cut one.
  const uint32_t unused = 0xBDC1;  // 뷁
  TTF_Font* full = open(AMBRELL_TEST_FULL_FONT);
  TTF_Font* cut = open(AMBRELL_TEST_WEB_FONT);
  ASSERT_NE(full, nullptr);
  ASSERT_NE(cut, nullptr);
  EXPECT_TRUE(TTF_GlyphIsProvided32(full, unused));
  EXPECT_FALSE(TTF_GlyphIsProvided32(cut, unused));
  TTF_CloseFont(full);
  TTF_CloseFont(cut);
  SDL_RWops* file = SDL_RWFromFile(AMBRELL_TEST_WEB_FONT, "rb");
  ASSERT_NE(file, nullptr);
  EXPECT_LT(SDL_RWsize(file), 512 * 1024);
  SDL_RWclose(file);
}

}  // namespace
