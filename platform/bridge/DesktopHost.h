#pragma once
// The host of the desktop build, which has no Java side: it registers the
// host class's static methods in C++ and answers them as a host must.
//  - ShowADFront, ShowVideoAD: no adverts here; one host value 0 is queued
//    (the advert is over, the video counts as watched).
//  - CallAppInfo: the application information, with the build's version as
//    the fourth text, is queued.
//  - ShowToast: handed to the show_toast hook at once.
//  - GetCrossCursor: -1 (nothing to show).
//  - pages, sharing, sign-in, notices, leaderboards: one line to the log hook;
//    the leaderboard, share, other-games and privacy pages also show a toast
//    saying what a phone would open there.
//  - Vibrate, LoadADFront: nothing.
// Queued answers reach the game through deliver_pending(), which the shell
// calls once per frame, so a host value arrives on the frame after its call,
// never inside it. Every call is also kept in a short history.
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/bridge/HostAnswers.h"
#include "platform/bridge/MethodTable.h"

namespace bridge {

struct DesktopHostHooks {
  // The host-value path into the running main layer (the one the Java side's
  // value callback takes).
  std::function<void(int32_t value)> send_int_value;
  // The application-information path.
  std::function<void(const AppInfo& info)> app_info;
  // Shows the text over the game for a short while.
  std::function<void(const std::string& text)> show_toast;
  // Where the calls that open pages, sharing and leaderboards are noted.
  std::function<void(const std::string& line)> log;
};

class DesktopHost final : public MethodTable {
 public:
  static constexpr const char* kHostClass = "com/vantu/assist/G";
  static constexpr size_t kCallHistory = 256;
  // How long the shell shows a toast over the game.
  static constexpr double kToastSeconds = 2.0;
  // What the pages' toasts say (the leaderboard's is followed by its number).
  static constexpr const char* kToastLeaderboard = "여기서 순위표가 열립니다: 리더보드 ";
  static constexpr const char* kToastShare = "여기서 공유 화면이 열립니다";
  static constexpr const char* kToastMoreGames = "여기서 다른 게임 페이지가 열립니다";
  static constexpr const char* kToastPrivacy = "여기서 개인정보취급방침이 열립니다";

  struct Call {
    std::string name;
    std::string signature;
    std::vector<HostValue> args;
  };

  // `version` is the fourth application-information text; by default the
  // build's version.
  DesktopHost();
  explicit DesktopHost(std::string version);
  // The registered methods refer to this object.
  DesktopHost(const DesktopHost&) = delete;
  DesktopHost& operator=(const DesktopHost&) = delete;

  void set_hooks(DesktopHostHooks hooks) { hooks_ = std::move(hooks); }

  // Hands the queued answers to the hooks, oldest first. Answers queued while
  // they are delivered wait for the next call. An answer whose hook is not
  // set is dropped.
  void deliver_pending();
  bool has_pending() const { return !pending_.empty(); }

  // The most recent calls (at most kCallHistory), oldest first.
  const std::deque<Call>& calls() const { return calls_; }

  // The application information CallAppInfo answers with.
  AppInfo app_info() const;

 private:
  void register_methods();
  // Registers a method that records its call and then runs `then`.
  void add_method(const char* name, const char* signature,
                  std::function<HostValue(std::span<const HostValue>)> then);
  void record(const char* name, const char* signature, std::span<const HostValue> args);
  void note(const std::string& line);
  void show_toast(const std::string& text);

  std::string version_;
  DesktopHostHooks hooks_;
  HostAnswers pending_;
  std::deque<Call> calls_;
};

}  // namespace bridge
