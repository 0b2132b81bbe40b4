/*
 * Builds the table's views and the hand flow, and carries out what the flow asks of the screen:
 * sounds, delays, popups and leaving. The input state and m_bPopupOpen link the two sides: opening
 * a popup raises the flag, and Process, run every frame, finds it lowered and tells the flow to go
 * on. Leaving stores a result in m_nResult, from which Move_Next picks the next scene.
 */
#include "table/CSceneGame.h"

#include "flow/TableHand.h"
#include "flow/TableHistory.h"
#include "frontend/CLayerPopMenu.h"
#include "frontend/SceneFlow.h"
#include "platform/engine/Director.h"
#include "profile/AppManager.h"
#include "flow/ProfileSteps.h"
#include "rules/CGameManager.h"
#include "services/PPlatformAddon.h"
#include "shell/AppManagerUi.h"
#include "shell/CDraw.h"
#include "table/CLayerPopGame.h"
#include "table/CLayerResult.h"
#include "table/CNodeBar.h"
#include "table/CNodeCard.h"
#include "table/CNodeGUI.h"
#include "table/CNodeGuideTip.h"

namespace {

constexpr const char* kPollKey = "game_poll";

// init reads this once per table, so a new observer counts from the next table on.
FlowObserver*& flow_observer() {
  static FlowObserver* observer = nullptr;
  return observer;
}

}  // namespace

plat::ScenePtr CSceneGame::createScene() { return make_scene(create<CSceneGame>()); }

CSceneGame::CSceneGame() = default;
CSceneGame::~CSceneGame() = default;

void CSceneGame::set_flow_observer(FlowObserver* observer) { flow_observer() = observer; }

bool CSceneGame::init() {
  m_nInputState = static_cast<int>(TableInput::Created);
  m_nResult = -1;
  m_bPopupOpen = false;
  m_pGame = table_hand();
  m_pTable = &m_pGame->m_table;

  std::shared_ptr<CNodeGUI> gui = CNodeGUI::create();
  std::shared_ptr<CNodeCard> card = CNodeCard::create();
  std::shared_ptr<CNodeBar> bar = CNodeBar::create();
  if (!gui || !card || !bar) return false;
  m_pGUI = gui.get();
  m_pCard = card.get();
  m_pBar = bar.get();
  add_child(std::move(gui));
  add_child(std::move(card));
  add_child(std::move(bar));

  bind_touch(true);
  bind_keys();
  schedule(kPollKey, [this](float dt) { Process(dt); });

  // The three bases are private, so the conversion has to happen here; std::make_unique could not
  // turn *this into them.
  TableHost& host = *this;
  FlowScheduler& scheduler = *this;
  FlowDecisions& decisions = *this;
  m_flow = std::make_unique<HandFlow>(*m_pGame, *m_pApp, *m_pCard, *m_pGUI, *m_pBar, host, scheduler, decisions);
  // Observer and recorder are set before initStartScene, so that they are in place for the flow's
  // first steps.
  m_flow->set_observer(flow_observer());
  m_flow->set_recorder(&table_recorder());
  initStartScene();
  return true;
}

// The hand is taken back from the profile: resumed when it was in progress,
// otherwise a new one begins.
void CSceneGame::initStartScene() { m_flow->create_scene(); }

void CSceneGame::game_play_card(int column) {
  m_nSelectedColumn = -1;
  m_flow->game_play_card(column);
}

void CSceneGame::proc_pop_game_close() { m_flow->proc_pop_game_close(); }
void CSceneGame::proc_result_close() { m_flow->proc_result_close(); }
void CSceneGame::proc_pop_menu_close() { m_flow->proc_pop_menu_close(); }

// A popup that removed itself cleared the popup-open flag; the chain goes on
// from the frame after.
void CSceneGame::Process(float /*dt*/) {
  // Comes before the popup test, so that the button is also dimmed while a popup is open.
  update_hint_button();
  if (m_bPopupOpen) return;
  switch (static_cast<TableInput>(m_nInputState)) {
    case TableInput::DecisionOpen: proc_pop_game_close(); return;
    case TableInput::ResultOpen: proc_result_close(); return;
    case TableInput::NoticeOpen: proc_pop_menu_close(); return;
    // The scene opened this view itself, without the flow, so it also gives the turn back itself.
    case TableInput::DetailOpen: m_nInputState = static_cast<int>(TableInput::HumanTurn); return;
    default: return;
  }
}

