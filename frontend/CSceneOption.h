#pragma once
// The lobby: a scrolling list of the rows of kLobbyRows under a fixed title
// bar with a close button. Button rows open the statistics and rules popup,
// the options popup or a host page; the close button and the Back key go
// back to a new game table (which resumes the saved hand).
//
// The rows, the scroll view and the list container are children of this
// layer's root node and live as long as the layer; the raw pointers below
// stay good until the layer is destroyed.
#include "frontend/CRvLayer.h"
#include "frontend/LobbyRows.h"
#include "frontend/S_SELECT_MENU.h"
#include "frontend/ScrollRows.h"
#include <string>

#include "platform/engine/Label.h"
#include "platform/engine/ScrollView.h"

class CSceneOption : public CRvLayer {
 public:
  // Input states of this screen.
  enum class State { Building = 0, Ready = 1, Leaving = 2, PopupOpen = 10 };

  // Node tags.
  static constexpr int kTagRoot = 0;
  static constexpr int kTagScroll = 1;
  // Popups are added with this tag and z-order.
  static constexpr int kTagPopup = 0;
  static constexpr int kNoRow = ScrollRows::kNoRow;
  static constexpr int kDragThreshold = ScrollRows::kDragThreshold;
  static constexpr float kRowPressedScale = ScrollRows::kRowPressedScale;

  static plat::ScenePtr createScene();

  bool init() override;
  void Move_Next() override;
  void onSendIntValue(int value) override;
  void openDone();
  State state() const { return state_as<State>(); }

  plat::ScrollView* scroll_view() const { return m_rows.view(); }
  plat::Node* list_container() const { return m_rows.container(); }
  plat::Node* row(int index) const;
  int touched_row() const { return m_nTouchedRow; }
  const S_MENU_LIST& buttons() const { return m_menu; }
  // The version line of the footer, as built.
  const std::string& version_line() const { return m_versionLine; }
  // The opponent-level row's subtitle, naming the current choice.
  plat::Label* ai_level_subtitle() const { return m_pAiLevelSubtitle; }
  static std::string ai_level_subtitle_text(int option);

 protected:
  bool onTouchBegan(const plat::Touch& touch) override;
  void onTouchMoved(const plat::Touch& touch);
  void onTouchEnded(const plat::Touch& touch) override;
  void onTouchCancelled(const plat::Touch& touch) override;
  void onKeyReleased(plat::KeyEvent& event) override;

 private:
  void init_sprite_menu_option();
  void make_row(int index);
  void bind_list_touch();
  void run_row_action(int index);
  void open_popup(const LobbyRow& row);

  S_MENU_LIST m_menu;
  ScrollRows m_rows;
  // The held row, or kLobbyCloseCode for the close button.
  int m_nTouchedRow = kNoRow;
  std::string m_versionLine;
  plat::Label* m_pAiLevelSubtitle = nullptr;
};
