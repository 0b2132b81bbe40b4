#pragma once
// The words of the hand review's captions: a table of texts of its own, by
// id. "{0}", "{1}", "{2}" in a text are filled in by review_text(); the
// particles after a card's name are chosen by the name's last syllable
// (with_object, with_means).
#include <cstdint>
#include <string>
#include <vector>

enum class ReviewText : int32_t {
  SeatMe,           // 나
  SeatOther,        // 상대{0}
  Month,            // {0}월
  Kwang,
  RainKwang,
  Ten,
  Line,
  Pi,
  DoublePi,
  Cup,
  BonusDouble,
  BonusTriple,
  BombDummy,
  Plays,            // {0}: {1} 냄
  PlaysCapturing,   // {0}: {1} {2} 먹음
  Captures,         // {0} {1} 먹음 (captured after a choice)
  Drawn,            // 뒤집은 패: {0}
  DrawnCapturing,   // 뒤집은 {0} {1} 먹음
  Kiss,
  Puk,
  Ddadak,
  OwnPukEaten,
  Swept,            // {0} 싹쓸이
  Bomb,             // {0}: 폭탄 ({1} {2}장)
  Shake,            // {0}: 흔들기 ({1})
  BonusDrawn,       // 뒤집은 패: {0} (bonus cards)
  BonusToSeat,      // {0} ▶ {1}
  Steal,            // {0}의 피 {1}장 ▶ {2}
  Go,               // {0}: {1}고
  Stop,             // {0}: 스톱
  CupAsPi,          // {0}: 국진을 쌍피로
  CupAsTen,         // {0}: 국진을 열끗으로
  FloorPick,        // {0}: 두 장 중 하나를 고름
  PresidentWin,     // {0}: 총통으로 끝냄
  PresidentPlayOn,  // {0}: 총통이지만 계속
  FloorPresident,   // 바닥 총통 ({0})
  Deal,             // 패를 나눔 · 선: {0}
  Hongdan,
  Cheongdan,
  Chodan,
  Godori,
  SetMade,          // {0}: {1}
  ThreeKwang,
  RainThreeKwang,
  FourKwang,
  FiveKwang,
  WonStop,          // {0} 승리 · {1}점
  WonPresident,     // {0} 승리 · 총통 {1}점
  WonFloorPresident,
  WonThreePuk,
  Nagari,
  ListJoin,         // ", "
  Count,  // how many texts there are
};

// The text of `id` with its places filled by `args` in order.
std::string review_text(ReviewText id, const std::vector<std::string>& args = {});
// "나" for seat 0, "상대N" for the others.
std::string review_seat(int32_t seat);
// `noun` followed by 을 or 를.
std::string with_object(const std::string& noun);
// `noun` followed by 으로 or 로.
std::string with_means(const std::string& noun);
