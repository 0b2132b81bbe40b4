/*
 * Keeps the Korean interface texts in constant tables and looks them up by number, answering an
 * index outside a table with an empty text instead of reading past it. The two fill functions
 * fetch their pattern through GetUiText, so an unknown id yields an empty result. They put the
 * values in by searching and replacing, without printf formatting, and then shorten the finished
 * text to what a buffer of the given size holds beside its terminating byte.
 */
#include "frontend/UiText.h"

#include "platform/engine/Utf8.h"

namespace {

// An entry's position is its id; the numbers in front are only comments, so inserting an entry in
// the middle shifts the later texts away from the id constants in the header. Some texts stand
// here twice under separate ids (0 and 43, 1 and 41, 2 and 45), and changing one leaves the other
// as it was. Id 72 holds both a %d and a %s, and each fill function replaces only its own kind.
constexpr const char* kUiTexts[kUiTextCount] = {
    /* 0 */ "게임배경",
    /* 1 */ "게임속도",
    /* 2 */ "사운드",
    /* 3 */ "레벨업을 축하합니다!",
    /* 4 */ "대박판",
    /* 5 */ "첫따닥",
    /* 6 */ "첫뻑",
    /* 7 */ "연뻑",
    /* 8 */ "뭘 먹을까요?",
    /* 9 */ "국진을 어디에 놓을까요?",
    /* 10 */ "흔들었습니다.",
    /* 11 */ "%d고 하시겠습니까?",
    /* 12 */ "총통입니다",
    /* 13 */ "획득금액 신기록입니다!",
    /* 14 */ "점수 신기록입니다!",
    /* 15 */ "실시간 랭킹에서\n순위를 확인해 보세요!",
    /* 16 */ "스톱 시 획득 금액",
    /* 17 */ "획득금액",
    /* 18 */ "손실 금액",
    /* 19 */ "친구에게 자랑해보세요.",
    /* 20 */ "비디오 시청 후\n최대 %d배 보너스 배수 받기!",
    /* 21 */ "감사합니다!",
    /* 22 */ "잠시 시간을 내어\n별점을 남겨주시면\n정말 감사하겠습니다!",
    /* 23 */ "죄송합니다!",
    /* 24 */ "잠시 시간을 내어\n부족했던 부분을 알려주시면\n정말 감사하겠습니다.",
    /* 25 */ "지금까지 게임이\n만족스러우셨나요?",
    /* 26 */ "켜기",
    /* 27 */ "끄기",
    /* 28 */ "고속",
    /* 29 */ "중속",
    /* 30 */ "저속",
    /* 31 */ "그린",
    /* 32 */ "블루",
    /* 33 */ "레드",
    /* 34 */ "야간",
    /* 35 */ "게임을 종료하시겠습니까?",
    /* 36 */ "메뉴",
    /* 37 */ "실시간 랭킹",
    /* 38 */ "전세계 유저들과 경쟁하세요",
    /* 39 */ "통계",
    /* 40 */ "당신의 플레이 통계를 확인하세요",
    /* 41 */ "게임속도",
    /* 42 */ "게임속도 고속/중속/저속",
    /* 43 */ "게임배경",
    /* 44 */ "게임배경 바꾸기",
    /* 45 */ "사운드",
    /* 46 */ "사운드 켜기/끄기",
    /* 47 */ "소셜",
    /* 48 */ "친구에게 이 게임을 알려주세요!",
    /* 49 */ "저희의 다른 게임도 구경해보세요!",
    /* 50 */ "정보",
    /* 51 */ "Halcyra 3인 룰",
    /* 52 */ "등급분류정보",
    /* 53 */ "개인정보취급방침",
    /* 54 */ "ⓒ Halcyra. All rights reserved.",
    /* 55 */ "Halcyra 3인 버전 %s",
    /* 56 */ "이 게임은 청소년 이용불가 게임물로\n18세 미만 청소년은 이용할 수 없습니다",
    /* 57 */ "눌러서 시작!",
    /* 58 */ "게임 룰",
    /* 59 */ "LEVEL",
    /* 60 */ "통산 승패",
    /* 61 */ "통산 승률",
    /* 62 */ "획득 금액 합계",
    /* 63 */ "손실 금액 합계",
    /* 64 */ "최고 획득 금액",
    /* 65 */ "최고 획득 점수",
    /* 66 */ "최다 연승",
    /* 67 */ "상대 파산 횟수",
    /* 68 */ "나의 파산 횟수",
    /* 69 */ "%d판만 치면 대박판",
    /* 70 */ "이번 판은 %d배 대박판",
    /* 71 */ "개평 %s을 받았습니다!",
    /* 72 */ "새로운 상대 %dp %s 등장!",
    /* 73 */ "파산",
    /* 74 */ "보너스 %d배 획득!",
    /* 75 */ "%d점x%d배",
    /* 76 */ "%d점",
    /* 77 */ "상대%d",
    /* 78 */ "나",
    /* 79 */ "(%d점)",
    /* 80 */ "상대 수준",
    /* 81 */ "쉬움",
    /* 82 */ "보통",
    /* 83 */ "어려움",
    /* 84 */ "고수",
    /* 85 */ "다음 판부터 적용됩니다",
    /* 86 */ "컴퓨터 상대의 실력: %s",
    /* 87 */ "상대 %s",
    /* 88 */ "처음 하는 분께",
    /* 89 */ "첫 판의 도움말을 다시 봅니다",
    /* 90 */ "다음 판부터 도움말이 나옵니다",
    /* 91 */ "지난 판 보기",
    /* 92 */ "지난 판을 한 수씩 다시 봅니다",
    /* 93 */ "아직 지난 판이 없습니다",
    /* 94 */ "내보내기",
    /* 95 */ "승",
    /* 96 */ "패",
    /* 97 */ "나가리",
    /* 98 */ "승자 %s",
    /* 99 */ "승자 없음",
    /* 100 */ "이어 친 판",
    /* 101 */ "%d번째 판",
    /* 102 */ "아직 저장된 대국 기록이 없습니다.",
};

}  // namespace

