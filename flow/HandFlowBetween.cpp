// Between two hands: the new hand and its ready animation, the result popup,
// the record notice and the advert after a win; the level-up, the review and share requests, the big game and the bankruptcy
// refills before the next hand's ready animation. Every wait here is plain.
#include <cstdio>
#include <string>

#include "flow/HandFlow.h"
#include "flow/ProfileSteps.h"
#include "platform/os/Clock.h"
#include "profile/AppManager.h"
#include "services/NoticeKind.h"
#include "services/RvUtil.h"
#include "services/SoundId.h"

namespace {

constexpr float kToastGap = 0.5f;        // between two bankruptcy toasts

std::string money_text(uint64_t money) {
  return RvUtil::SetDigitNumText(static_cast<int64_t>(money), 1, 2, true, 1);
}

}  // namespace

void HandFlow::start_chk_new_record() {
  if (game_.m_newRecordKind > 0) {
    const int32_t kind = game_.m_newRecordKind == 1 ? kNoticeMoneyRecord : kNoticeScoreRecord;
    game_.m_newRecordKind = 0;
    open_menu_popup(kind);
    return;
  }
  checkFrontAD();
}

void HandFlow::checkFrontAD() {
  set_input(TableInput::Leaving);
  decisions_.leave_for_advert();
}

// A new hand in the scene: the engine deals a fresh shuffle, the views go
// back to their start, and the checks between hands run before the ready
// animation.
void HandFlow::restartGame() {
  const HandInputs now = inputs();
  HandEngine::startNewHand(game_, now);
  if (recorder_ != nullptr) recorder_->shuffled(game_, now.seconds);
  cards_.initCard();
  init_gui();
  bar_.update_bar();
  panels_.offTurn();
  start_chk_level_up();
}

void HandFlow::start_game() {
  host_.request_advert();
  const float length = cards_.setReadyCard_Ani();
  set_input(TableInput::Dealing);
  after(length, FlowStep::OnEndReadyCard);
}

// The ready animation is over: the engine deals.
void HandFlow::onEndReadyCard() { drive(); }

void HandFlow::openPopResult() {
  for (CGamePlayer& player : game_.m_player) player.get_game_score();
  panels_.refresh_profile();
  set_input(TableInput::ResultOpen);
  decisions_.open_result_popup();
  guide_moment(GuideTip::Result);
}

void HandFlow::proc_result_close() {
  set_input(TableInput::ResultClosed);
  after(0.2f, FlowStep::StartChkNewRecord);
}

void HandFlow::start_chk_level_up() {
  if (setLevelUp(game_, profile_)) {
    const float length = cards_.effAni_LvUp();
    bar_.update_bar();
    saveGamePlay(game_, profile_, 0);
    after(length, FlowStep::StartChkPopUp);
    return;
  }
  saveGamePlay(game_, profile_, 0);
  start_chk_pop_up();
}

// At most one of the two requests follows a level-up: the pending flag is
// cleared by the first call, and closing the notice runs this step again.
void HandFlow::start_chk_pop_up() {
  if (profile_.chkLvUp()) {
    if (profile_.chkReview()) {
      game_.m_newRecordKind = 0;
      open_menu_popup(kNoticeReview);
      return;
    }
    if (profile_.chkShare()) {
      open_menu_popup(kNoticeShare);
      return;
    }
  }
  if (setBigGame(game_, profile_, os::calendar_seconds())) {
    bar_.visibleBigGame(false);
    open_menu_popup(kNoticeBigGame);
    return;
  }
  start_chk_pasan();
}

// The big-game notice closed: the multiplier is what the player left it at
// (1 when the video was declined).
void HandFlow::big_game_close() {
  game_.m_bigGameCountdown = kBigGamePeriod;
  bar_.visibleBigGame(true);
  const int32_t multiplier = profile_.data.big_game_multiplier;
  if (multiplier <= 1) {
    start_chk_pasan();
    return;
  }
  char text[64];
  std::snprintf(text, sizeof(text), "보너스 %d배 획득!", multiplier);
  host_.show_toast(text);
  after(cards_.effAni_BigGame(), FlowStep::StartChkPasan);
}

void HandFlow::start_chk_pasan() {
  constexpr FlowStep kToasts[kGameSeats] = {FlowStep::ToastSeat0, FlowStep::ToastSeat1, FlowStep::ToastSeat2};
  float t = 0.0f;
  bool any = false;
  for (int32_t seat = 0; seat < kGameSeats; ++seat) {
    if (!game_.setPasanChk(seat)) continue;
    refilled_total_ += game_.m_money[seat];
    count_up(seat == kHumanSeat ? profile_.data.human_bankruptcies : profile_.data.opponent_bankruptcies);
    after(t, kToasts[seat]);
    t += kToastGap;
    any = true;
  }
  if (!any) {
    start_game();
    return;
  }
  panels_.update_money();
  saveGamePlay(game_, profile_, 0);
  after(t, FlowStep::StartGame);
}

void HandFlow::open_menu_popup(int32_t kind) {
  profile_.popup_kind = kind;
  set_input(TableInput::NoticeOpen);
  decisions_.open_notice(kind);
}

void HandFlow::proc_pop_menu_close() {
  const int32_t kind = profile_.popup_kind;
  set_input(TableInput::NoticeClosed);
  switch (kind) {
    case kNoticeReview:
    case kNoticeApology:
    case kNoticeThanks:
    case kNoticeShare: start_chk_pop_up(); return;
    case kNoticeBigGame: big_game_close(); return;
    case kNoticeMoneyRecord:
    case kNoticeScoreRecord: checkFrontAD(); return;
    default: return;
  }
}

void HandFlow::onPasanToastMsg(int32_t seat) {
  const std::string money = money_text(game_.m_money[seat]);
  char text[128];
  if (seat == kHumanSeat) {
    std::snprintf(text, sizeof(text), "개평 %s을 받았습니다!", money.c_str());
  } else {
    std::snprintf(text, sizeof(text), "새로운 상대 %dp %s 등장!", static_cast<int>(seat + 1), money.c_str());
    host_.play_effect(kEffNewOpponent);
  }
  host_.show_toast(text);
}
