#pragma once
// The review of a recorded hand, move by move, on the table's own views: the
// seat panels and the card view laid out from the hand after the move shown
// (every hand face up), the move's caption, and the controls 이전 수,
// 다음 수, 자동 재생 (one move per interval at the game speed of the
// options) and 닫기. At the last move: the score breakdown of a won hand, the
// full check code, the shuffle's seed, the salt and the verdict of the
// hand's verification, which runs in slices of at most kVerifyBudget a frame
// from the moment the scene opens ("검증 중" until it is done).
//
// The views are given the review's own hand; nothing here saves, records,
// touches the process-wide hand or the statistics, or draws from a shared
// generator. The Back key's sound is the one host call; Back and 닫기 close
// the review (review_closes_to).
//
// Ownership: the scene's layer owns the views and the plates (children);
// the review, the verification and the shown hand are owned here.
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "frontend/CRvLayer.h"
#include "history/HandRecord.h"
#include "rules/CGameManager.h"

class CNodeCard;
class CNodeGUI;
class HandReview;
namespace history {
class HandVerification;
}

class CSceneReview final : public CRvLayer {
 public:
  enum Control : int { kPrevious = 0, kNext, kAuto, kClose, kControls };
  static constexpr std::chrono::microseconds kVerifyBudget{4000};
  // Seconds between two moves of the automatic play at game speed 1; the
  // options' speed factor divides it.
  static constexpr float kAutoSeconds = 2.4f;
  // The caption stays bright over the end's dimmed table.
  static constexpr int kZEnd = 4000;
  static constexpr int kZCaption = 4500;
  static constexpr int kZControls = 5000;

  static plat::ScenePtr createScene(const history::HandRecord& record);
  explicit CSceneReview(const history::HandRecord& record);
  ~CSceneReview() override;

  bool init() override;
  void Move_Next() override;

  // Shows move `index` (clamped to the moves there are).
  void show_move(size_t index);
  // The control's action, as a tap on it does.
  void press(Control control);

  size_t current_move() const { return m_nMove; }
  size_t move_count() const;
  bool auto_playing() const { return m_bAuto; }
  bool verified() const;
  // The hand the views show.
  const CGameManager& shown_hand() const { return m_shown; }
  const HandReview& review() const { return *m_review; }
  // The views the hand is shown in.
  CNodeCard* card_view() const { return m_pCard; }
  CNodeGUI* panels() const { return m_pGUI; }
  // The verification's line as shown at the end ("검증 중", "검증됨", ...).
  std::string verdict_text() const;
  // Where a control's plate is centred (design units).
  static plat::Point control_position(Control control);

 protected:
  bool onTouchBegan(const plat::Touch& touch) override;
  void onTouchEnded(const plat::Touch& touch) override;
  void onKeyReleased(plat::KeyEvent& event) override;

 private:
  void tick(float dt);
  void make_controls();
  void show_caption(const std::vector<std::string>& lines);
  void show_end();
  void clear_end();
  void refresh_verdict();
  void close();
  static int control_at(plat::Point point);

  history::HandRecord m_record;
  std::unique_ptr<HandReview> m_review;
  std::unique_ptr<history::HandVerification> m_verification;
  CGameManager m_shown;
  CNodeCard* m_pCard = nullptr;
  CNodeGUI* m_pGUI = nullptr;
  plat::Node* m_pCaption = nullptr;
  plat::Node* m_pEnd = nullptr;
  plat::Node* m_pBreakdown = nullptr;
  plat::Node* m_pVerdict = nullptr;
  plat::Node* m_pCounter = nullptr;
  plat::Node* m_pControls[kControls] = {};
  size_t m_nMove = 0;
  int m_nPressed = -1;
  bool m_bAuto = false;
  float m_fAutoWait = 0;
  bool m_bClosing = false;
};
