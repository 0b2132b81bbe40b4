#pragma once
// The list of the last hands (the lobby's "지난 판 보기"): the newest
// kShownHands hands of the table's history, newest first, one row plate each
// in a list that scrolls as the lobby's does, under a title bar with the
// close button. A row says when the hand was dealt, the player's result and
// money, the winner and the score, and marks a hand taken back from a save;
// an empty history says so. A hand picked opens its review (when the
// application installed one; otherwise the list stays); the close button and
// the Back key go back to the lobby. Where the application installs an
// export (the browser build), the title bar has the "내보내기" button.
//
// The list reads the history once, when it is built, and writes nothing.
#include <functional>
#include <vector>

#include "frontend/CRvLayer.h"
#include "frontend/S_SELECT_MENU.h"
#include "frontend/ScrollRows.h"
#include "history/HandRecord.h"

class CSceneReviewList : public CRvLayer {
 public:
  enum class State { Building = 0, Ready = 1, Leaving = 2 };

  static constexpr int kShownHands = 50;
  static constexpr int kTagRoot = 0;
  // The touched-row codes of the title bar's buttons.
  static constexpr int kCloseCode = -2;
  static constexpr int kExportCode = -3;

  // Geometry of the list, in design units: the first row's centre lies this
  // far under the list's top (room for the title bar), the rows follow at
  // the pitch, and the last one's centre this far over the list's bottom.
  static constexpr int kTopToFirstRow = 124;
  static constexpr int kRowPitch = 96;
  static constexpr int kBottomToLastRow = 96;

  static plat::ScenePtr createScene();

  // What the export button does (it is shown only while one is installed);
  // an empty function removes it.
  using ExportAction = std::function<void()>;
  static void set_export_action(ExportAction action);

  bool init() override;
  State state() const { return state_as<State>(); }

  // The hands shown, newest first.
  const std::vector<history::HandRecord>& hands() const { return m_hands; }
  plat::ScrollView* scroll_view() const { return m_rows.view(); }
  plat::Node* row(int index) const { return m_rows.row(index); }
  int touched_row() const { return m_nTouched; }
  // The export button's plate; nullptr when the list has none.
  plat::Node* export_button() const { return m_pExport; }
  // The line of an empty history; nullptr when there are hands.
  plat::Node* empty_line() const { return m_pEmpty; }

  // The content's height for `rows` rows (never less than the screen's).
  static int content_height(int rows);
  // Centre height of row `index` in the list's content.
  static int row_y(int index, int rows);

 protected:
  bool onTouchBegan(const plat::Touch& touch) override;
  void onTouchMoved(const plat::Touch& touch);
  void onTouchEnded(const plat::Touch& touch) override;
  void onTouchCancelled(const plat::Touch& touch) override;
  void onKeyReleased(plat::KeyEvent& event) override;

 private:
  void make_list(plat::Node* root);
  void make_row(int index);
  void make_export_button(plat::Sprite* bar);
  void back_to_lobby();
  void open_review(int index);
  void run_export();

  std::vector<history::HandRecord> m_hands;
  S_MENU_LIST m_menu;
  ScrollRows m_rows;
  plat::Node* m_pExport = nullptr;
  plat::Node* m_pEmpty = nullptr;
  // The held row, one of the title bar's codes, or ScrollRows::kNoRow.
  int m_nTouched = ScrollRows::kNoRow;
};
