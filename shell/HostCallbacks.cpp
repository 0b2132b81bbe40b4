/*
 * Routes host events to the application record, the running main layer or the director, and
 * answers value queries with zero or an empty string.
 */
#include "shell/HostCallbacks.h"

#include "platform/engine/Director.h"
#include "profile/AppManager.h"
#include "shell/MainLayer.h"

namespace HostCallbacks {

// The parameter is a reference to an array of exactly six strings, so an array of another length
// does not compile.
void OnCallAppInfo(const std::string (&texts)[6], int value1, int value2) {
  AppManager* app = AppManager::GetInstance();
  for (int i = 0; i < 6; ++i) app->app_info_text[i] = texts[i];
  app->app_info_int[0] = value1;
  app->app_info_int[1] = value2;
}

void OnSendIntValue(int value) { SendIntValueToMainLayer(value); }

void OnAppFinish() { plat::Director::instance().end(); }

int GetIntValue(int) { return 0; }
int64_t GetInt64Value(int) { return 0; }
std::string GetStringValue(int) { return std::string(); }

void OnGoogleLoginSuccess() {}

}  // namespace HostCallbacks
