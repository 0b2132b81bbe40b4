// The between-hand notice popups: each kind's page, what each button does
// through the host and the profile, the Back key, and the host's answer to
// the big-game video.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "frontend/CLayerPopMenu.h"
#include "profile/AppManager.h"
#include "shell/SoundTable.h"
#include "tests/frontend/ScreenFixture.h"

namespace screentest {
namespace {

// Both buttons share y 468, and x 270 is midway between 186 and 354. The test of touches outside
// the buttons uses that point as the gap between them.
constexpr plat::Point kLeftButton{186, 468};
constexpr plat::Point kRightButton{354, 468};

class NoticePopup : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    app()->data.big_game_multiplier = 8;
    app()->data.review_done = 0;
  }
  static AppManager* app() { return AppManager::GetInstance(); }
  CLayerPopMenu* open_ready(int kind) {
    // The kind must be in the profile before the popup is created, because the popup takes its
    // page from there and is given no kind as an argument.
    app()->popup_kind = kind;
    return open_ready_popup<CLayerPopMenu>(1000, 2000);
  }
  // The main record as last written to the file store.
  S_PROFILE_MAIN saved() const {
    S_PROFILE_MAIN record{};
    const std::vector<uint8_t>* bytes = files.get(kProfileMainFile);
    // The file holds the record scrambled, so it is decoded before use. With no file, or one of
    // another size, the record stays all zeros, which the multiplier checks cannot accept, as they
    // expect 8 or 1.
    if (bytes && bytes->size() == sizeof record)
      ProfileStore::ScrambleCopy(bytes->data(), reinterpret_cast<uint8_t*>(&record), sizeof record);
    return record;
  }
  // Steps until the popup is gone; the seconds that took (-1: still there after 3 s).
  double seconds_until_gone() {
    // A frame is stepped before each look, so the smallest result is one kFrame, even for a popup
    // that was already gone when the call began.
    for (int frame = 1; frame <= 180; ++frame) {
      harness->frames(1);
      if (popup_gone()) return frame * plat::testing::Harness::kFrame;
    }
    return -1;
  }
};

TEST_F(NoticePopup, EachKindShowsItsPage) {
  const struct {
    int kind;
    const char* title;
    const char* text;
    int pictures[2];
  } pages[] = {
      {0, "레벨업을 축하합니다!", "지금까지 게임이\n만족스러우셨나요?", {9, 5}},
      {1, "죄송합니다!", "잠시 시간을 내어\n부족했던 부분을 알려주시면\n정말 감사하겠습니다.", {8, 6}},
      {2, "감사합니다!", "잠시 시간을 내어\n별점을 남겨주시면\n정말 감사하겠습니다!", {8, 6}},
      {3, "레벨업을 축하합니다!", "친구에게 자랑해보세요.", {8, 6}},
      {4, "대박판", "비디오 시청 후\n최대 8배 보너스 배수 받기!", {10, 7}},
      {5, "획득금액 신기록입니다!", "실시간 랭킹에서\n순위를 확인해 보세요!", {8, 6}},
      {6, "점수 신기록입니다!", "실시간 랭킹에서\n순위를 확인해 보세요!", {8, 6}},
  };
  for (const auto& p : pages) {
    SCOPED_TRACE(p.kind);
    // Sounds add up over the whole test, so each kind is measured against the counts taken just
    // before it opens.
    const int pops = plays_of(kEffPopup), cheers = plays_of(kEffCheer);
    CLayerPopMenu* popup = open_ready(p.kind);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->kind(), p.kind);
    EXPECT_EQ(plays_of(kEffPopup), pops + 1);
    EXPECT_EQ(plays_of(kEffCheer), cheers + (p.kind >= 5 ? 1 : 0)) << "records are cheered";
    EXPECT_TRUE(has_text(popup->background(), p.title));
    EXPECT_TRUE(has_text(popup->background(), p.text));
    const S_MENU_LIST& buttons = popup->buttons();
    ASSERT_EQ(buttons.count, 2);
    for (int i = 0; i < 2; ++i) {
      const plat::Rect cell = buttons.menu[i].sprite->texture_rect();
      // A picture number counts cells of 144 by 56 along rows of three. Picture 10 is column 10 %
      // 3 = 1 and row 10 / 3 = 3, so its cell starts at x 144, y 168.
      EXPECT_EQ(cell.x, 144.f * (p.pictures[i] % 3)) << "button " << i;
      EXPECT_EQ(cell.y, 56.f * (p.pictures[i] / 3)) << "button " << i;
    }
    owner->remove_all_children();
  }
}

