#pragma once
// The main layer of the running scene: every scene holds exactly one layer
// named "mainlayer", and values from the host and from closing popups reach
// it through one operation, onSendIntValue.
#include "platform/engine/Node.h"

inline constexpr const char* kMainLayerName = "mainlayer";

// What a main layer offers to code that cannot see the screen classes (the
// host callbacks, the lifecycle hooks).
class IntValueReceiver {
 public:
  virtual ~IntValueReceiver() = default;
  virtual void onSendIntValue(int value) = 0;
};

// The running scene's direct child named "mainlayer", or nullptr (no scene,
// or a scene change in progress).
plat::Node* FindMainLayer();

// Calls onSendIntValue(value) of the running main layer. False (the value is
// dropped) when there is none.
bool SendIntValueToMainLayer(int value);
