// The exit confirmation over the title: opened by the Back key, answered by
// its two buttons or the Back key, and the title's reaction to the values it
// and the host send.
#include <gtest/gtest.h>

#include "frontend/CLayerPop.h"
#include "tests/frontend/TableStandIn.h"
#include "frontend/CSceneStart.h"
#include "frontend/SceneFlow.h"
#include "profile/AppManager.h"
#include "shell/HostCallbacks.h"
#include "shell/SoundTable.h"
#include "tests/frontend/ScreenFixture.h"

namespace screentest {
namespace {

class ExitConfirm : public ScreenTest {
 protected:
  // A ready title with the confirmation opened by the Back key.
  CLayerPop* open_confirmation() {
    title = ready_title();
    harness->back();
    return child_of_type<CLayerPop>(title);
  }
  plat::Node* start_text() const { return title->child_by_tag(CSceneStart::kTagStartText); }

  CSceneStart* title = nullptr;
};

TEST_F(ExitConfirm, BackKeyOpensItOverThePausedStartText) {
  AppManager::GetInstance()->data.vibration_on = 1;
  title = ready_title();
  harness->step(1.0);  // the start text is pulsing
  host.clear();
  const int clicks = plays_of(kEffButton);
  harness->back();

  CLayerPop* popup = child_of_type<CLayerPop>(title);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->local_z_order(), 0);
  EXPECT_EQ(popup->tag(), CSceneStart::kTagExitPopup);
  EXPECT_EQ(popup->input_state(), 1) << "ready at once, no opening animation";
  EXPECT_EQ(title->input_state(), CSceneStart::kStateExitOpen);
  EXPECT_TRUE(title->popup_open());
  EXPECT_EQ(plays_of(kEffButton) - clicks, 1);
  EXPECT_EQ(calls("Vibrate"), 1);

  const float scale = start_text()->scale();
  harness->step(0.4);
  EXPECT_FLOAT_EQ(start_text()->scale(), scale) << "the pulse stands still while the question is open";
  // The question and both buttons are on it.
  const S_MENU_LIST& buttons = popup->buttons();
  ASSERT_EQ(buttons.count, 2);
  EXPECT_EQ(buttons.menu[0].left, 122);
  EXPECT_EQ(buttons.menu[1].right, 418);
}

enum class Answer { Stay, Leave, None };

TEST_F(ExitConfirm, ButtonsAndTheBackKeyAnswerIt) {
  const struct {
    const char* what;
    float x, y;  // a touch there, or the Back key when x < 0
    Answer answer;
  } inputs[] = {
      {"left button centre", 190, 324, Answer::Stay},   {"left button corner", 122, 294, Answer::Stay},
      {"left button corner", 258, 354, Answer::Stay},   {"right button centre", 350, 324, Answer::Leave},
      {"right button corner", 282, 294, Answer::Leave}, {"right button corner", 418, 354, Answer::Leave},
      {"between the buttons", 270, 324, Answer::None},  {"left of the left one", 121, 324, Answer::None},
      {"above the buttons", 190, 355, Answer::None},    {"on the title's start area", 270, 700, Answer::None},
      {"Back key", -1, -1, Answer::Stay},
  };
  for (const auto& in : inputs) {
    SCOPED_TRACE(in.what);
    CLayerPop* popup = open_confirmation();
    ASSERT_NE(popup, nullptr);
    std::weak_ptr<plat::Node> alive = popup->shared_from_this();
    host.clear();
    const int clicks = plays_of(kEffButton);
    if (in.x < 0)
      harness->back();
    else
      harness->touch(in.x, in.y);

    if (in.answer == Answer::None) {
      harness->step(0.5);
      EXPECT_FALSE(alive.expired());
      EXPECT_EQ(title->input_state(), CSceneStart::kStateExitOpen) << "the title below does not act";
      EXPECT_EQ(main_layer<CSceneStart>(), title);
      EXPECT_FALSE(director().ended());
      continue;
    }
    EXPECT_TRUE(alive.expired()) << "the popup removes itself";
    EXPECT_FALSE(title->popup_open());
    // Only the Back key clicks; a button press on this popup only vibrates.
    EXPECT_EQ(plays_of(kEffButton) - clicks, in.x < 0 ? 1 : 0);
    if (in.answer == Answer::Stay) {
      EXPECT_EQ(title->input_state(), 1);
      const float scale = start_text()->scale();
      harness->step(0.2);
      EXPECT_NE(start_text()->scale(), scale) << "the pulse goes on";
      EXPECT_FALSE(director().ended());
    } else {
      EXPECT_EQ(title->input_state(), CSceneStart::kStateEnding);
      harness->step(0.1 - plat::testing::Harness::kFrame);
      EXPECT_FALSE(director().ended()) << "the end comes 0.1 s later";
      harness->frames(1);
      EXPECT_TRUE(director().ended());
      director().init(&harness->render(), harness->audio());  // a new run for the next case
    }
  }
}

TEST_F(ExitConfirm, ThePopupsBackKeyIsNotSeenByTheTitle) {
  CLayerPop* popup = open_confirmation();
  ASSERT_NE(popup, nullptr);
  harness->back();  // answered by the popup: stay
  EXPECT_EQ(child_of_type<CLayerPop>(title), nullptr) << "the title did not open a second one";
  EXPECT_EQ(title->input_state(), 1);
  harness->back();  // the title asks again
  EXPECT_NE(child_of_type<CLayerPop>(title), nullptr);
}

TEST_F(ExitConfirm, HostValuesReachTheTitleLikeAnswers) {
  // The host's value 1 ends the application after 0.1 s; any other value
  // resumes input and the pulse, with or without the question open.
  const struct {
    int value;
    bool question_open;
  } cases[] = {{0, true}, {5, true}, {-1, true}, {2, false}, {5, false}, {1, false}, {1, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "value " << c.value << " question " << c.question_open);
    if (c.question_open) {
      ASSERT_NE(open_confirmation(), nullptr);
    } else {
      title = ready_title();
    }
    HostCallbacks::OnSendIntValue(c.value);
    if (c.value != 1) {
      EXPECT_EQ(title->input_state(), 1);
      EXPECT_FALSE(start_text()->paused());
      harness->step(0.3);
      EXPECT_FALSE(director().ended());
      continue;
    }
    EXPECT_EQ(title->input_state(), CSceneStart::kStateEnding);
    harness->touch(270, 600);
    harness->back();
    EXPECT_EQ(title->input_state(), CSceneStart::kStateEnding) << "no input while ending";
    harness->step(0.1);
    EXPECT_TRUE(director().ended());
    director().init(&harness->render(), harness->audio());  // a new run for the next case
  }
}

TEST_F(ExitConfirm, ValuesAfterTheStartTapDoNotReopenInput) {
  int made = 0;
  SceneFlow::set_game_scene_factory([&made] {
    ++made;
    return TableStandIn::createScene();
  });
  title = ready_title();
  harness->touch(270, 600);
  ASSERT_EQ(title->input_state(), CSceneStart::kStateLeaving);
  // Before the scene change takes effect the title is still the main layer.
  HostCallbacks::OnSendIntValue(5);
  EXPECT_EQ(title->input_state(), CSceneStart::kStateLeaving);
  harness->touch(270, 600);
  harness->step(0.6);
  EXPECT_EQ(made, 1);
  EXPECT_NE(main_layer<TableStandIn>(), nullptr);
}

}  // namespace
}  // namespace screentest
