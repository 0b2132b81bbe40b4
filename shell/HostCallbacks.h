#pragma once
// What the native side does when the host calls back. The JNI entry points
// and the desktop host both come through here, so a value from either takes
// the same path into the running main layer.
#include <cstdint>
#include <string>

namespace HostCallbacks {

// Stores the six texts and two integers as the application information,
// replacing what was there.
void OnCallAppInfo(const std::string (&texts)[6], int value1, int value2);
// Delivers the value to the running main layer; dropped when there is none.
void OnSendIntValue(int value);
// Asks the platform to end the application.
void OnAppFinish();
// The value getters: no key has a value.
int GetIntValue(int key);
int64_t GetInt64Value(int key);
std::string GetStringValue(int key);
// The sign-in result changes nothing.
void OnGoogleLoginSuccess();

}  // namespace HostCallbacks
