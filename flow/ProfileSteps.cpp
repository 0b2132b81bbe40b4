/*
 * Copies a hand between CGameManager and the saved profile, and updates the profile's statistics
 * once a hand is won. saveGamePlay writes the raw blocks and bookkeeping out; loadGamePlay brings
 * them back after checkGamePlay has judged them on scratch copies. setGameResult needs the winner
 * and the score records already in the hand, and ends by saving with state 0. setLevelUp compares
 * the money held in the profile, so the hand's money must have been saved there first.
 */
#include "flow/ProfileSteps.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <limits>

#include "profile/AppManager.h"
#include "rules/AiLevel.h"
#include "rules/LevelTable.h"
#include "services/PPlatformAddon.h"
#include "services/RvUtil.h"

// The snapshot is raw memory, so each block must be exactly as large as what is copied through it.
// A changed CGamePlayer size stops the build here instead of overrunning a block.
static_assert(sizeof(S_PROFILE_MAIN::table_block) == CGameCard::kSnapshotBytes);
static_assert(sizeof(S_PROFILE_MAIN::seat_block[0]) == sizeof(CGamePlayer));

namespace {

// loadGamePlay turns any other value, such as 0 or 3, into 1.
bool isValidMultiplier(int32_t m) { return m == 1 || m == 2 || m == 4 || m == 8 || m == 16 || m == 32; }

// The win-streak code: the streak's seat times this, plus its length.
constexpr int32_t kStreakSeatUnit = 1000000;

// Filled by position, so the order here must follow the members of S_HAND_BOOKKEEPING.
S_HAND_BOOKKEEPING bookkeepingOf(const S_PROFILE_MAIN& profile) {
  return {profile.level,    profile.first_seat,  profile.first_go_seat, profile.seat_to_move,
          profile.ai_level, profile.nagari_flag, profile.cup_choice};
}

void updateDailyCounters(S_PROFILE_MAIN& profile, int64_t seconds) {
  if (RvUtil::getDailyChk(profile.day_stamp) != 0) {
    profile.day_stamp = static_cast<uint32_t>(seconds);
    profile.wins_today = 0;
    profile.losses_today = 0;
  }
}

}  // namespace

// The test comes before the increment because signed overflow is undefined.
void count_up(int32_t& counter) {
  if (counter < std::numeric_limits<int32_t>::max()) ++counter;
}

int saveGamePlay(const CGameManager& game, AppManager& profile, int32_t state) {
  S_PROFILE_MAIN& data = profile.data;
  std::memcpy(data.table_block, &game.m_table, CGameCard::kSnapshotBytes);
  for (int32_t s = 0; s < kGameSeats; ++s) std::memcpy(data.seat_block[s], &game.m_player[s], sizeof(CGamePlayer));
  data.level = game.m_level;
  data.first_seat = game.m_firstSeat;
  data.first_go_seat = game.m_firstGoSeat;
  data.seat_to_move = game.m_turnSeat;
  data.ai_level = game.m_aiLevel;
  data.nagari_flag = game.m_nagari;
  data.cup_choice = game.m_cupChoice;
  for (int32_t s = 0; s < kGameSeats; ++s) data.money[s] = game.m_money[s];
  data.snapshot_state = state;
  return profile.Save();
}

bool isResumable(const AppManager& profile) { return profile.data.snapshot_state == 1; }

// Works on local copies, so a snapshot that fails the check never reaches the hand in play.
bool checkGamePlay(const AppManager& profile) {
  const S_PROFILE_MAIN& data = profile.data;
  CGameCard table;
  std::memcpy(static_cast<void*>(&table), data.table_block, CGameCard::kSnapshotBytes);
  CGamePlayer seats[kGameSeats];
  for (int32_t s = 0; s < kGameSeats; ++s) {
    std::memcpy(static_cast<void*>(&seats[s]), data.seat_block[s], sizeof(CGamePlayer));
  }
  return CGameManager::isPlayableHand(table, seats, bookkeepingOf(data));
}

