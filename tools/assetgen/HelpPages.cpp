// The rules pages after the first: the cards by month with their categories,
// the scoring table and the sets, go and stop with the multipliers and
// penalties, and the special plays. Every card is the card painter's face,
// every category comes from the card catalogue and every number from the
// rules' named constants, so the pages follow the rules as built.
#include <cstdio>
#include <string>
#include <vector>

#include "rules/CGameCard.h"
#include "rules/CGameManager.h"
#include "rules/CGamePlayer.h"
#include "rules/ScoreTable.h"
#include "tools/assetgen/Paint.h"
#include "tools/assetgen/Painters.h"

namespace assetgen {
namespace {

constexpr double kCardW = 98;
constexpr double kCardH = 144;
const Rgb kHeading = hex(0xFFD166);
const Rgb kBody = hex(0xFFFFFF);
const Rgb kPanel = hex(0x000000, 0.28);

struct Category {
  const char* name;
  Rgb colour;
};

// Class and variant of a picture, read from the catalogue itself (the
// generator links no rules code).
int classOf(int picture) { return kCardCatalogue[picture][0]; }
int variantOf(int picture) { return kCardCatalogue[picture][1]; }

// The category a card belongs to, by the catalogue's class and variant.
Category categoryOf(int picture) {
  const int variant = variantOf(picture);
  switch (classOf(picture)) {
    case CARD_KWANG: return {variant == 1 ? "비광" : "광", hex(0xF2B705)};
    case CARD_TEN:
      if (variant == 2) return {"국진", hex(0xE07A5F)};
      return {variant == kGodoriBirdVariant ? "고도리" : "열끗", hex(0x52B788)};
    case CARD_LINE:
      if (variant == 1) return {"홍단", hex(0xE63946)};
      if (variant == 2) return {"청단", hex(0x4895EF)};
      if (variant == 3) return {"초단", hex(0x95D5B2)};
      return {"띠", hex(0xCDB4DB)};
    default:
      if (variant >= 3) return {"쓰리피", hex(0xB5179E)};
      if (variant == 2) return {"쌍피", hex(0xC77DFF)};
      return {"피", hex(0xADB5BD)};
  }
}

std::string format(const char* pattern, int a, int b = 0, int c = 0, int d = 0) {
  char buffer[160];
  std::snprintf(buffer, sizeof buffer, pattern, a, b, c, d);  // unused trailing arguments are ignored
  return buffer;
}

// One card face scaled to width w with its top-left corner at (x, y).
void cardAt(cairo_t* cr, int picture, double x, double y, double w) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, w / kCardW, w / kCardW);
  paintCardFace(cr, picture);
  cairo_restore(cr);
}

// A card with its category tag under it; returns the height used.
double taggedCard(cairo_t* cr, int picture, double x, double y, double w) {
  cardAt(cr, picture, x, y, w);
  const Category cat = categoryOf(picture);
  const double tagY = y + w * kCardH / kCardW + 3;
  fillRoundRect(cr, x, tagY, w, 17, 4, cat.colour);
  TextStyle t = textStyle(13, hex(0x1F1A17));
  t.maxWidth = w - 2;
  drawText(cr, cat.name, x + w / 2, tagY + 8.5, t);
  return tagY + 17 - y;
}

void pageTitle(cairo_t* cr, const char* title, double y) {
  TextStyle h = textStyle(25, kHeading);
  drawText(cr, title, 242, y, h);
}

void heading(cairo_t* cr, const std::string& text, double y) {
  fillRoundRect(cr, 4, y - 18, 6, 22, 3, kHeading);
  drawTextLeft(cr, text, 18, y, textStyle(20, kHeading));
}

void line(cairo_t* cr, const std::string& text, double y, double x = 18, double size = 19) {
  TextStyle t = textStyle(size, kBody);
  t.maxWidth = 480 - x;
  drawTextLeft(cr, text, x, y, t);
}