TEST_F(NoticePopup, ButtonsCarryOutTheKindsAction) {
  const struct {
    const char* what;
    int kind;
    plat::Point button;
    const char* call;  // the host call made, "" none
    int argument;      // its int argument, -1 none
    // A button that opens no host page closes the popup with the action itself, at 0.3 s. One that
    // opens a host page keeps the popup for about another second, hence 1.3.
    double gone_after;  // seconds from the release; -1: stays (waits for the host)
    bool review_done, multiplier_reset;
  } cases[] = {
      {"apology: review", 1, kRightButton, "CallMarketBrowser", -1, 1.3, true, false},
      {"apology: later", 1, kLeftButton, "", -1, 0.3, false, false},
      {"thanks: review", 2, kRightButton, "CallMarketBrowser", -1, 1.3, true, false},
      {"thanks: later", 2, kLeftButton, "", -1, 0.3, false, false},
      {"share", 3, kRightButton, "CallAppShare", -1, 1.3, false, false},
      {"share: later", 3, kLeftButton, "", -1, 0.3, false, false},
      {"big game: watch", 4, kRightButton, "ShowVideoAD", 1, -1, false, false},
      {"big game: decline", 4, kLeftButton, "", -1, 0.3, false, true},
      {"money record: ranking", 5, kRightButton, "CallLeaderBoard", 2, 1.3, false, false},
      {"money record: later", 5, kLeftButton, "", -1, 0.3, false, false},
      {"score record: ranking", 6, kRightButton, "CallLeaderBoard", 3, 1.3, false, false},
      {"score record: later", 6, kLeftButton, "", -1, 0.3, false, false},
  };
  // With vibration on, each press makes one Vibrate call. The totals of host calls below count on
  // it: 1 for the press alone, 2 when the button also calls the host.
  AppManager::GetInstance()->data.vibration_on = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    app()->data.review_done = 0;
    app()->data.big_game_multiplier = 8;
    // Writes the starting values to the file, so the saved() checks below tell a button that
    // stores something from one that leaves the file alone.
    app()->Save();
    CLayerPopMenu* popup = open_ready(c.kind);
    ASSERT_NE(popup, nullptr);
    host.clear();
    const int clicks = plays_of(kEffButton);
    harness->touch(c.button.x, c.button.y);
    EXPECT_EQ(plays_of(kEffButton), clicks + 1);
    EXPECT_EQ(calls("Vibrate"), 1);
    EXPECT_EQ(popup->state(), CLayerPopMenu::State::Pressed);
    // Stops one frame short of the action, so the check that follows sees the last moment at which
    // only the press has had an effect.
    harness->step(CLayerPopMenu::kActionDelay - plat::testing::Harness::kFrame);
    EXPECT_EQ(host.calls().size(), 1u) << "nothing but the vibration before the action";

    // Adds back the time already stepped, so the sum counts from the release. If the popup never
    // goes, the -1 gives about -0.72, which fails the comparison with 0.3 or 1.3; the waiting case
    // does not use the sum.
    const double gone = seconds_until_gone() + CLayerPopMenu::kActionDelay - plat::testing::Harness::kFrame;
    if (c.gone_after < 0) {
      EXPECT_FALSE(popup_gone());
      EXPECT_EQ(popup->state(), CLayerPopMenu::State::WaitingForHost);
    } else {
      // Half a frame of tolerance pins the closing to one particular frame.
      EXPECT_NEAR(gone, c.gone_after, 0.5 * plat::testing::Harness::kFrame);
      EXPECT_FALSE(owner->popup_open());
    }
    if (*c.call) {
      ASSERT_EQ(calls(c.call), 1);
      if (c.argument >= 0) {
        ASSERT_EQ(host.last(c.call)->args.size(), 1u);
        EXPECT_EQ(host.last(c.call)->args[0].number, c.argument);
      }
    }
    EXPECT_EQ(host.calls().size(), *c.call ? 2u : 1u) << "no other host call";
    EXPECT_EQ(app()->data.review_done, c.review_done ? 1 : 0);
    EXPECT_EQ(saved().review_done, c.review_done ? 1 : 0) << "saved";
    EXPECT_EQ(app()->data.big_game_multiplier, c.multiplier_reset ? 1 : 8);
    EXPECT_EQ(saved().big_game_multiplier, c.multiplier_reset ? 1 : 8) << "saved";
    // The video offer is still open at this point, waiting for the host, and has to be cleared
    // before the next case opens its own popup.
    owner->remove_all_children();
  }
}

