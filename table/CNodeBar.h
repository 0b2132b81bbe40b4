#pragma once
// The top bar of the game table: a strip at the top with the stake per
// point, the computer seats' level when it is not 0 and the big-game
// counter, and a strip at the bottom with the level and the money the next
// level asks for. It reads the hand state and the
// profile and draws them; it changes nothing.
//
// Ownership: the scene owns the bar; the bar owns its two strips and their
// labels, whose raw pointers stay good for the bar's life.
#include <memory>

#include "flow/FlowPorts.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"

class CDraw;
class CGameManager;

class CNodeBar : public plat::Node, public BarView {
 public:
  static constexpr int kTagUpperBar = 0;
  static constexpr int kTagStake = 1;
  static constexpr int kTagBigGame = 2;
  static constexpr int kTagLevel = 3;
  static constexpr int kTagLevelUp = 4;
  static constexpr int kTagLowerBar = 5;
  static constexpr int kTagAiLevel = 6;

  static std::shared_ptr<CNodeBar> create();
  CNodeBar();

  // Stake, the hand's computer level, big-game counter, level and the next
  // level's goal.
  void update_bar() override;
  void updateBigGame(plat::Label* label);
  void visibleBigGame(bool show) override;

  plat::Label* getLabel(int tag) const;

 private:
  CGameManager* m_pGame;
  CDraw* m_pDraw;
  plat::Sprite* m_pUpperBar = nullptr;
  plat::Sprite* m_pLowerBar = nullptr;
};