// Page 2: the 48 cards by month, two columns of six months, and the bonus cards.
void paintCardsPage(cairo_t* cr) {
  pageTitle(cr, "화투 패: 달마다 네 장", 18);
  constexpr double cardW = 46;
  constexpr double rowH = 96;
  for (int month = 0; month < CGameCard::kMonths; ++month) {
    const double colX = (month / 6) * 242.0;
    const double rowY = 38 + (month % 6) * rowH;
    fillRoundRect(cr, colX + 2, rowY, 238, rowH - 6, 8, kPanel);
    drawText(cr, format("%d월", month + 1), colX + 20, rowY + 44, textStyle(16, kHeading));
    for (int k = 0; k < 4; ++k) taggedCard(cr, month * 4 + k, colX + 40 + k * 50, rowY + 4, cardW);
  }
  const double bonusY = 38 + 6 * rowH;
  fillRoundRect(cr, 2, bonusY, 480, 724 - bonusY - 2, 8, kPanel);
  for (int k = 0; k < kCardPictures - kFirstBonusPicture; ++k)
    taggedCard(cr, kFirstBonusPicture + k, 8 + k * 50, bonusY + 4, cardW);
  const double textX = 162;
  line(cr, "보너스 패: 내면 바로 먹고 한 장 더", bonusY + 24, textX, 15);
  line(cr, format("국진(%d월 열끗): 열끗 또는 쌍피로 셈", CGameCard::getMonthCode(kCupPicture) + 1), bonusY + 50, textX,
       15);
  line(cr, format("쌍피는 피 %d장, 쓰리피는 %d장", variantOf(kFirstBonusPicture), variantOf(kCardPictures - 1)),
       bonusY + 76, textX, 15);
  line(cr, "같은 달 패끼리 먹습니다", bonusY + 100, textX, 15);
}

// The catalogue's pictures of one set: the ten cards of a variant or the
// ribbons of a colour.
std::vector<int> setPictures(int cardClass, int variant) {
  std::vector<int> out;
  for (int p = 0; p < kFirstBonusPicture; ++p)
    if (classOf(p) == cardClass && variantOf(p) == variant) out.push_back(p);
  return out;
}

// Page 3: what each pile scores and the four sets.
void paintScorePage(cairo_t* cr) {
  pageTitle(cr, "점수", 18);
  double y = 56;
  heading(cr, format("광 (%d장)", CGamePlayer::kKwangCards), y);
  line(cr, format("%d장 %d점 · 비광이 끼면 %d점", kKwangScoringFrom, kKwangScoreThree, kKwangScoreThreeWithRain),
       y += 26);
  line(cr, format("%d장 %d점 · %d장 모두 %d점", kKwangScoringFrom + 1, kKwangScoreFour, CGamePlayer::kKwangCards,
              kKwangScoreFive),
       y += 28);
  heading(cr, "열끗 · 띠", y += 36);
  line(cr, format("%d장에 1점, 한 장 더할 때마다 1점", kCountScoringFrom), y += 26);
  heading(cr, "피", y += 36);
  line(cr, format("%d장에 1점, 한 장 더할 때마다 1점 (쌍피는 2장)", kPiScoringFrom), y += 26);
  heading(cr, "족보 (세 장을 모두 모으면)", y += 38);
  struct SetRow {
    const char* name;
    int cardClass;
    int variant;
    int bonus;
  } sets[] = {
      {"고도리", CARD_TEN, kGodoriBirdVariant, kGodoriBonus},
      {"홍단", CARD_LINE, 1, kRibbonSetBonus},
      {"청단", CARD_LINE, 2, kRibbonSetBonus},
      {"초단", CARD_LINE, 3, kRibbonSetBonus},
  };
  y += 12;
  for (int i = 0; i < 4; ++i) {
    const double x = (i % 2) * 242.0;
    const double top = y + (i / 2) * 112.0;
    fillRoundRect(cr, x + 2, top, 238, 104, 8, kPanel);
    const std::vector<int> cards = setPictures(sets[i].cardClass, sets[i].variant);
    for (size_t k = 0; k < cards.size(); ++k) cardAt(cr, cards[k], x + 8 + k * 48, top + 6, 44);
    drawText(cr, sets[i].name, x + 192, top + 36, textStyle(20, kHeading));
    drawText(cr, format("+%d점", sets[i].bonus), x + 192, top + 68, textStyle(20, kBody));
  }
  y += 236;
  heading(cr, "한 번에 이기는 점수", y += 16);
  line(cr, format("총통(같은 달 4장을 손에): %d점", kPresidentScore), y += 26);
  line(cr, format("바닥 총통: %d점 · 삼뻑: %d점", kFloorPresidentScore, kEventScores[EVENT_THREE_PUKS]), y += 24);
}