const char* GetUiText(int id) {
  if (id < 0 || id >= kUiTextCount) return "";
  return kUiTexts[id];
}

std::string UiTextWithString(int id, std::string_view value, std::size_t buffer) {
  // Without this exit buffer - 1 would wrap round to the largest size_t and nothing would be cut.
  if (buffer == 0) return std::string();
  const std::string_view pattern = GetUiText(id);
  const std::size_t at = pattern.find("%s");
  std::string filled(pattern);
  if (at != std::string_view::npos) filled.replace(at, 2, value);
  // The default 64 leaves 63 bytes; a Hangul syllable takes three in UTF-8, so that is 21 of them.
  return std::string(plat::utf8_prefix(filled, buffer - 1));
}

std::string UiTextWithInts(int id, std::initializer_list<long long> values, std::size_t buffer) {
  if (buffer == 0) return std::string();
  std::string filled(GetUiText(id));
  std::size_t from = 0;
  // Id 75 with 7 and 4: the first %d becomes 7 and `from` moves to 1, then the second is found at
  // byte 5, giving 7점x4배. Values left over once no %d remains are dropped.
  for (long long value : values) {
    const std::size_t at = filled.find("%d", from);
    if (at == std::string::npos) break;
    const std::string digits = std::to_string(value);
    filled.replace(at, 2, digits);
    from = at + digits.size();
  }
  return std::string(plat::utf8_prefix(filled, buffer - 1));
}

namespace {

// The win and loss ranges in the header rest on this order: one more win phrase also moves the
// first loss index, and the counts must follow.
constexpr const char* kResultPhrases[kResultPhraseCount] = {
    /* 0 */ "+",
    /* 1 */ "-",
    /* 2 */ "대단해요!",
    /* 3 */ "굉장한 실력!",
    /* 4 */ "당신은 진짜 고수!",
    /* 5 */ "어떻게 이렇게 잘 치죠?",
    /* 6 */ "굉장합니다!",
    /* 7 */ "좀 하시는군요?",
    /* 8 */ "축하합니다!",
    /* 9 */ "승리했습니다!",
    /* 10 */ "대단한 승리!",
    /* 11 */ "오늘은 운수 좋은 날!",
    /* 12 */ "정말 잘 치시네요!",
    /* 13 */ "대박!",
    /* 14 */ "하하하하하",
    /* 15 */ "이겼습니다!",
    /* 16 */ "깔끔한 승리!",
    /* 17 */ "완벽한 한판!",
    /* 18 */ "기분 최고!",
    /* 19 */ "완벽한 승리!",
    /* 20 */ "군더더기 없는 한판!",
    /* 21 */ "당신은 치밀한 전략가!",
    /* 22 */ "안타깝습니다!",
    /* 23 */ "패배했습니다!",
    /* 24 */ "졌습니다!",
    /* 25 */ "다시 도전하세요!",
    /* 26 */ "다음 판은 이겨보세요!",
    /* 27 */ "운이 따르지 않았을 뿐!",
    /* 28 */ "패가 좋지 않았네요!",
    /* 29 */ "실망하지 마세요!",
    /* 30 */ "다음 판은 기필코!",
    /* 31 */ "괜찮아요!",
};

constexpr const char* kCardClassCaptions[4] = {"광", "열", "띠", "피"};

}  // namespace

const char* GetResultPhrase(int index) {
  if (index < 0 || index >= kResultPhraseCount) return "";
  return kResultPhrases[index];
}

const char* GetCardClassCaption(int card_class) {
  // The 4 repeats the array's size, so a further caption needs both changed.
  if (card_class < 0 || card_class >= 4) return "";
  return kCardClassCaptions[card_class];
}
