/*
 * Scores a seat on a copy and turns the result into short Korean lines. running_score runs the
 * score function, then lays out the score block that call filled as an ordered list of parts; the
 * RunningScore text methods only join those parts and never score again. go_stop_preview scores
 * each opponent the same way but needs just the total.
 */
#include "frontend/ScoreTexts.h"

#include "frontend/ScoreBreakdown.h"
#include "rules/CGameManager.h"
#include "rules/CGamePlayer.h"

namespace {

std::string part_text(const RunningScore::Part& part) {
  return std::string(part.name) + " " + std::to_string(part.points);
}

}  // namespace

std::string RunningScore::parts_text(int32_t from, int32_t to, const char* separator) const {
  std::string text;
  // The second bound lets `to` run past the end: parts_text(4, 9) on a five-part score gives part
  // 4 alone.
  for (int32_t i = from; i < to && i < count; ++i) {
    if (i > from) text += separator;
    text += part_text(parts[i]);
  }
  return text;
}

std::string RunningScore::rest_text(int32_t from, const char* separator) const {
  std::string text = parts_text(from, count, separator);
  if (!text.empty()) text += " ";
  return text + "= " + std::to_string(total) + "점";
}

RunningScore running_score(const CGamePlayer& seat) {
  // Scored on a copy: the score functions write the seat's score block.
  CGamePlayer copy = seat;
  RunningScore score{};
  score.total = copy.get_game_score();
  const S_SCORE_INFO& s = copy.score;
  const int32_t ribbon_sets = s.hongdan + s.cheongdan + s.chodan;
  // No bounds check here: four categories, four sets and the go count make at most nine, exactly
  // kMaxParts, so a further kind of part needs a larger array.
  auto add = [&score](const char* name, int32_t points) { score.parts[score.count++] = {name, points}; };
  add("광", s.kwang_score);
  // A ten score of 6 with a godori of 5 gives 1 here and 5 in the godori part below, so the set
  // counts once.
  add("열", s.ten_score - s.godori);
  add("띠", s.line_score - ribbon_sets);
  add("피", s.pi_score);
  score.categories = score.count;
  if (s.godori > 0) add("고도리", s.godori);
  if (s.hongdan > 0) add("홍단", s.hongdan);
  if (s.cheongdan > 0) add("청단", s.cheongdan);
  if (s.chodan > 0) add("초단", s.chodan);
  if (copy.go_count > 0) add("고", copy.go_count);
  return score;
}

std::string go_stop_preview(const CGameManager& game) {
  const int32_t mover = game.m_turnSeat;
  std::string text = "남은 패 " + std::to_string(game.playerOwnCountCard(mover)) + "장";
  // Going makes the mover the first-go seat unless another seat went first;
  // only then would a win of an opponent make it pay both shares.
  const bool carries_go_bak = game.m_firstGoSeat == -1 || game.m_firstGoSeat == mover;
  if (!carries_go_bak) return text;
  std::string risk;
  for (int32_t seat = 0; seat < kGameSeats; ++seat) {
    if (seat == mover) continue;
    CGamePlayer copy = game.m_player[seat];
    const int32_t points = copy.get_game_score();
    if (points <= 0) continue;
    // The first opponent listed brings the warning label; later ones follow a bare separator.
    risk += (risk.empty() ? " · 고박 위험: " : " · ") + seat_display_name(seat) + " " + std::to_string(points) + "점";
  }
  return text + risk;
}

const char* nagari_caption() { return "모두 패를 냈지만 아무도 나지 못했습니다\n다음 판은 이긴 사람이 두 배를 받습니다"; }
