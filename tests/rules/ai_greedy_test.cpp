// The computer seats on laid-out positions where the right choice is plain
// (level 1, and the look-ahead of levels 2 and 3), and the hand's level code
// from the option to the snapshot.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "flow/ProfileSteps.h"
#include "platform/os/MemoryFileStore.h"
#include "profile/AppManager.h"
#include "rules/AiGreedy.h"
#include "rules/AiLevel.h"
#include "rules/AiSearch.h"
#include "rules/HandEngine.h"
#include "rules/InfoSetView.h"
#include "tests/rules/LaidOutTable.h"

namespace {

// A hand laid out by pictures: the three hands, the floor slots and the
// captured piles; every other picture lies in the pile. Seat 1 is to move.
struct Layout {
  std::vector<int> hand[kGameSeats];
  std::vector<std::vector<int>> floor;
  std::vector<int> piles[kGameSeats];
};

// The layout on the shared laid-out table, seat 1 to move, turn-checked by
// the engine.
void lay(const Layout& layout, CGameManager& game) {
  rulestest::Layout laid;
  for (int s = 0; s < kGameSeats; ++s) {
    laid.hands[s] = layout.hand[s];
    laid.captured[s] = layout.piles[s];
  }
  laid.floor = layout.floor;
  rulestest::lay(laid, game);
  NullHandSink sink;
  HandEngine::advance(game, HandInputs{0, 0, 1}, sink);
}

int picture_played(const CGameManager& h, int32_t index) {
  return h.m_table.get_pic_by_tag(h.m_player[h.m_turnSeat].own[index].tag);
}

struct CardCase {
  const char* name;
  Layout layout;
  int expected;  // the picture level 1 plays
};

}  // namespace

TEST(AiGreedy, PlaysThePlainCard) {
  const CardCase cases[] = {
      // Two godori birds held; the August pi takes the third bird from the
      // floor, while the November double pi would take a pi.
      {"completes godori",
       {{{20, 21, 22}, {30, 40}, {23, 24, 25}}, {{29}, {42}}, {{}, {4, 12}, {}}},
       30},
      // Both plays take a single pi, but the March pi could make a puk: the
      // March kwang and ribbon are unseen among few cards, while the July
      // cards are all in sight.
      {"does not feed a puk",
       {{{1, 5}, {10, 26}, {17, 33}},
        {{11}, {27}},
        {{0, 2, 3, 4, 6, 7, 12, 13, 14, 15, 16, 18, 19, 20, 22, 23, 28, 29, 30, 31, 34, 35},
         {24, 25, 21, 36, 37, 38, 39, 40, 41, 42, 43},
         {44, 45, 46, 47, 48, 49, 50, 32}}},
       26},
      // Seat 2 holds two hongdan ribbons: the March pi takes the third from
      // the floor rather than a July pi of the same worth.
      {"blocks a nearly complete set",
       {{{40}, {10, 26}, {41}}, {{9}, {27}}, {{}, {}, {1, 5}}},
       10},
  };
  for (const CardCase& c : cases) {
    CGameManager h;
    lay(c.layout, h);
    InfoSetView view;
    InfoSetView::build(h, 1, AI_DECIDE_CARD, 0, view);
    EXPECT_EQ(picture_played(h, AiGreedy::chooseCard(view)), c.expected) << c.name;
    // The look-ahead sees it too.
    for (const int32_t level : {2, 3}) {
      EXPECT_EQ(picture_played(h, AiSearch::decide(view, level)), c.expected) << c.name << " level " << level;
    }
  }
}

TEST(AiGreedy, GoesOnlyOnALowScoreWithCardsLeftAndNobodyClose) {
  struct Case {
    const char* name;
    Layout layout;
    int expected;  // 1 stop, 0 go
    bool searched;  // the look-ahead of levels 2 and 3 must see it too
  };
  const Case cases[] = {
      // Three kwang make 3 points; seat 2 holds the other two kwang and
      // nine pi: stopping takes the win now.
      {"sure win",
       {{{1, 5}, {13, 17, 21, 25}, {9, 33}}, {}, {{}, {0, 8, 28}, {40, 44, 2, 3, 6, 7, 10, 11, 14, 15, 47}}},
       1, true},
      {"nobody close",
       {{{1, 5}, {13, 17, 21, 25}, {9, 33}}, {}, {{}, {0, 8, 28}, {2}}},
       0, false},
      // Five kwang make 15 points: a go adds little to that and risks a
      // go-bak, so the seat stops though it holds cards and nobody is close.
      {"score already pays well",
       {{{1, 5}, {13, 17, 21, 25}, {9, 33}}, {}, {{}, {0, 8, 28, 40, 44}, {2}}},
       1, false},
      {"one card left",
       {{{1, 5}, {13}, {9, 33}}, {}, {{}, {0, 8, 28}, {2}}},
       1, true},
  };
  for (const Case& c : cases) {
    CGameManager h;
    lay(c.layout, h);
    ASSERT_GE(h.m_player[1].current_score, 3) << c.name;
    InfoSetView view;
    InfoSetView::build(h, 1, AI_DECIDE_GO, 0, view);
    EXPECT_EQ(AiGreedy::chooseGo(view), c.expected) << c.name;
    if (!c.searched) continue;
    for (const int32_t level : {2, 3}) EXPECT_EQ(AiSearch::decide(view, level), c.expected) << c.name << " level " << level;
  }
}

TEST(AiLevelCode, NewHandStartsAtTheOptionAndTheSnapshotKeepsIt) {
  os::MemoryFileStore store;
  os::set_files(&store);
  AppManager& app = *AppManager::GetInstance();
  app.Reset();
  app.Load();
  CGameManager game;
  struct Case { int option; int code; };
  for (const Case c : {Case{0, 0}, Case{1, 12}, Case{2, 24}, Case{3, 87}, Case{4, 0}, Case{255, 0}}) {
    app.data.ai_level_option = static_cast<uint8_t>(c.option);
    game.init_start(getAiLevel(app, -1), 0);
    EXPECT_EQ(game.m_aiLevel, c.code) << "option " << c.option;
  }
  game.init_start(getAiLevel(app, ai_level_code(2, 0, 1)), 0);
  EXPECT_EQ(game.m_aiLevel, 11);
  EXPECT_EQ(game.getSeatAiLevel(0), 2);
  EXPECT_EQ(game.getSeatAiLevel(1), 0);
  EXPECT_EQ(game.getSeatAiLevel(2), 1);
  // Codes 0..26 (levels 0..2) and 27..90 (a seat at level 3) are kept by the
  // snapshot; anything else is repaired to 0.
  for (const Case c : {Case{26, 26}, Case{11, 11}, Case{87, 87}, Case{34, 34}, Case{91, 0}, Case{-1, 0}}) {
    saveGamePlay(game, app, 0);
    app.data.ai_level = c.option;
    loadGamePlay(game, app);
    EXPECT_EQ(game.m_aiLevel, c.code) << "saved " << c.option;
  }
  os::set_files(nullptr);
}
