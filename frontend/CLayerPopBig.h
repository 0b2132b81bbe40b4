#pragma once
// The lobby's full-screen popup: the player's statistics (content kind 0) or
// the rules pages (kind 1), chosen by the profile's popup kind when it is
// made, under a title bar whose close button (or the Back key) closes it
// with the result 0. The rules open on their first page; 이전 and 다음 beside
// the header turn the pages. The popup owns its children; the page, header
// and button pointers stay good while it lives.
#include <string>

#include "frontend/CRvLayer.h"
#include "platform/engine/Label.h"
#include "frontend/S_SELECT_MENU.h"

class CLayerPopBig : public CRvLayer {
 public:
  static constexpr int kKindStats = 0;
  static constexpr int kKindRules = 1;
  static constexpr int kTagHeader = 10;
  // Buttons of the menu list: the close button, then the rules' page buttons.
  static constexpr int kButtonClose = 0;
  static constexpr int kButtonPrevious = 1;
  static constexpr int kButtonNext = 2;
  // Seconds between the close button's release and the close.
  static constexpr float kCloseDelay = 0.3f;
  enum class State { Building = 0, Ready = 1, Closing = 2, Removed = 3 };

  // Win rate in tenths of a per cent: wins x 1000 / (wins + losses), 0 when
  // no hand was played.
  static int getWinRate(int wins, int losses);
  // "%d.%d%%" of a rate in tenths of a per cent.
  static std::string win_rate_text(int rate);

  bool init() override;
  void Move_Next() override;
  void openDone();
  State state() const { return state_as<State>(); }

  int content_kind() const { return m_nKind; }
  const S_MENU_LIST& buttons() const { return m_menu; }
  // The rules page shown (0 first), and the picture shown for it.
  int rule_page() const { return m_nPage; }
  const plat::Sprite* rules_page_sprite() const { return m_pRulesPage; }
  // Shows rules page `page` (clamped to the pages there are).
  void show_rule_page(int page);

 protected:
  bool onTouchBegan(const plat::Touch& touch) override;
  void onTouchEnded(const plat::Touch& touch) override;
  void onTouchCancelled(const plat::Touch&) override { m_menu.release(); }
  void onKeyReleased(plat::KeyEvent& event) override;

 private:
  void make_anal(plat::Node* header);
  void make_rule(plat::Node* header);
  plat::Sprite* add_page_button(const plat::TexturePtr& sheet, plat::Rect cell, plat::Point centre);
  void turn_rule_page(int step);

  S_MENU_LIST m_menu;
  int m_nKind = kKindStats;
  int m_nPage = 0;
  plat::Sprite* m_pRulesPage = nullptr;
  plat::Label* m_pHeaderText = nullptr;
  plat::Sprite* m_pPrevious = nullptr;
  plat::Sprite* m_pNext = nullptr;
};