TEST_F(NoticePopup, TheReviewQuestionTurnsIntoTheThanksOrTheApologyPage) {
  const struct {
    plat::Point button;
    int page;
    const char* title;
  } answers[] = {{kRightButton, 2, "감사합니다!"}, {kLeftButton, 1, "죄송합니다!"}};
  for (const auto& a : answers) {
    SCOPED_TRACE(a.title);
    CLayerPopMenu* popup = open_ready(kNoticeReview);
    ASSERT_NE(popup, nullptr);
    harness->touch(a.button.x, a.button.y);
    // The answer acts after the same delay as other buttons, but swaps the page inside the same
    // popup object, which is why the pointer is still used below.
    harness->step(CLayerPopMenu::kActionDelay);
    ASSERT_FALSE(popup_gone()) << "the popup stays for the next page";
    EXPECT_EQ(app()->popup_kind, a.page) << "the owner reads the page it ended on";
    EXPECT_EQ(popup->kind(), a.page);
    EXPECT_EQ(popup->state(), CLayerPopMenu::State::Waiting) << "no opening animation";
    EXPECT_TRUE(has_text(popup, a.title));
    EXPECT_FALSE(has_text(popup, "지금까지 게임이\n만족스러우셨나요?")) << "the question's page is emptied";
    EXPECT_EQ(popup->buttons().count, 2);

    // The page's own right button: review.
    harness->touch(kRightButton.x, kRightButton.y);
    harness->step(CLayerPopMenu::kActionDelay);
    EXPECT_EQ(calls("CallMarketBrowser"), 1);
    EXPECT_EQ(saved().review_done, 1);
    harness->step(CLayerPopMenu::kHostPageDelay);
    EXPECT_TRUE(popup_gone());
    app()->data.review_done = 0;
    // Without this the second answer would find two CallMarketBrowser calls instead of one.
    host.clear();
  }
}

TEST_F(NoticePopup, TheBackKeyClosesAnyKindWithoutItsAction) {
  for (int kind = 0; kind < kNoticeKindCount; ++kind) {
    SCOPED_TRACE(kind);
    app()->Save();
    const int64_t writes = files.write_count();
    CLayerPopMenu* popup = open_ready(kind);
    ASSERT_NE(popup, nullptr);
    host.clear();
    const int clicks = plays_of(kEffButton);
    harness->back();
    EXPECT_TRUE(popup_gone()) << "at once";
    EXPECT_FALSE(owner->popup_open());
    EXPECT_EQ(owner->backs, 0) << "the owner does not see the key";
    EXPECT_EQ(plays_of(kEffButton), clicks + 1);
    // Waits longer than the slowest button's 1.3 s, so an action merely delayed by the key would
    // still show up in the checks below.
    harness->step(1.5);
    EXPECT_EQ(files.write_count(), writes) << "nothing saved";
    EXPECT_EQ(app()->data.big_game_multiplier, 8);
    EXPECT_EQ(app()->data.review_done, 0);
    // The review question too keeps its kind: Back is not taken as an answer that leads to page 1
    // or 2.
    EXPECT_EQ(app()->popup_kind, kind);
    for (const auto& call : host.calls()) EXPECT_EQ(call.name, "Vibrate") << "no host page";
  }
}

