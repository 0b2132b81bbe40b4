// The in-game decision popup: what each question kind shows, which button
// answers what, touches outside the buttons and the Back key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/UiText.h"
#include "profile/AppManager.h"
#include "shell/SoundTable.h"
#include "table/CLayerPopGame.h"
#include "tests/table/PopupFixture.h"

namespace popuptest {
namespace {

// Popups are read back by texture rectangle: a sprite counts as a row, badge, name, card or button
// when it is cut from the matching cell.
constexpr plat::Rect kRowStrip{0, 0, 248, 34};
constexpr plat::Rect kBadge{0, 98, 60, 60};

plat::Rect seat_name(int seat) { return plat::Rect{68.f * seat, 70, 68, 28}; }
// Cards lie eight to a row and buttons three to a row. Picture 12 is column 4, row 1, so its cell
// starts at (392, 144); button picture 4 starts at (144, 56).
plat::Rect card_cell(int picture) { return plat::Rect{98.f * (picture % 8), 144.f * (picture / 8), 98, 144}; }
plat::Rect button_cell(int picture) { return plat::Rect{144.f * (picture % 3), 56.f * (picture / 3), 144, 56}; }

class PopGame : public PopupTest {
 protected:
  // The whole question record is cleared first, because ask writes only the kind and the
  // parameters it is given. An answer left from the previous case would otherwise look like a
  // press; -1 means not answered yet.
  CLayerPopGame* open_ready(int kind, const std::vector<int>& params = {}) {
    game().m_question = S_QUESTION_INFO{-1, -1, {-1, -1, -1, -1}, -1, -1};
    ask(kind, params);
    return open_ready_popup<CLayerPopGame>();
  }
  // The money rows in drawing order, each as the texts on it.
  static std::vector<plat::Sprite*> rows(CLayerPopGame* popup) {
    return sprites_with_rect(popup->background(), kRowStrip);
  }
  // The amount is the last text on a row; a row without texts gives an empty string, which fails
  // the comparison instead of crashing.
  static std::string money_of(plat::Sprite* row) {
    const std::vector<std::string> texts = screentest::texts_under(row);
    return texts.empty() ? std::string() : texts.back();
  }
};

// The touch points pin the button areas, edges included. Confirm reaches from (196, 438) to (344,
// 498), so x = 195 and y = 499 already miss. A hit must write the answer, click, vibrate and close
// after the delay; a miss must leave all of that alone and reach the owner.
TEST_F(PopGame, EachButtonWritesItsAnswerAndThePopupGoesAfterAPause) {
  // Vibration is a profile setting, and it must be on for the press to add a Vibrate call below.
  AppManager::GetInstance()->data.vibration_on = 1;
  const struct {
    const char* what;
    int kind;
    std::vector<int> params;
    float x, y;
    int answer;  // -1: the touch is not the popup's
  } cases[] = {
      {"first puk: confirm", QUESTION_EVENT_FIRST_PUK, {}, 270, 468, 0},
      {"confirm, lower-left corner", QUESTION_EVENT_FIRST_PUK, {}, 196, 438, 0},
      {"confirm, upper-right corner", QUESTION_EVENT_FIRST_DDADAK, {}, 344, 498, 0},
      {"left of confirm", QUESTION_EVENT_FIRST_PUK, {}, 195, 468, -1},
      {"above confirm", QUESTION_EVENT_TWO_PUKS, {}, 270, 499, -1},
      {"go", QUESTION_GO_STOP, {0}, 186, 468, 0},
      {"stop", QUESTION_GO_STOP, {0}, 354, 468, 1},
      {"between go and stop", QUESTION_GO_STOP, {0}, 270, 468, -1},
      {"go/stop, outside the popup", QUESTION_GO_STOP, {0}, 270, 800, -1},
      {"president: play on, corner", QUESTION_PRESIDENT, {3}, 112, 438, 0},
      {"president: win with 10, corner", QUESTION_PRESIDENT, {3}, 428, 498, 1},
      {"cup: stays a ten", QUESTION_CUP, {}, 186, 468, 0},
      {"cup: double pi", QUESTION_CUP, {}, 354, 468, 1},
      {"left floor card", QUESTION_SELECT_CARD, {4, 5}, 210, 540, 0},
      {"right floor card", QUESTION_SELECT_CARD, {4, 5}, 330, 540, 1},
      {"left floor card, lower-left corner", QUESTION_SELECT_CARD, {4, 5}, 160, 460, 0},
      {"right floor card, upper-right corner", QUESTION_SELECT_CARD, {4, 5}, 380, 620, 1},
      {"between the floor cards", QUESTION_SELECT_CARD, {4, 5}, 270, 540, -1},
      {"below the left card", QUESTION_SELECT_CARD, {4, 5}, 210, 459, -1},
      {"floor president: confirm", QUESTION_PRESIDENT_BADAK, {5}, 270, 468, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CLayerPopGame* popup = open_ready(c.kind, c.params);
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->state(), CLayerPopGame::State::Waiting);
    // All cases share one harness, so sounds, vibrations and passed touches are compared with the
    // counts taken just before the touch.
    const int clicks = plays_of(kEffButton);
    const int vibrations = calls("Vibrate");
    const int passed = owner->touches;
    harness->touch(c.x, c.y);

    if (c.answer < 0) {
      EXPECT_EQ(owner->touches, passed + 1) << "not claimed: it goes on to the layer below";
      EXPECT_EQ(plays_of(kEffButton), clicks);
      // Longer than the close delay, so a popup that had wrongly started to close would be gone by
      // now.
      harness->step(0.5);
      EXPECT_FALSE(popup_gone());
      EXPECT_EQ(game().m_question.answer, -1);
      EXPECT_TRUE(owner->popup_open());
      // An unanswered popup does not close by itself, so it is removed by hand before the next
      // case opens its own.
      owner->remove_all_children();
      continue;
    }
    EXPECT_EQ(owner->touches, passed) << "the popup swallows its buttons' touches";
    EXPECT_EQ(game().m_question.answer, c.answer);
    EXPECT_EQ(game().m_question.kind, c.kind) << "the owner reads the kind; the popup leaves it";
    // The popup's own result stays 0 for every button, even when the answer is 1; the choice
    // travels only through m_question.answer.
    EXPECT_EQ(popup->result(), 0);
    EXPECT_EQ(popup->state(), CLayerPopGame::State::Pressed);
    EXPECT_EQ(plays_of(kEffButton), clicks + 1);
    EXPECT_EQ(calls("Vibrate"), vibrations + 1);
    // Stops one frame short of the delay, so the single frame after it pins the moment of closing.
    harness->step(CLayerPopGame::kCloseDelay - plat::testing::Harness::kFrame);
    EXPECT_FALSE(popup_gone()) << "it stays 0.3 s";
    EXPECT_TRUE(owner->popup_open());
    harness->frames(1);
    EXPECT_TRUE(popup_gone());
    EXPECT_FALSE(owner->popup_open());
  }
}

TEST_F(PopGame, APressCountsWhereverTheFingerIsReleasedAndTouchesWhileOpeningDoNothing) {
  ask(QUESTION_SELECT_CARD, {4, 5});
  CLayerPopGame* popup = open_popup<CLayerPopGame>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->state(), CLayerPopGame::State::Opening);
  // This is the centre of the left card, the same point that answers 0 once the popup is waiting.
  harness->touch(210, 540);
  EXPECT_EQ(owner->touches, 1) << "not taken while the popup opens";
  EXPECT_EQ(game().m_question.answer, -1);