void loadGamePlay(CGameManager& game, AppManager& profile) {
  S_PROFILE_MAIN& data = profile.data;

  // A snapshot that is not a playable hand is dropped (said, and the file
  // kept aside as it was): a new hand follows.
  const bool saved_hand = isResumable(profile);
  // The check sees the bookkeeping as it was read; repairing it first could make a damaged
  // snapshot pass.
  const bool resume = saved_hand && checkGamePlay(profile);
  // Reported before the state is cleared and the fields are repaired, while the profile still
  // holds what was read.
  if (saved_hand && !resume) profile.ReportDroppedHand();
  if (!resume) data.snapshot_state = 0;
  S_HAND_BOOKKEEPING book = bookkeepingOf(data);
  CGameManager::repairBookkeeping(book);
  data.level = book.level;
  data.first_seat = book.firstSeat;
  data.first_go_seat = book.firstGoSeat;
  data.seat_to_move = book.turnSeat;
  data.ai_level = book.aiLevel;
  data.nagari_flag = book.nagari;
  data.cup_choice = book.cupChoice;
  if (!isValidMultiplier(data.big_game_multiplier)) data.big_game_multiplier = 1;

  if (resume) {
    std::memcpy(static_cast<void*>(&game.m_table), data.table_block, CGameCard::kSnapshotBytes);
    for (int32_t s = 0; s < kGameSeats; ++s) {
      std::memcpy(static_cast<void*>(&game.m_player[s]), data.seat_block[s], sizeof(CGamePlayer));
    }
  } else {
    // No hand to take back, but the seat blocks' padding is kept as read:
    // the new hand's init() leaves it alone and the next save writes it back.
    for (int32_t s = 0; s < kGameSeats; ++s) {
      std::memcpy(game.m_player[s].padding,
                  reinterpret_cast<const uint8_t*>(data.seat_block[s]) + offsetof(CGamePlayer, padding),
                  sizeof(game.m_player[s].padding));
    }
  }
  game.m_level = data.level;
  game.m_firstSeat = data.first_seat;
  game.m_firstGoSeat = data.first_go_seat;
  game.m_turnSeat = data.seat_to_move;
  game.m_aiLevel = data.ai_level;
  game.m_nagari = data.nagari_flag;
  game.m_cupChoice = data.cup_choice;
  // Worked out from the level, so it has to follow the repair.
  game.m_seedMoney = level_table::seed_money(game.m_level);
  for (int32_t s = 0; s < kGameSeats; ++s) {
    uint64_t money = data.money[s];
    if (money > kGameMoneyCeiling) {
      // Damaged: the level's refill money, in the profile too, so that later
      // reads of the saved money see the repaired value.
      money = profile.getDefMoney();
      data.money[s] = money;
    }
    game.m_money[s] = money;
  }
  game.clearQuestion(QUESTION_NONE);
  // While no winner is set, setGameResult returns without touching the profile.
  game.m_winner = -1;
  if (resume) game.renumberBombCards();
}

