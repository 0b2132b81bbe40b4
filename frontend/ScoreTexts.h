#pragma once
// Short texts that explain the score while a hand is played: a seat's
// running score by category for the detail view's title band, the go/stop
// popup's line of cards left and go-bak risk, and the caption under the
// nagari effect. Scores come from the rules' score functions, run on copies
// of the seat records so that no saved score block changes.
#include <cstdint>
#include <string>

class CGameManager;
class CGamePlayer;

// One seat's current score in parts: the four categories (sets taken out of
// the ten and line scores, which include them), each completed set and the
// go count; the parts add up to the total.
struct RunningScore {
  static constexpr int32_t kMaxParts = 9;
  struct Part {
    const char* name;
    int32_t points;
  };
  Part parts[kMaxParts];
  int32_t count;
  int32_t categories;  // parts 0..categories-1 are the four categories
  int32_t total;       // the seat's game score

  // Parts [from, to) joined by `separator`: "광 3 · 열 1 · 띠 0 · 피 2".
  std::string parts_text(int32_t from, int32_t to, const char* separator = " · ") const;
  // Parts from `from` on, then the total: "고도리 5 · 고 1 = 11점".
  std::string rest_text(int32_t from, const char* separator = " · ") const;
  // The whole line: "광 3 · 열 1 · 띠 0 · 피 2 · 고도리 5 = 11점".
  std::string line() const { return rest_text(0); }
};

RunningScore running_score(const CGamePlayer& seat);

// The go/stop popup's line for the seat to move: "남은 패 5장", and when the
// seat would carry the go-bak (no seat went first yet, or it did) and an
// opponent already scores, " · 고박 위험: 상대1 4점" for each such opponent.
std::string go_stop_preview(const CGameManager& game);

// The two lines under the nagari effect: why there is no winner and that the
// next hand pays double.
const char* nagari_caption();
