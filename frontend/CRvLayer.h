#pragma once
// The base of every screen: the main layer of each scene and every popup.
// It carries the input state (0 building, 1 accepting input, other values
// busy as each class says), the result value, the popup-open flag, and the
// operations by which screens step on (Move_Next) and receive values from
// popups and from the host (onSendIntValue).
#include <memory>
#include <string>

#include "frontend/S_SELECT_MENU.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Scene.h"
#include "shell/MainLayer.h"

class CDraw;
class AppManager;

// Input state values shared by the classes.
inline constexpr int kInputBuilding = 0;
inline constexpr int kInputReady = 1;
inline constexpr int kInputBusy = 2;
inline constexpr int kInputClosing = 3;

class CRvLayer : public plat::Layer, public IntValueReceiver {
 public:
  CRvLayer();
  ~CRvLayer() override;

  // Makes a T and runs its set-up (init); nullptr when the set-up fails.
  template <class T, class... Args>
  static std::shared_ptr<T> create(Args&&... args) {
    auto layer = std::make_shared<T>(std::forward<Args>(args)...);
    if (!layer->init()) return nullptr;
    return layer;
  }

  // Wraps `layer` in a new scene as its main layer (named "mainlayer").
  static plat::ScenePtr make_scene(std::shared_ptr<CRvLayer> layer);

  // The class's own set-up; false means the layer cannot be made.
  virtual bool init() { return true; }

  virtual void exitHook() {}
  virtual void Move_Next() {}
  void onSendIntValue(int) override {}
  virtual void onClosePopupValue(int) {}
  virtual void onNetResult(const std::string&, int) {}

  // Leaving the stage removes both listeners, then runs exitHook.
  void on_exit() override;

  int input_state() const { return m_nInputState; }
  // The input state as a screen's own state type (an enum class whose
  // values are the input state numbers of its Part).
  template <class State>
  State state_as() const {
    return static_cast<State>(m_nInputState);
  }
  void set_input_state(int state) { m_nInputState = state; }
  int result() const { return m_nResult; }
  bool popup_open() const { return m_bPopupOpen; }
  void set_popup_open(bool open) { m_bPopupOpen = open; }

 protected:
  // Binds a touch listener (swallowing when asked) with began / ended
  // handlers, and a key listener for the Back key, to this layer.
  void bind_touch(bool swallow);
  void bind_keys();
  virtual bool onTouchBegan(const plat::Touch&) { return false; }
  virtual void onTouchEnded(const plat::Touch&) {}
  // The touch was taken away (the application went to the background): a
  // held button lets go without acting.
  virtual void onTouchCancelled(const plat::Touch&) {}
  virtual void onKeyReleased(plat::KeyEvent&) {}

  template <class State>
  void set_state(State state) {
    m_nInputState = static_cast<int>(state);
  }

  // The button-list handling of a screen whose presses vibrate and click,
  // while it accepts input (input state 1). A press on a button holds it
  // (pressed scale), vibrates (vibration option), plays the button sound and
  // claims the touch; elsewhere the touch is not claimed.
  bool press_button(S_MENU_LIST& menu, const plat::Touch& touch);
  // The release: the held button's index (back at its normal scale), -1 when
  // none is held or input is not accepted.
  int release_button(S_MENU_LIST& menu);
  // The Back key taken by this layer: the button sound, the button
  // vibration, and the key marked handled so no layer below sees it.
  void accept_back_key(plat::KeyEvent& event);

  // Closing a popup with a result: input state 3, own actions stopped, the
  // result sent to the running main layer, removed from the parent, and the
  // parent's popup-open flag cleared.
  void close_with_result(int result);
  // Closing without a result: removed, parent's popup-open flag cleared.
  void close_without_result();

  CDraw* m_pDraw;
  AppManager* m_pApp;
  plat::TouchListenerPtr m_pTouchListener;
  plat::KeyListenerPtr m_pKeyListener;
  int m_nInputState;
  int m_nResult;
  bool m_bPopupOpen;
};