TEST_F(NoticePopup, TouchesOutsideTheButtonsAndWhileOpeningDoNothing) {
  app()->popup_kind = kNoticeShare;
  // Opened without waiting for the animation, unlike open_ready, so the first touch and key arrive
  // while the popup is still opening and go through to the owner.
  CLayerPopMenu* popup = open_popup<CLayerPopMenu>(1000, 2000);
  ASSERT_NE(popup, nullptr);
  harness->touch(kRightButton.x, kRightButton.y);
  harness->back();
  EXPECT_EQ(owner->touches, 1) << "not taken while it opens";
  EXPECT_EQ(owner->backs, 1);
  harness->step(0.3);
  ASSERT_EQ(popup->state(), CLayerPopMenu::State::Waiting);
  // The first point is the gap between the buttons and the second is 31 below the left button's
  // centre; the other two are far from both.
  for (plat::Point p : {plat::Point{270, 468}, plat::Point{186, 437}, plat::Point{270, 600}, plat::Point{20, 20}}) {
    harness->touch(p.x, p.y);
    harness->step(1.5);
    EXPECT_FALSE(popup_gone()) << p.x << "," << p.y;
  }
  // One touch while opening plus the four points above: a touch that misses the buttons is passed
  // on to the owner.
  EXPECT_EQ(owner->touches, 5);
  EXPECT_EQ(calls("CallAppShare"), 0);
}

TEST_F(NoticePopup, TheVideoAnswerClosesTheOfferOrGivesTheButtonsBack) {
  const struct {
    const char* what;
    // Zero alone among these values closes the offer; 5 and -1 are handled alike and bring the
    // buttons back.
    int value;
    bool closes;
  } answers[] = {{"watched", 0, true}, {"not watched", 5, false}, {"failed", -1, false}};
  for (const auto& a : answers) {
    SCOPED_TRACE(a.what);
    CLayerPopMenu* popup = open_ready(kNoticeBigGame);
    ASSERT_NE(popup, nullptr);
    popup->onSendIntValue(0);
    EXPECT_FALSE(popup_gone()) << "no video was asked for yet: the value is not an answer";
    harness->touch(kRightButton.x, kRightButton.y);
    harness->step(CLayerPopMenu::kActionDelay);
    ASSERT_EQ(popup->state(), CLayerPopMenu::State::WaitingForHost);
    harness->back();
    harness->touch(kLeftButton.x, kLeftButton.y);
    // Longer than the 0.3 s action delay, so a decline accepted by mistake would have closed the
    // popup and reset the multiplier by now.
    harness->step(0.5);
    EXPECT_EQ(popup->state(), CLayerPopMenu::State::WaitingForHost) << "neither key nor touch while waiting";

    popup->onSendIntValue(a.value);
    if (a.closes) {
      // The popup goes within the call itself, with no frame stepped in between.
      EXPECT_TRUE(popup_gone());
      EXPECT_FALSE(owner->popup_open());
      EXPECT_EQ(app()->data.big_game_multiplier, 8) << "the bonus stays";
      continue;
    }
    EXPECT_EQ(popup->state(), CLayerPopMenu::State::Waiting);
    // The player may ask again, or decline.
    harness->touch(kLeftButton.x, kLeftButton.y);
    harness->step(CLayerPopMenu::kActionDelay);
    EXPECT_TRUE(popup_gone());
    EXPECT_EQ(app()->data.big_game_multiplier, 1);
    // Declining left 1 in the profile. Back at 8, the next answer's decline has a change to show.
    app()->data.big_game_multiplier = 8;
  }
}

}  // namespace
}  // namespace screentest