void setGameResult(CGameManager& game, AppManager& app, int64_t seconds) {
  const int32_t winner = game.m_winner;
  if (winner < 0 || winner >= kGameSeats) return;
  S_PROFILE_MAIN& profile = app.data;
  count_up(profile.hands_played);
  const int32_t code = profile.win_streak_code;
  // Code 2000003 means seat 2 has won three in a row. If seat 2 wins again, the streak is 3 + 1 =
  // 4 and the code 2000004; if seat 1 wins, the streak restarts at 1 with code 1000001.
  const int32_t streak = code / kStreakSeatUnit == winner ? code % kStreakSeatUnit + 1 : 1;
  profile.win_streak_code = winner * kStreakSeatUnit + streak;
  // Must run before the daily counts below, or the first hand of a new day would be counted and
  // then wiped.
  updateDailyCounters(profile, seconds);

  if (winner == kHumanSeat) {
    count_up(profile.wins);
    count_up(profile.wins_today);
    profile.best_win_streak = std::max(profile.best_win_streak, streak);
    // A damaged negative count is sent as 0, since the unsigned cast would make it a huge number.
    PPlatformAddon::SendLeaderBoard(PPlatformAddon::kBoardWins, static_cast<uint64_t>(std::max(profile.wins, 0)));

    int64_t best = 0;
    for (const S_WIN_SCORE_INFO& info : game.m_scoreInfo) {
      // Both factors are widened first, so the product cannot overflow. A score of 7 with
      // multiplier 4 counts as 28, and the largest product is kept.
      best = std::max(best, int64_t{info.winner_score} * int64_t{info.total_mul});
    }
    const int32_t score = clampToInt32(best);
    if (score > profile.best_score) {
      // A first record is stored without a notice. If the money record falls too, the code below
      // replaces this 2 with 1.
      if (profile.best_score > 0) game.m_newRecordKind = 2;
      profile.best_score = score;
      PPlatformAddon::SendLeaderBoard(PPlatformAddon::kBoardBestScore, static_cast<uint64_t>(score));
    }
    const uint64_t won = addSaturated(game.m_scoreInfo[0].money_paid, game.m_scoreInfo[1].money_paid);
    if (won > profile.best_money) {
      if (profile.best_money != 0) game.m_newRecordKind = 1;
      profile.best_money = won;
      PPlatformAddon::SendLeaderBoard(PPlatformAddon::kBoardBestMoney, won);
    }
    profile.total_money_won = addSaturated(profile.total_money_won, won);
  } else {
    count_up(profile.losses);
    count_up(profile.losses_today);
    // The human lost to another seat, so the loss is in one of the two records; when it is not the
    // first, the second is taken.
    const S_WIN_SCORE_INFO& humanRecord =
        game.m_scoreInfo[0].loser_seat == kHumanSeat ? game.m_scoreInfo[0] : game.m_scoreInfo[1];
    profile.total_money_lost = addSaturated(profile.total_money_lost, humanRecord.money_paid);
  }

  if (profile.big_game_multiplier > 1) {
    profile.big_game_multiplier = 1;
  } else {
    --game.m_bigGameCountdown;
  }
  // State 0 keeps the finished hand from being resumed, and the same save stores the statistics
  // changed above.
  saveGamePlay(game, app, 0);
}

// Raises one level per call, however much money is held, and leaves saving the profile to the
// caller.
bool setLevelUp(CGameManager& game, AppManager& app) {
  S_PROFILE_MAIN& profile = app.data;
  const int32_t level = std::max(profile.level, 0);
  if (level_table::goal_money(level) > profile.money[0]) return false;
  if (level == std::numeric_limits<int32_t>::max()) return false;
  game.m_level = level + 1;
  profile.level = level + 1;
  game.m_seedMoney = level_table::seed_money(level + 1);
  profile.level_up_pending = 1;
  // Widened before the addition, so it cannot overflow. A rise from level 0 to 1 sends 2.
  PPlatformAddon::SendLeaderBoard(PPlatformAddon::kBoardLevel, static_cast<uint64_t>(level) + 2);
  return true;
}

// The multiplier stays in the profile until setGameResult puts it back to 1, and blocks another
// draw until then.
bool setBigGame(CGameManager& game, AppManager& app, int64_t seconds) {
  if (app.data.big_game_multiplier > 1 || game.m_bigGameCountdown > 0) return false;
  app.data.big_game_multiplier = game.drawBigGameMultiplier(seconds);
  app.Save();
  return true;
}

// Any option other than 1 or 2 gives the base factor 2; the others are 3 / 2 = 1.5 and 4 / 2 = 2
// times that.
float getGameSpeed(const AppManager& profile) {
  switch (profile.data.game_speed) {
    case 1: return 3.0f;
    case 2: return 4.0f;
    default: return 2.0f;
  }
}

// A `fixed` outside the codes, such as -1, selects the profile's option.
int32_t getAiLevel(const AppManager& profile, int32_t fixed) {
  if (fixed >= 0 && fixed < kAiLevelCodes) return fixed;
  return ai_level_code_for_option(profile.data.ai_level_option);
}
