// The lobby: what each row does, press feedback and the drag threshold, hit
// boxes that follow the scroll, the rows and places that do nothing, the
// close button and the Back key, and the version line of its footer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "frontend/CLayerPopBig.h"
#include "frontend/CLayerPopOption.h"
#include "tests/frontend/TableStandIn.h"
#include "frontend/CSceneOption.h"
#include "frontend/UiText.h"
#include "profile/AppManager.h"
#include "shell/SoundTable.h"
#include "tests/frontend/ScreenFixture.h"

namespace screentest {
namespace {

// The content offset that scrolls the list from its top to its end.
constexpr float kScrollToEnd = -kLobbyTopOffset;

// Needed because std::string(n, c) repeats a single byte and a Korean syllable takes three in
// UTF-8. An n of zero or less gives an empty string.
std::string repeat(const char* text, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += text;
  return out;
}

class Lobby : public ScreenTest {
 protected:
  // Counts recorded calls of all names since the last host.clear(), so a zero rules out any host
  // call, not just an expected one.
  int host_calls() const { return static_cast<int>(host.calls().size()); }
  // Runs until a fade of the lobby has surely ended.
  void let_fade_end() { harness->step(0.5); }
};

TEST_F(Lobby, ListStartsAtItsTopWithTheRowsWhereTheTablePutsThem) {
  CSceneOption* lobby = ready_lobby();
  ASSERT_NE(lobby, nullptr);
  EXPECT_EQ(lobby->state(), CSceneOption::State::Ready);
  EXPECT_EQ(plays_of(kEffPopup), 1);
  EXPECT_FLOAT_EQ(lobby->scroll_view()->inner_size().height, 1660);
  EXPECT_FLOAT_EQ(lobby->scroll_view()->content_offset().y, -700);
  // Content coordinates grow upwards. At offset -700 the first row's 1536 lands at 836 on the
  // screen; the footer's 96 would be at -604, out of sight until the list is scrolled to offset 0.
  EXPECT_FLOAT_EQ(lobby->row(0)->y(), 1536);
  EXPECT_FLOAT_EQ(lobby->row(row::kFooter)->y(), 96);
  EXPECT_EQ(lobby->row(row::kFooter)->tag(), row::kFooter);
}

TEST_F(Lobby, EachRowDoesWhatItsEntrySays) {
  // Kinds are numbered separately for the two popup classes: speed and statistics are both 0,
  // background and rules both 1. popup_kind alone can't tell them apart, which is why big_popup
  // names the class to look for.
  const struct {
    int row;
    const char* host_call;  // nullptr: opens a popup
    int popup_kind;
    bool big_popup;
  } cases[] = {
      {row::kRanking, "CallLeaderBoard", 0, false}, {row::kStats, nullptr, 0, true},
      {row::kSpeed, nullptr, 0, false},             {row::kBackground, nullptr, 1, false},
      {row::kSound, nullptr, 2, false},             {row::kShare, "CallAppShare", 0, false},
      {row::kMoreGames, "CallMorePage", 0, false},  {row::kRules, nullptr, 1, true},
      {row::kRating, nullptr, 3, false},            {row::kPrivacy, "CallPrivacy", 0, false},
      {row::kGuide, "ShowToast", 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    host.clear();
    CSceneOption* lobby = ready_lobby();
    const int buttons_before = plays_of(kEffButton);
    tap_lobby_row(lobby, c.row);
    EXPECT_EQ(plays_of(kEffButton), buttons_before + 1);
    if (c.host_call) {
      EXPECT_EQ(calls(c.host_call), 1);
      EXPECT_EQ(lobby->state(), CSceneOption::State::Ready) << "a host page leaves the lobby open";
      EXPECT_FALSE(lobby->popup_open());
      continue;
    }
    EXPECT_EQ(host_calls(), 0);
    EXPECT_EQ(lobby->state(), CSceneOption::State::PopupOpen);
    EXPECT_TRUE(lobby->popup_open());
    EXPECT_EQ(AppManager::GetInstance()->popup_kind, c.popup_kind);
    if (c.big_popup) {
      ASSERT_NE(lobby_popup<CLayerPopBig>(lobby), nullptr);
      EXPECT_EQ(lobby_popup<CLayerPopBig>(lobby)->content_kind(), c.popup_kind);
    } else {
      ASSERT_NE(lobby_popup<CLayerPopOption>(lobby), nullptr);
      EXPECT_EQ(lobby_popup<CLayerPopOption>(lobby)->kind(), c.popup_kind);
    }
  }
}

TEST_F(Lobby, NewcomersRowTurnsTheTipsBackOnWithNoneSeenAndSaysFromWhen) {
  AppManager* profile = AppManager::GetInstance();
  // Loaded before hands_played is set, so that the 12 hands are laid over the loaded record. They
  // make EnableGuide treat the profile as a played one and leave the tips off.
  ASSERT_EQ(profile->Load(), 1);
  profile->data.hands_played = 12;
  profile->EnableGuide();
  ASSERT_FALSE(profile->guide.tips_on()) << "a played profile without a guide file has no tips";
  // Marks one tip as seen so that the tap has something to undo; otherwise the later seen() check
  // would pass without the row doing anything.
  profile->guide.MarkSeen(GuideTip::FirstPuk);
  CSceneOption* lobby = ready_lobby();
  tap_lobby_row(lobby, row::kGuide);
  EXPECT_TRUE(profile->guide.tips_on());
  EXPECT_FALSE(profile->guide.seen(GuideTip::FirstPuk));
  EXPECT_TRUE(files.contains(kProfileGuideFile));
  ASSERT_EQ(host.calls().size(), 1u);
  ASSERT_EQ(host.calls()[0].args.size(), 1u);
  EXPECT_EQ(host.calls()[0].args[0].text, GetUiText(90));
  EXPECT_FALSE(lobby->popup_open());
}

// The statistics popup shows the record as saved, the level one up; the
// largest values a file can hold are shown as they are.
TEST_F(Lobby, StatisticsShowTheRecordEvenAtItsLargestValues) {
  // Pushes the arithmetic beyond 32 bits: the level plus one is 2147483648, and wins plus losses
  // are 4294967294. Both overflow int32_t, so the popup has to compute in a wider type to show
  // 50.0%. The ordinary case is 3 / (3 + 1), or 75.0%.
  constexpr int32_t kMost = std::numeric_limits<int32_t>::max();
  const struct {
    const char* name;
    int32_t level, wins, losses, best_score;
    std::vector<std::string> shown;
  } cases[] = {
      {"ordinary", 4, 3, 1, 120, {"5", "3승/1패", "75.0%", "120점"}},
      {"largest", kMost, kMost, kMost, kMost, {"2147483648", "2147483647승/2147483647패", "50.0%", "2147483647점"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    S_PROFILE_MAIN& d = AppManager::GetInstance()->data;
    d.level = c.level;
    d.wins = c.wins;
    d.losses = c.losses;
    d.best_score = c.best_score;
    CSceneOption* lobby = ready_lobby();
    tap_lobby_row(lobby, row::kStats);
    CLayerPopBig* popup = lobby_popup<CLayerPopBig>(lobby);
    ASSERT_NE(popup, nullptr);
    for (const std::string& text : c.shown) EXPECT_TRUE(has_text(popup, text)) << text;
  }
}

TEST_F(Lobby, LeaderboardRowShowsBoardZero) {
  CSceneOption* lobby = ready_lobby();
  tap_lobby_row(lobby, row::kRanking);
  ASSERT_EQ(host.calls().size(), 1u);
  ASSERT_EQ(host.calls()[0].args.size(), 1u);
  EXPECT_EQ(host.calls()[0].args[0].number, 0);
}

TEST_F(Lobby, PlacesThatDoNothing) {
  // Headers, the footer, the space between rows and beside them, the title
  // bar over rows scrolled under it, and just right of the close button.
  const struct {
    const char* what;
    float scroll_by;  // content moved up by this much first
    float x, y;       // screen point; y < 0 means the centre of row -y
  } cases[] = {
      {"header 소셜", 0, 270, -row::kSocial}, {"header 정보", 0, 270, -row::kInfo},
      {"footer", kScrollToEnd, 270, -row::kFooter},
      {"between rows 0 and 1", 0, 270, 788}, {"left of the rows", 0, 5, 836},
      {"title bar over a row", kScrollToEnd, 270, 930}, {"right of the close button", 0, 60, 935},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    host.clear();
    CSceneOption* lobby = ready_lobby();
    lobby->scroll_view()->set_content_offset({0, kLobbyTopOffset + c.scroll_by});
    // A negative y carries a row number, so -row turns back into row. Row 0 can't be written this
    // way, since -0 is not below zero. The point is worked out after the scroll because it follows
    // the content.
    const float y = c.y < 0 ? lobby_row_point(lobby, static_cast<int>(-c.y)).y : c.y;
    const int buttons_before = plays_of(kEffButton);
    harness->press(c.x, y);
    // Checked between press and release, because a row taken by the press and dropped by the
    // release would leave no trace afterwards.
    EXPECT_EQ(lobby->touched_row(), CSceneOption::kNoRow);
    harness->release(c.x, y);
    harness->step(0.5);
    EXPECT_EQ(main_layer<CSceneOption>(), lobby);
    EXPECT_EQ(lobby->state(), CSceneOption::State::Ready);
    EXPECT_FALSE(lobby->popup_open());
    EXPECT_EQ(host_calls(), 0);
    EXPECT_EQ(plays_of(kEffButton), buttons_before);
  }
}

TEST_F(Lobby, APressedRowShrinksUntilReleased) {
  CSceneOption* lobby = ready_lobby();
  const plat::Point p = lobby_row_point(lobby, row::kShare);
  harness->press(p.x, p.y);
  EXPECT_FLOAT_EQ(lobby->row(row::kShare)->scale(), CSceneOption::kRowPressedScale);
  EXPECT_EQ(lobby->touched_row(), row::kShare);
  EXPECT_EQ(calls("CallAppShare"), 0) << "nothing happens before the release";
  harness->release(p.x, p.y);
  EXPECT_FLOAT_EQ(lobby->row(row::kShare)->scale(), 1.f);
  EXPECT_EQ(calls("CallAppShare"), 1);
}

TEST_F(Lobby, ADragOfMoreThan80UnitsScrollsInsteadOfOpening) {
  // The limit is inclusive in both directions: 80 units still count as a tap and 81 make it a
  // drag.
  const struct {
    float dy;
    bool opens;
  } cases[] = {{80, true}, {-80, true}, {81, false}, {-81, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dy);
    host.clear();
    CSceneOption* lobby = ready_lobby();
    // Start in the middle of the list so that both directions can scroll.
    lobby->scroll_view()->set_content_offset({0, -200});
    const plat::Point p = lobby_row_point(lobby, row::kShare);
    harness->press(p.x, p.y);
    harness->move(p.x, p.y + c.dy);
    // From -200 the moves end between -281 and -119, inside the range of -700 to 0, so no end
    // stops the list. It moves even below the drag limit: with 80 it is at -120 and the row still
    // opens.
    EXPECT_FLOAT_EQ(lobby->scroll_view()->content_offset().y, -200 + c.dy) << "the list follows the finger";
    EXPECT_FLOAT_EQ(lobby->row(row::kShare)->scale(), c.opens ? CSceneOption::kRowPressedScale : 1.f);
    // Released where the finger now is; the row has moved by the same dy, so it is still under the
    // finger and the limit alone decides.
    harness->release(p.x, p.y + c.dy);
    EXPECT_EQ(calls("CallAppShare"), c.opens ? 1 : 0);
  }
}

TEST_F(Lobby, RowHitBoxesFollowTheScroll) {
  CSceneOption* lobby = ready_lobby();
  // Taken before the scroll on purpose. A hit box that stayed behind would open the statistics, a
  // CLayerPopBig, and the search for a CLayerPopOption would find nothing.
  const plat::Point old_place = lobby_row_point(lobby, row::kStats);
  // The list moved up by 200 units: the table-background row is there now.
  lobby->scroll_view()->set_content_offset({0, kLobbyTopOffset + 200});
  harness->touch(old_place.x, old_place.y);
  harness->step(0.3);
  ASSERT_NE(lobby_popup<CLayerPopOption>(lobby), nullptr);
  EXPECT_EQ(lobby_popup<CLayerPopOption>(lobby)->kind(), CLayerPopOption::kKindBackground);
}

TEST_F(Lobby, MouseWheelScrollsTheListButNotUnderAPopup) {
  CSceneOption* lobby = ready_lobby();
  // Wheel amounts add to the offset: -700 + 100 is -600, and the -1000 that follows would reach
  // -1600 but is held at -700.
  harness->wheel(270, 500, 100);
  EXPECT_FLOAT_EQ(lobby->scroll_view()->content_offset().y, kLobbyTopOffset + 100);
  harness->wheel(270, 500, -1000);
  EXPECT_FLOAT_EQ(lobby->scroll_view()->content_offset().y, kLobbyTopOffset) << "not past the top";
  for (int r : {row::kSpeed, row::kStats}) {
    SCOPED_TRACE(r);
    tap_lobby_row(lobby, r);
    ASSERT_TRUE(lobby->popup_open());
    harness->wheel(270, 500, 100);
    EXPECT_FLOAT_EQ(lobby->scroll_view()->content_offset().y, kLobbyTopOffset);
    harness->back();
    harness->frames(1);
  }
}

TEST_F(Lobby, CloseButtonAndBackKeyGoBackToANewGameTable) {
  const struct {
    const char* what;
    bool back_key;
  } cases[] = {{"close button at (25, 935)", false}, {"Back key", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CSceneOption* lobby = ready_lobby();
    const int buttons_before = plays_of(kEffButton);
    if (c.back_key) {
      harness->back();
    } else {
      harness->press(25, 935);
      EXPECT_FLOAT_EQ(lobby->buttons().menu[0].sprite->scale(), 0.9f);
      // The close button shares touched_row with the list rows, under a code of its own.
      EXPECT_EQ(lobby->touched_row(), kLobbyCloseCode);
      harness->release(25, 935);
    }
    EXPECT_EQ(plays_of(kEffButton), buttons_before + 1);
    EXPECT_EQ(lobby->state(), CSceneOption::State::Leaving);
    harness->frames(1);
    EXPECT_TRUE(director().in_transition()) << "a 0.3 s fade";
    let_fade_end();
    EXPECT_NE(main_layer<TableStandIn>(), nullptr);
  }
}

TEST_F(Lobby, BackKeyWithAPopupOpenClosesThePopupOnly) {
  CSceneOption* lobby = ready_lobby();
  tap_lobby_row(lobby, row::kSpeed);
  ASSERT_NE(lobby_popup<CLayerPopOption>(lobby), nullptr);
  harness->back();
  harness->frames(1);
  EXPECT_EQ(lobby_popup<CLayerPopOption>(lobby), nullptr);
  EXPECT_EQ(lobby->state(), CSceneOption::State::Ready);
  // Waits longer than the 0.3 s fade, so a leave started by the same key press would be seen here.
  let_fade_end();
  EXPECT_EQ(main_layer<CSceneOption>(), lobby);
}

TEST_F(Lobby, InputIsRefusedWhileAPopupIsOpenAndAfterLeaving) {
  CSceneOption* lobby = ready_lobby();
  tap_lobby_row(lobby, row::kStats);
  // The statistics popup covers the list: its rows and the list stay still.
  harness->press(270, 300);
  harness->move(270, 500);
  harness->release(270, 500);
  EXPECT_FLOAT_EQ(lobby->scroll_view()->content_offset().y, kLobbyTopOffset);
  EXPECT_EQ(host.calls().size(), 0u);
  // A host value other than 0 leaves the lobby waiting for its popup.
  lobby->onSendIntValue(5);
  EXPECT_EQ(lobby->state(), CSceneOption::State::PopupOpen);
  // Leaving: a late 0 does not reopen input.
  harness->back();
  harness->frames(1);
  harness->back();
  EXPECT_EQ(lobby->state(), CSceneOption::State::Leaving);
  // Zero is the value that ends the wait for a popup; Leaving has to win over it, or rows could be
  // tapped during the fade.
  lobby->onSendIntValue(0);
  EXPECT_EQ(lobby->state(), CSceneOption::State::Leaving);
}

TEST_F(Lobby, FooterShowsTheHostVersionCutToItsBuffer) {
  const std::string prefix = "Halcyra 3인 버전 ";  // 20 bytes
  // The text holds 63 bytes, so a 20-byte prefix leaves 43 for the version. Twenty syllables are
  // 60 bytes, and a plain cut at 43 would keep one byte of the fifteenth. The last case checks
  // that percent signs in a version are shown as they are and not taken as a format.
  const struct {
    std::string version;
    std::string shown;
  } cases[] = {
      {"", prefix},
      {"1.4.2", prefix + "1.4.2"},
      // 43 ASCII bytes fit exactly into the 63 bytes of text.
      {std::string(50, 'v'), prefix + std::string(43, 'v')},
      // "가" is 3 bytes: 14 of them end at byte 62; the 15th would not fit whole.
      {repeat("가", 20), prefix + repeat("가", 14)},
      {"%s%n", prefix + "%s%n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version);
    AppManager::GetInstance()->app_info_text[3] = c.version;
    CSceneOption* lobby = ready_lobby();
    EXPECT_EQ(lobby->version_line(), c.shown);
    EXPECT_LE(lobby->version_line().size(), 63u);
    // version_line() is what the lobby reports; the texts under the footer row are what it draws.
    // Both must hold the cut text.
    const std::vector<std::string> texts = texts_under(lobby->row(row::kFooter));
    EXPECT_NE(std::find(texts.begin(), texts.end(), c.shown), texts.end());
  }
}

TEST_F(Lobby, CancelledPressLetsGoWithoutActing) {
  CSceneOption* lobby = ready_lobby();
  const plat::Point p = lobby_row_point(lobby, row::kMoreGames);
  harness->press(p.x, p.y);
  // Going to the background cancels the touch, so the release further down has no press to
  // complete and must not open the page.
  harness->background();
  harness->foreground();
  EXPECT_FLOAT_EQ(lobby->row(row::kMoreGames)->scale(), 1.f);
  EXPECT_EQ(lobby->touched_row(), CSceneOption::kNoRow);
  harness->release(p.x, p.y);
  EXPECT_EQ(calls("CallMorePage"), 0);
}

}  // namespace
}  // namespace screentest