void CSceneGame::Move_Next() {
  unschedule(kPollKey);
  m_nInputState = static_cast<int>(TableInput::Leaving);
  plat::Director& director = plat::Director::instance();
  switch (m_nResult) {
    case kResultLobby:
      if (plat::ScenePtr lobby = SceneFlow::create_lobby_scene()) {
        director.replace_scene_fade(std::move(lobby), SceneFlow::kFadeLobby);
      }
      return;
    case kResultBackKey:
    case kResultHandOver: {
      // Set before the advert scene is created: kAdReturnTitle after the Back key, kAdReturnGame
      // after a finished hand.
      m_pApp->ad_return_target = m_nResult == kResultBackKey ? SceneFlow::kAdReturnTitle : SceneFlow::kAdReturnGame;
      if (plat::ScenePtr ad = SceneFlow::create_ad_scene()) director.replace_scene(std::move(ad));
      return;
    }
    default: return;
  }
}

void CSceneGame::onSendIntValue(int value) {
  if (auto* notice = dynamic_cast<CLayerPopMenu*>(child_by_tag(kTagNoticePopup))) notice->onSendIntValue(value);
}

void CSceneGame::leave_after(float delay, int result) {
  // Set at once, not after the delay, so that touches and keys are refused in the meantime, as in
  // the 0.3 seconds after the menu button.
  m_nInputState = static_cast<int>(TableInput::Leaving);
  m_nResult = result;
  if (delay <= 0.0f) {
    Move_Next();
  } else {
    m_pDraw->delay_and_callfunc(this, delay, [this] { Move_Next(); });
  }
}

// ---------------------------------------------------------------------------
// The flow's host, scheduler and decisions

void CSceneGame::play_effect(int32_t effect) { AppManagerUi::PlayEff(effect); }
void CSceneGame::show_toast(const char* text) { PPlatformAddon::ShowToast(text); }
void CSceneGame::request_advert() { m_pApp->setRequestAD(); }

void CSceneGame::after(float seconds, bool scaled, FlowStep step) {
  // The game speed is read now, so a later change does not touch a wait already begun.
  m_pDraw->delay_and_callfunc(this, seconds, [this, step] { m_flow->run(step); }, scaled, getGameSpeed(*AppManager::GetInstance()));
}

void CSceneGame::open_game_popup() {
  std::shared_ptr<CLayerPopGame> popup = create<CLayerPopGame>();
  if (!popup) return;
  popup->enable_hint([this] { m_flow->ask_hint(); });
  // Raised only when the popup exists: in state DecisionOpen the poll takes a lowered flag as the
  // popup's close.
  m_bPopupOpen = true;
  add_child(std::move(popup), 0, kTagGamePopup);
}

void CSceneGame::open_result_popup() {
  std::shared_ptr<CLayerResult> popup = create<CLayerResult>();
  if (!popup) return;
  m_bPopupOpen = true;
  // Shares its tag with the decision popup; show_hint tells the two apart by type.
  add_child(std::move(popup), 0, kTagGamePopup);
}

void CSceneGame::open_notice(int32_t /*kind*/) {
  std::shared_ptr<CLayerPopMenu> popup = create<CLayerPopMenu>();
  if (!popup) return;
  m_bPopupOpen = true;
  add_child(std::move(popup), kZNotice, kTagNoticePopup);
}

// With no delay, Move_Next has already run when the flow gets control back from this call.
void CSceneGame::leave_for_advert() { leave_after(0.0f, kResultHandOver); }

// Leaves m_bPopupOpen alone, so the poll and the human's play go on under the tip.
void CSceneGame::show_tip(GuideTip tip) { CNodeGuideTip::show(this, tip, m_pApp->guide, kZGuideTip, kTagGuideTip); }

void CSceneGame::show_hint(DecisionKind kind, int32_t answer) {
  if (kind == DecisionKind::Card) return;
  if (auto* popup = dynamic_cast<CLayerPopGame*>(child_by_tag(kTagGamePopup))) popup->show_hint(answer);
}
