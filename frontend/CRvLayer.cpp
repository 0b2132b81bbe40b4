/*
 * Gives screens and popups their shared wiring: wrapping a layer in a scene, routing touches and
 * keys to virtual handlers, and closing a popup. A popup that closes with a result first reports
 * it to the main layer, then leaves its parent and clears the parent's popup-open flag.
 */
#include "frontend/CRvLayer.h"

#include "profile/AppManager.h"
#include "shell/AppManagerUi.h"
#include "shell/CDraw.h"
#include "shell/SoundTable.h"

CRvLayer::CRvLayer()
    : m_pDraw(CDraw::GetInstance()),
      m_pApp(AppManager::GetInstance()),
      m_nInputState(kInputBuilding),
      m_nResult(-1),
      m_bPopupOpen(false) {}

CRvLayer::~CRvLayer() = default;

plat::ScenePtr CRvLayer::make_scene(std::shared_ptr<CRvLayer> layer) {
  // Lets callers pass the result of create straight in: a failed set-up becomes a null scene.
  if (!layer) return nullptr;
  plat::ScenePtr scene = plat::Scene::create();
  layer->set_name(kMainLayerName);
  scene->add_child(std::move(layer));
  return scene;
}

void CRvLayer::on_exit() {
  plat::Layer::on_exit();
  if (m_pTouchListener) {
    remove_touch_listener(m_pTouchListener.get());
    m_pTouchListener.reset();
  }
  if (m_pKeyListener) {
    remove_key_listener(m_pKeyListener.get());
    m_pKeyListener.reset();
  }
  exitHook();
}

// The handlers hold a plain this, and the member keeps the listener so that on_exit can detach it.
// There is one slot, so bind once per layer.
void CRvLayer::bind_touch(bool swallow) {
  auto listener = std::make_shared<plat::TouchListener>();
  listener->swallow = swallow;
  listener->on_began = [this](const plat::Touch& t) { return onTouchBegan(t); };
  listener->on_ended = [this](const plat::Touch& t) { onTouchEnded(t); };
  listener->on_cancelled = [this](const plat::Touch& t) { onTouchCancelled(t); };
  m_pTouchListener = listener;
  add_touch_listener(std::move(listener));
}

void CRvLayer::bind_keys() {
  auto listener = std::make_shared<plat::KeyListener>();
  listener->on_key_released = [this](plat::KeyEvent& e) { onKeyReleased(e); };
  m_pKeyListener = listener;
  add_key_listener(std::move(listener));
}

void CRvLayer::close_with_result(int result) {
  m_nInputState = kInputClosing;
  m_nResult = result;
  stop_all_actions();
  // Keep this layer alive until the end of the function: removing it from its
  // parent drops the parent's reference.
  auto self = shared_from_this();
  // Sent before the removal, so the receiver runs while the popup is still attached and its
  // parent's flag is still set.
  SendIntValueToMainLayer(result);
  close_without_result();
}

void CRvLayer::close_without_result() {
  auto self = shared_from_this();
  // Read before the removal, which cuts the link to the parent.
  plat::Node* parent = this->parent();
  remove_from_parent(true);
  if (auto* owner = dynamic_cast<CRvLayer*>(parent)) owner->set_popup_open(false);
}

bool CRvLayer::press_button(S_MENU_LIST& menu, const plat::Touch& touch) {
  if (m_nInputState != kInputReady) return false;
  if (menu.press(touch.location.x, touch.location.y) < 0) return false;
  AppManagerUi::VibrateButton();
  AppManagerUi::PlayEff(kEffButton);
  return true;
}

// Does not test or change the input state; callers check it first and move it on afterwards.
void CRvLayer::accept_back_key(plat::KeyEvent& event) {
  AppManagerUi::PlayEff(kEffButton);
  AppManagerUi::VibrateButton();
  event.handled = true;
}

int CRvLayer::release_button(S_MENU_LIST& menu) {
  if (m_nInputState != kInputReady) return -1;
  return menu.release();
}
