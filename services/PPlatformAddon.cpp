/*
 * Forwards game requests to static Java methods of one host class. A named call supplies the Java
 * method name and JNI signature, a generic call packs the arguments into HostValues in signature
 * order, and call_host performs the lookup and checks the answer. Nothing is remembered between
 * calls. Failures are not reported: a caller that gets 0, false or an empty text cannot tell a
 * real answer from a call that did not happen.
 */
#include "services/PPlatformAddon.h"

#include <array>
#include <optional>

#include "platform/bridge/HostBridge.h"

namespace {

using bridge::HostValue;
using bridge::ValueKind;

// One lookup and call of a static method of the host class. Gives the
// method's result when it was found, called and answered with the expected
// kind; otherwise the neutral result of `result`.
HostValue call_host(const char* name, const char* signature, ValueKind result,
                    std::span<const HostValue> args = {}) {
  // args only views the array held by the calling wrapper, which stays alive until call_host
  // returns.
  std::optional<HostValue> answer =
      bridge::transport().call_static(PPlatformAddon::kHostClass, name, signature, args);
  // A wrong kind is treated like a missing method, so wrappers can read number or text without
  // checking first: a Bool answer where an Int is expected becomes the neutral Int.
  if (!answer || answer->kind != result) return HostValue::neutral(result);
  return std::move(*answer);
}

}  // namespace

// --- Generic calls ---

void PPlatformAddon::CallVoidReturnJavaFunc(const char* name, const char* signature) {
  call_host(name, signature, ValueKind::Void);
}

// Fits signatures of the form "(I)V"; nothing here compares the signature with the argument.
void PPlatformAddon::CallVoidReturnJavaFunc(const char* name, const char* signature, int value) {
  const std::array args{HostValue::of_int(value)};
  call_host(name, signature, ValueKind::Void, args);
}

void PPlatformAddon::CallVoidReturnJavaFuncIL(const char* name, const char* signature, int value,
                                              int64_t value64) {
  const std::array args{HostValue::of_int(value), HostValue::of_long(value64)};
  call_host(name, signature, ValueKind::Void, args);
}

void PPlatformAddon::CallVoidReturnJavaFuncIII(const char* name, const char* signature, int a, int b,
                                               int c) {
  const std::array args{HostValue::of_int(a), HostValue::of_int(b), HostValue::of_int(c)};
  call_host(name, signature, ValueKind::Void, args);
}

void PPlatformAddon::CallVoidReturnJavaFuncS(const char* name, const char* signature,
                                             std::string_view text) {
  // The view is copied into an owned string, so text need not be null-terminated.
  const std::array args{HostValue::of_string(std::string(text))};
  call_host(name, signature, ValueKind::Void, args);
}

int PPlatformAddon::CallIntReturnJavaFunc(const char* name, const char* signature) {
  return static_cast<int>(call_host(name, signature, ValueKind::Int).number);
}

int PPlatformAddon::CallIntReturnJavaFuncI(const char* name, const char* signature, int value) {
  const std::array args{HostValue::of_int(value)};
  return static_cast<int>(call_host(name, signature, ValueKind::Int, args).number);
}

bool PPlatformAddon::CallBoolReturnJavaFunc(const char* name, const char* signature) {
  // Any non-zero number counts as true; the neutral answer gives false.
  return call_host(name, signature, ValueKind::Bool).number != 0;
}

std::string PPlatformAddon::CallStringReturnJavaFunc(const char* name, const char* signature) {
  // The temporary result lives until the return statement ends, so its text can be moved out
  // instead of copied.
  return std::move(call_host(name, signature, ValueKind::String).text);
}

// --- Named calls ---

void PPlatformAddon::CallAppInfo() { CallVoidReturnJavaFunc("CallAppInfo", "()V"); }

void PPlatformAddon::Vibrate(int milliseconds) { CallVoidReturnJavaFunc("Vibrate", "(I)V", milliseconds); }

void PPlatformAddon::ShowToast(std::string_view text) {
  CallVoidReturnJavaFuncS("ShowToast", "(Ljava/lang/String;)V", text);
}

void PPlatformAddon::CallMorePage() { CallVoidReturnJavaFunc("CallMorePage", "()V"); }

void PPlatformAddon::CallMarketBrowser() { CallVoidReturnJavaFunc("CallMarketBrowser", "()V"); }

void PPlatformAddon::CallPrivacy() { CallVoidReturnJavaFunc("CallPrivacy", "()V"); }

void PPlatformAddon::CallCrossPop() { CallVoidReturnJavaFunc("CallCrossPop", "()V"); }

int PPlatformAddon::GetCrossCursor(int cursor) { return CallIntReturnJavaFuncI("GetCrossCursor", "(I)I", cursor); }

void PPlatformAddon::CallAppShare() { CallVoidReturnJavaFunc("CallAppShare", "()V"); }

void PPlatformAddon::LoadADFront(int kind) { CallVoidReturnJavaFunc("LoadADFront", "(I)V", kind); }

void PPlatformAddon::ShowADFront() { CallVoidReturnJavaFunc("ShowADFront", "()V"); }

void PPlatformAddon::ShowVideoAD(int kind) { CallVoidReturnJavaFunc("ShowVideoAD", "(I)V", kind); }

void PPlatformAddon::CallNotice() { CallVoidReturnJavaFunc("CallNotice", "()V"); }

void PPlatformAddon::GoogleLogin() { CallVoidReturnJavaFunc("GoogleLogin", "()V"); }

void PPlatformAddon::CallLeaderBoard(int board) { CallVoidReturnJavaFunc("CallLeaderBoard", "(I)V", board); }

int64_t PPlatformAddon::ClampLeaderBoardValue(uint64_t value) {
  // The comparison is done unsigned, before the cast: 18446744073709551615 becomes
  // 9220000000000000000, whereas casting first would give -1.
  return static_cast<int64_t>(value > kLeaderBoardMax ? kLeaderBoardMax : value);
}

void PPlatformAddon::SendLeaderBoard(int board, uint64_t value) {
  CallVoidReturnJavaFuncIL("SendLeaderBoard", "(IJ)V", board, ClampLeaderBoardValue(value));
}

void PPlatformAddon::AskNotificationPermission() {
  CallVoidReturnJavaFunc("AskNotificationPermission", "()V");
}
