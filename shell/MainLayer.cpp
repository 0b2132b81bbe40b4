/*
 * Looks up the running scene's main layer by name and passes host values to it through the
 * IntValueReceiver interface.
 */
#include "shell/MainLayer.h"

#include "platform/engine/Director.h"

plat::Node* FindMainLayer() {
  plat::Scene* scene = plat::Director::instance().running_scene();
  if (!scene) return nullptr;
  return scene->child_by_name(kMainLayerName);
}

bool SendIntValueToMainLayer(int value) {
  // The cast gives null both for a missing layer and for one that does not implement the
  // interface, so one test covers both.
  auto* receiver = dynamic_cast<IntValueReceiver*>(FindMainLayer());
  if (!receiver) return false;
  receiver->onSendIntValue(value);
  return true;
}
