/*
 * Answers the game's host calls on the desktop, where most of them come down to a log line, a
 * toast or nothing. The constructor registers every method through add_method, whose wrapper
 * records the call and then runs its handler. Answers that belong to a later callback wait in
 * pending_ until deliver_pending hands them to the hooks.
 */
#include "platform/bridge/DesktopHost.h"

namespace bridge {
namespace {

#ifndef AMBRELL_VERSION
#define AMBRELL_VERSION "0"
#endif

HostValue nothing(std::span<const HostValue>) { return HostValue::none(); }

}  // namespace

DesktopHost::DesktopHost() : DesktopHost(AMBRELL_VERSION) {}

// The handlers registered here capture this, so the object must stay at its address for as long as
// they can be called.
DesktopHost::DesktopHost(std::string version) : version_(std::move(version)) { register_methods(); }

AppInfo DesktopHost::app_info() const {
  AppInfo info;
  info.texts[0] = "ambrell";
  info.texts[1] = "desktop";
  info.texts[3] = version_;
  return info;
}

void DesktopHost::record(const char* name, const char* signature, std::span<const HostValue> args) {
  // Dropping the oldest call before adding one keeps the history from growing past kCallHistory.
  if (calls_.size() == kCallHistory) calls_.pop_front();
  calls_.push_back(Call{name, signature, std::vector<HostValue>(args.begin(), args.end())});
}

void DesktopHost::show_toast(const std::string& text) {
  if (hooks_.show_toast) hooks_.show_toast(text);
}

void DesktopHost::note(const std::string& line) {
  if (hooks_.log) hooks_.log(line);
}

void DesktopHost::add_method(const char* name, const char* signature,
                             std::function<HostValue(std::span<const HostValue>)> then) {
  // name and signature are captured as bare pointers, so they must outlive the handler; the string
  // literals passed below do.
  add(kHostClass, name, signature, [this, name, signature, then](std::span<const HostValue> args) {
    record(name, signature, args);
    return then(args);
  });
}

void DesktopHost::register_methods() {
  // Answers that come back later through the callbacks.
  add_method("CallAppInfo", "()V", [this](auto) {
    pending_.queue(app_info());
    return HostValue::none();
  });
  // No advert is shown: either call just queues a 0, which arrives with the next deliver_pending
  // and not inside the call itself.
  const auto advert_over = [this](auto) {
    pending_.queue(int32_t{0});
    return HostValue::none();
  };
  add_method("ShowADFront", "()V", advert_over);
  add_method("ShowVideoAD", "(I)V", advert_over);

  add_method("ShowToast", "(Ljava/lang/String;)V", [this](std::span<const HostValue> args) {
    if (hooks_.show_toast) hooks_.show_toast(args[0].text);
    return HostValue::none();
  });
  add_method("GetCrossCursor", "(I)I", [](auto) { return HostValue::of_int(-1); });

  // Pages and services the desktop does not have: noted in the log; the
  // pages a player opens from the menus also say so in a toast.
  const auto logged = [this](const char* what) {
    // The returned handler holds its own copies of this and what, so it stays valid after
    // register_methods returns and its local lambdas are gone.
    return [this, what](auto) {
      note(what);
      return HostValue::none();
    };
  };
  const auto page = [this](const char* what, const char* toast) {
    return [this, what, toast](auto) {
      note(what);
      show_toast(toast);
      return HostValue::none();
    };
  };
  add_method("CallMorePage", "()V", page("host: more games page", kToastMoreGames));
  add_method("CallMarketBrowser", "()V", logged("host: store page"));
  add_method("CallPrivacy", "()V", page("host: privacy page", kToastPrivacy));
  add_method("CallCrossPop", "()V", logged("host: cross-promotion popup"));
  add_method("CallAppShare", "()V", page("host: share sheet", kToastShare));
  add_method("CallNotice", "()V", logged("host: notice"));
  add_method("GoogleLogin", "()V", logged("host: sign-in"));
  add_method("AskNotificationPermission", "()V", logged("host: notification permission"));
  // Board 3, for example, logs "host: show leaderboard 3" and shows kToastLeaderboard followed by
  // 3.
  add_method("CallLeaderBoard", "(I)V", [this](std::span<const HostValue> args) {
    const std::string board = std::to_string(args[0].number);
    note("host: show leaderboard " + board);
    show_toast(kToastLeaderboard + board);
    return HostValue::none();
  });
  add_method("SendLeaderBoard", "(IJ)V", [this](std::span<const HostValue> args) {
    note("host: leaderboard " + std::to_string(args[0].number) + " score " + std::to_string(args[1].number));
    return HostValue::none();
  });

  // Nothing to do on the desktop.
  add_method("Vibrate", "(I)V", nothing);
  // An empty handler still passes through add_method, so the call appears in the history.
  add_method("LoadADFront", "(I)V", nothing);
}

// The hooks are read at delivery, so one set after an answer was queued still receives it.
void DesktopHost::deliver_pending() { pending_.deliver(hooks_.send_int_value, hooks_.app_info); }

}  // namespace bridge
