#pragma once
// The outer steps of a hand: what the game manager's operations do beyond
// the rules (rules/ only computes). Saving and taking back the hand
// snapshot, the statistics, records and leaderboards of a settled hand, the
// level-up, the big-game draw and the options a hand reads. Each keeps the
// name of the operation it completes; the hand flow runs them at the moments
// the table does, and tests call them directly.
#include <cstdint>

#include "rules/CGameManager.h"

class AppManager;

// Adds one to a profile counter; a damaged counter at the top stays there.
void count_up(int32_t& counter);

// The hand copied into the profile's snapshot blocks and bookkeeping, with
// snapshot state `state` (1: a hand to resume, 0: none), then the profile
// saved. Returns the profile's save result.
int saveGamePlay(const CGameManager& game, AppManager& profile, int32_t state);

// Takes the hand back from the profile. Repairs what a damaged save could
// hold (money above the ceiling, seats, flags and level out of range) in the
// hand and in the profile; a snapshot of state 1 that fails checkGamePlay()
// is dropped (state 0: a new hand follows) and reported
// (AppManager::ReportDroppedHand). A resumable snapshot gets its
// bomb dummy cards renumbered.
void loadGamePlay(CGameManager& game, AppManager& profile);

// True when the profile's snapshot holds a hand that can be resumed
// (CGameManager::isPlayableHand on its blocks).
bool checkGamePlay(const AppManager& profile);

// True when the profile's snapshot state is exactly 1 (a hand to resume).
bool isResumable(const AppManager& profile);

// The profile's part of a won hand, after the rules moved the money
// (CGameManager::payHandResult): hands played, the win streak, the daily
// counters (reset on a new calendar day, `seconds`), wins or losses, the
// best score and money with their leaderboards and the new-record notice,
// the money totals, the big-game multiplier used up or the countdown
// lowered; then the hand is saved as finished.
void setGameResult(CGameManager& game, AppManager& profile, int64_t seconds);

// The level-up before a new hand: when the human holds the goal money of the
// profile's level, the level rises (hand and profile), the stake follows,
// the level-up notice is marked pending and the level's leaderboard is sent.
bool setLevelUp(CGameManager& game, AppManager& profile);

// The big-game offer: when none is running and the countdown is out, a
// multiplier is drawn (CGameManager::drawBigGameMultiplier) into the
// profile and saved.
bool setBigGame(CGameManager& game, AppManager& profile, int64_t seconds);

// The wait factor of the game-speed option (1x, 1.5x, 2x of the slowest).
float getGameSpeed(const AppManager& profile);

// The computer-level code of a new hand: `fixed` when it is a code (the
// simulator's seat levels), otherwise the profile's opponent-level option
// for both computer seats.
int32_t getAiLevel(const AppManager& profile, int32_t fixed);