// Page 4: go, stop, their multipliers and the penalties with their thresholds.
void paintGoStopPage(cairo_t* cr) {
  pageTitle(cr, "고와 스톱", 18);
  double y = 56;
  heading(cr, format("%d점이 나면 묻습니다", kGoScoreThreshold), y);
  line(cr, format("고: 판을 계속합니다. 고마다 %d점을 더합니다", kPointsPerGo), y += 30);
  line(cr, format("%d고부터는 고마다 돈이 2배씩 (%d고 ×2, %d고 ×4)", kGoMultiplierFrom, kGoMultiplierFrom,
                  kGoMultiplierFrom + 1),
       y += 30);
  line(cr, "스톱: 판을 끝내고 지금 점수로 받습니다", y += 30);
  line(cr, "고를 한 뒤에는 점수가 더 나야 다시 묻습니다", y += 30);
  heading(cr, "고박", y += 44);
  line(cr, "고를 하고 진 사람은 다른 상대 몫까지 냅니다", y += 30);
  heading(cr, format("박: 진 사람이 ×%d로 냅니다", kPenaltyMultiplier), y += 44);
  line(cr, format("피박: 피로 점수가 났는데 진 사람 피가 %d~%d장", kPibakMinPi, kPibakMaxPi), y += 30);
  line(cr, "광박: 광으로 점수가 났는데 진 사람 광이 0장", y += 30);
  line(cr, format("멍박: 이긴 사람의 열끗이 %d장 이상", kMungbakTens), y += 30);
  heading(cr, "돈이 늘어나는 것", y += 44);
  line(cr, format("흔들기·폭탄: 할 때마다 ×%d", kPenaltyMultiplier), y += 30);
  line(cr, format("나가리 다음 판: ×%d", kPenaltyMultiplier), y += 30);
  line(cr, format("대박판: ×%d에서 ×%d까지", kBigGameMultipliers[0], kBigGameMultipliers[4]), y += 30);
  heading(cr, "내는 돈", y += 44);
  line(cr, "점수 × 배수 × 점당 금액 (상대마다 따로)", y += 30);
}

// A small row of card faces, w wide each.
void cardRow(cairo_t* cr, const std::vector<int>& pictures, double x, double y, double w) {
  for (size_t k = 0; k < pictures.size(); ++k) cardAt(cr, pictures[k], x + k * (w + 3), y, w);
}

// Page 5: the special plays and the pi they take.
void paintSpecialPage(cairo_t* cr) {
  pageTitle(cr, "특수 규칙", 18);
  struct Row {
    const char* name;
    std::string what;
    std::string gain;
    std::vector<int> cards;
  } rows[] = {
      {"흔들기", "같은 달 3장을 손에 들고 보여 줌", format("이기면 ×%d", kPenaltyMultiplier), {0, 2, 3}},
      {"폭탄", "손의 3장으로 바닥 1장을 한 번에", format("×%d, 상대마다 피 %d장", kPenaltyMultiplier, kPiPerTakeEvent),
       {8, 10, 11, 9}},
      {"쪽", "낸 패를 뒤집은 패로 바로 먹음", format("상대마다 피 %d장", kPiPerTakeEvent), {20, 22}},
      {"뻑", "먹으려다 같은 달 3장이 바닥에 남음", format("첫뻑 %d점, 연뻑 %d점", kEventScores[EVENT_FIRST_PUK],
                                                  kEventScores[EVENT_TWO_PUKS]),
       {24, 25, 26}},
      {"뻑 먹기", "남은 3장을 네 번째 패로 가져옴", format("상대마다 피 %d장", kPiPerTakeEvent), {24, 25, 26, 27}},
      {"따닥", "바닥 2장 위에 내고 뒤집어 4장", format("상대마다 피 %d장, 첫따닥 %d점", kPiPerTakeEvent,
                                                 kEventScores[EVENT_FIRST_DDADAK]),
       {36, 37, 38, 39}},
      {"싹쓸이", "먹고 나서 바닥이 비면", format("상대마다 피 %d장", kPiPerTakeEvent), {}},
  };
  double y = 40;
  for (const Row& r : rows) {
    fillRoundRect(cr, 2, y, 480, 90, 8, kPanel);
    drawTextLeft(cr, r.name, 12, y + 30, textStyle(21, kHeading));
    TextStyle body = textStyle(16, kBody);
    body.maxWidth = 290;
    drawTextLeft(cr, r.what, 12, y + 56, body);
    TextStyle gain = textStyle(16, hex(0x9BF6FF));
    gain.maxWidth = 290;
    drawTextLeft(cr, r.gain, 12, y + 80, gain);
    cardRow(cr, r.cards, 478 - r.cards.size() * 43.0, y + 10, 40);
    y += 97;
  }
}

}  // namespace

void paintHelpPage(cairo_t* cr, int frame) {
  switch (frame) {
    case 0: paintCardsPage(cr); return;
    case 1: paintScorePage(cr); return;
    case 2: paintGoStopPage(cr); return;
    default: paintSpecialPage(cr); return;
  }
}

}  // namespace assetgen
