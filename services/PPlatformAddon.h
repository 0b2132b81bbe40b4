#pragma once
// The calls from the game to the host application's Java side: one static
// function per static method of the host class. Every call looks the method
// up by name and JNI signature through the bridge transport (nothing is
// cached); a method that cannot be found is skipped and the neutral result
// (nothing, 0, false or the empty text) is returned.
#include <cstdint>
#include <string>
#include <string_view>

class PPlatformAddon {
 public:
  PPlatformAddon() = delete;

  // The host class, slash-separated as the JNI lookup wants it.
  static constexpr const char* kHostClass = "com/vantu/assist/G";

  // Leaderboard values above this are submitted as this value (a little
  // below the largest signed 64-bit number).
  static constexpr uint64_t kLeaderBoardMax = 9220000000000000000ull;

  // Leaderboard numbers.
  static constexpr int kBoardLevel = 0;
  static constexpr int kBoardWins = 1;
  static constexpr int kBoardBestMoney = 2;
  static constexpr int kBoardBestScore = 3;

  // --- The named calls. ---

  // Asks for the application information; the host answers later through
  // its application-information callback.
  static void CallAppInfo();
  static void Vibrate(int milliseconds);
  // A short transient message over the game (UTF-8).
  static void ShowToast(std::string_view text);
  static void CallMorePage();
  static void CallMarketBrowser();
  static void CallPrivacy();
  static void CallCrossPop();
  // Returns the cross-promotion cursor to save, or a negative number when
  // there is nothing to show (then the saved cursor stays).
  static int GetCrossCursor(int cursor);
  static void CallAppShare();
  // Starts loading an interstitial advert (the game passes 0).
  static void LoadADFront(int kind);
  // Shows the interstitial advert; the host reports its end with one host value.
  static void ShowADFront();
  // Plays a rewarded video (the game passes 1); the host reports with one
  // host value, 0 meaning watched.
  static void ShowVideoAD(int kind);
  static void CallNotice();
  static void GoogleLogin();
  static void CallLeaderBoard(int board);
  // Submits `value` to `board`, clamped to kLeaderBoardMax and passed as a
  // signed 64-bit number.
  static void SendLeaderBoard(int board, uint64_t value);
  static void AskNotificationPermission();

  // The value SendLeaderBoard passes for `value`.
  static int64_t ClampLeaderBoardValue(uint64_t value);

  // --- The generic calls behind the named ones. `name` and `signature` are
  // the Java method's; the signature must fit the arguments given. ---

  static void CallVoidReturnJavaFunc(const char* name, const char* signature);
  static void CallVoidReturnJavaFunc(const char* name, const char* signature, int value);
  static void CallVoidReturnJavaFuncIL(const char* name, const char* signature, int value, int64_t value64);
  static void CallVoidReturnJavaFuncIII(const char* name, const char* signature, int a, int b, int c);
  static void CallVoidReturnJavaFuncS(const char* name, const char* signature, std::string_view text);
  static int CallIntReturnJavaFunc(const char* name, const char* signature);
  static int CallIntReturnJavaFuncI(const char* name, const char* signature, int value);
  static bool CallBoolReturnJavaFunc(const char* name, const char* signature);
  static std::string CallStringReturnJavaFunc(const char* name, const char* signature);
};