  harness->step(0.3);
  ASSERT_EQ(popup->state(), CLayerPopGame::State::Waiting);
  harness->press(210, 540);
  EXPECT_FLOAT_EQ(popup->buttons().menu[0].sprite->scale(), 0.9f) << "the held card shrinks";
  // The release point lies outside both cards, yet the press on the left card still decides the
  // answer.
  harness->release(500, 100);
  EXPECT_FLOAT_EQ(popup->buttons().menu[0].sprite->scale(), 1.f);
  EXPECT_EQ(game().m_question.answer, 0);
}

TEST_F(PopGame, TheBackKeyIsTakenAndDismissesNothing) {
  for (int kind : {QUESTION_EVENT_FIRST_PUK, QUESTION_GO_STOP, QUESTION_PRESIDENT, QUESTION_CUP,
                   QUESTION_SELECT_CARD, QUESTION_PRESIDENT_BADAK}) {
    SCOPED_TRACE(kind);
    // Two parameters are given for every kind, since the card choice needs two; it is the kind
    // that varies here.
    CLayerPopGame* popup = open_ready(kind, {1, 2});
    ASSERT_NE(popup, nullptr);
    const int clicks = plays_of(kEffButton);
    harness->back();
    // Well past the close delay, so a dismissal started by the key would have finished.
    harness->step(1.0);
    EXPECT_EQ(owner->backs, 0) << "the layer below does not see the key";
    EXPECT_FALSE(popup_gone());
    EXPECT_EQ(popup->state(), CLayerPopGame::State::Waiting);
    EXPECT_EQ(game().m_question.answer, -1);
    EXPECT_EQ(plays_of(kEffButton), clicks);
    owner->remove_all_children();
  }
}

// Each amount is the smaller of score times seed money and what the paying seat holds: two puks
// cost 10 * 100 = 1000, but a seat with 345 shows 345 and an empty one 0. Seat 0 sees a gain when
// it is the mover and a loss when another seat is. The rows list the two seats other than the
// mover in ascending order.
TEST_F(PopGame, EventNoticesShowTheMoneyOfTheOtherSeatsCappedByWhatTheyHold) {
  // Event scores: first puk 5, two puks 10, first ddadak 5; x seed money 100.
  const struct {
    int kind, mover;
    uint64_t money[3];
    const char* title;
    const char* heading;
    int seats[2];
    const char* amounts[2];
  } cases[] = {
      {QUESTION_EVENT_FIRST_PUK, 0, {kStartMoney, kStartMoney, kStartMoney}, "첫뻑", "획득금액", {1, 2},
       {"+500냥", "+500냥"}},
      {QUESTION_EVENT_TWO_PUKS, 1, {kStartMoney, kStartMoney, 345}, "연뻑", "손실 금액", {0, 2},
       {"-1000냥", "-345냥"}},
      {QUESTION_EVENT_FIRST_DDADAK, 2, {0, 12345, kStartMoney}, "첫따닥", "손실 금액", {0, 1},
       {"-0냥", "-500냥"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    game().m_turnSeat = c.mover;
    for (int s = 0; s < 3; ++s) game().m_money[s] = c.money[s];
    CLayerPopGame* popup = open_ready(c.kind);
    ASSERT_NE(popup, nullptr);
    plat::Sprite* bg = popup->background();
    EXPECT_TRUE(screentest::has_text(bg, c.title));
    EXPECT_TRUE(screentest::has_text(bg, c.heading));
    const std::vector<plat::Sprite*> money_rows = rows(popup);
    ASSERT_EQ(money_rows.size(), 2u);
    for (int k = 0; k < 2; ++k) {
      // The second row sits one strip height lower: 162 - 34 = 128.
      EXPECT_FLOAT_EQ(money_rows[k]->y(), k == 0 ? 162.f : 128.f);
      EXPECT_EQ(sprites_with_rect(money_rows[k], seat_name(c.seats[k])).size(), 1u) << "row " << k;
      EXPECT_EQ(money_of(money_rows[k]), c.amounts[k]);
      EXPECT_TRUE(sprites_with_rect(money_rows[k], kBadge).empty());
    }
    ASSERT_EQ(popup->buttons().count, 1);
    EXPECT_EQ(popup->buttons().menu[0].sprite->texture_rect().x, button_cell(0).x);
    EXPECT_EQ(game().m_money[2], c.money[2]) << "no money moves in the popup";
    owner->remove_all_children();
  }
}

// The parameter is the number of gos made so far, and the question names the next one, so 2 asks
// for the third. Each loser's row shows the money owed, capped by what that seat holds: 7000 owed
// with 6000 in hand shows 6000. If a loser was the first to call go, that seat carries both debts,
// 5000 + 7000 = 12000, with the badge, and the other pays 0.
TEST_F(PopGame, GoStopAsksForTheNextGoAndShowsWhatAStopWins) {
  const struct {
    const char* what;
    int go_count, first_go;
    uint64_t loser_money[2];
    const char* question;
    const char* amounts[2];
    bool badge[2];
  } cases[] = {
      {"first decision", 0, -1, {kStartMoney, kStartMoney}, "1고 하시겠습니까?", {"+5000냥", "+7000냥"}, {false, false}},
      {"after two gos, a poor loser", 2, 0, {kStartMoney, 6000}, "3고 하시겠습니까?", {"+5000냥", "+6000냥"},
       {false, false}},
      {"go-bak: seat 2 went first", 1, 2, {kStartMoney, kStartMoney}, "2고 하시겠습니까?", {"+0냥", "+1만2000냥"},
       {false, true}},
      {"go-bak: seat 1 went first", 1, 1, {kStartMoney, kStartMoney}, "2고 하시겠습니까?", {"+1만2000냥", "+0냥"},
       {true, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    game().m_turnSeat = 0;
    // Seat 0 is the mover here, so -1 (nobody) and 0 (the mover itself) both leave the debts split
    // and the badges off.
    game().m_firstGoSeat = c.first_go;
    game().m_scoreInfo[0].loser_seat = 1;
    game().m_scoreInfo[0].money_owed = 5000;
    game().m_scoreInfo[1].loser_seat = 2;
    game().m_scoreInfo[1].money_owed = 7000;
    game().m_money[1] = c.loser_money[0];
    game().m_money[2] = c.loser_money[1];
    const int popups = plays_of(22);
    CLayerPopGame* popup = open_ready(QUESTION_GO_STOP, {c.go_count});
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(plays_of(22), popups + 1) << "the go/stop sound";
    plat::Sprite* bg = popup->background();
    EXPECT_TRUE(screentest::has_text(bg, c.question));
    EXPECT_TRUE(screentest::has_text(bg, "스톱 시 획득 금액"));
    const std::vector<plat::Sprite*> money_rows = rows(popup);
    ASSERT_EQ(money_rows.size(), 2u);
    for (int k = 0; k < 2; ++k) {
      SCOPED_TRACE(k);
      EXPECT_EQ(sprites_with_rect(money_rows[k], seat_name(k + 1)).size(), 1u);
      EXPECT_EQ(money_of(money_rows[k]), c.amounts[k]);
      EXPECT_EQ(sprites_with_rect(money_rows[k], kBadge).size(), c.badge[k] ? 1u : 0u);
    }
    ASSERT_EQ(popup->buttons().count, 2);
    EXPECT_EQ(popup->buttons().menu[0].sprite->texture_rect().x, button_cell(1).x) << "go on the left";
    EXPECT_EQ(popup->buttons().menu[1].sprite->texture_rect().x, button_cell(2).x) << "stop on the right";
    owner->remove_all_children();
  }
}

// A president parameter m stands for the four pictures from 4 * m: 3 gives 12 to 15 and 11 gives
// 44 to 47. For the card choice the parameters are the pictures themselves, and the cup question
// takes none and shows picture 32.
TEST_F(PopGame, CardQuestionsShowTheirCards) {
  const struct {
    const char* what;
    int kind;
    std::vector<int> params;
    const char* title;
    std::vector<int> pictures;
    std::vector<float> xs;
    float y, scale;
    std::vector<int> button_pictures;  // empty: the cards are the buttons
  } cases[] = {
      {"president in hand", QUESTION_PRESIDENT, {3}, "총통입니다", {12, 13, 14, 15}, {74, 158, 242, 326}, 158, 0.8f,
       {1, 2}},
      {"president on the floor", QUESTION_PRESIDENT_BADAK, {11}, "총통입니다", {44, 45, 46, 47}, {74, 158, 242, 326},
       158, 0.8f, {0}},
      {"the cup", QUESTION_CUP, {}, "국진을 어디에 놓을까요?", {32}, {200}, 158, 0.8f, {3, 4}},
      {"which card", QUESTION_SELECT_CARD, {20, 22}, "뭘 먹을까요?", {20, 22}, {140, 260}, 128, 1.f, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const int popups = plays_of(kEffPopup);
    CLayerPopGame* popup = open_ready(c.kind, c.params);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(plays_of(kEffPopup), popups + 1);
    EXPECT_TRUE(screentest::has_text(popup->background(), c.title));
    for (std::size_t i = 0; i < c.pictures.size(); ++i) {
      const std::vector<plat::Sprite*> cards = sprites_with_rect(popup->background(), card_cell(c.pictures[i]));
      // Exactly one match is required, so a card drawn twice fails as well as a missing one.
      ASSERT_EQ(cards.size(), 1u) << "picture " << c.pictures[i];
      EXPECT_FLOAT_EQ(cards[0]->x(), c.xs[i]);
      EXPECT_FLOAT_EQ(cards[0]->y(), c.y);
      EXPECT_FLOAT_EQ(cards[0]->scale(), c.scale);
    }
    const S_MENU_LIST& buttons = popup->buttons();
    // In the card choice the two floor cards serve as the buttons, in parameter order, so answer 0
    // is the first picture given.
    if (c.button_pictures.empty()) {
      ASSERT_EQ(buttons.count, 2);
      EXPECT_EQ(buttons.menu[0].sprite->texture_rect().x, card_cell(c.pictures[0]).x);
      EXPECT_EQ(buttons.menu[1].sprite->texture_rect().x, card_cell(c.pictures[1]).x);
    } else {
      ASSERT_EQ(buttons.count, static_cast<int>(c.button_pictures.size()));
      for (int i = 0; i < buttons.count; ++i) {
        const plat::Rect cell = button_cell(c.button_pictures[i]);
        EXPECT_EQ(buttons.menu[i].sprite->texture_rect().x, cell.x);
        EXPECT_EQ(buttons.menu[i].sprite->texture_rect().y, cell.y);
      }
    }
    owner->remove_all_children();
  }
}

}  // namespace
}  // namespace popuptest
