// The desktop host: its answers, their timing and its hooks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/bridge/DesktopHost.h"
#include "services/PPlatformAddon.h"

namespace {

using bridge::AppInfo;
using bridge::DesktopHost;

// Drives the desktop host through PPlatformAddon and checks what comes back. The fixture installs
// the host as the transport and gives it hooks that append to the fixture's vectors, which the
// tests then compare. Answers to adverts and to the app info request wait in a queue until
// deliver_pending runs, while toasts and log lines reach their hooks inside the call itself. The
// host also keeps a bounded history of the calls it received, read through calls().
class Desktop : public ::testing::Test {
 protected:
  void SetUp() override {
    host.set_hooks({
        .send_int_value = [this](int32_t v) { values.push_back(v); },
        .app_info = [this](const AppInfo& info) { infos.push_back(info); },
        .show_toast = [this](const std::string& text) { toasts.push_back(text); },
        .log = [this](const std::string& line) { log.push_back(line); },
    });
  }

  DesktopHost host{"9.8.7"};
  // Declared after the host because members are destroyed in reverse order: the scope ends while
  // the host it refers to still exists.
  bridge::ScopedTransport installed{host};
  std::vector<int32_t> values;
  std::vector<AppInfo> infos;
  std::vector<std::string> toasts;
  std::vector<std::string> log;
};

TEST_F(Desktop, AdvertsAndVideosAreAnsweredWithZeroOnTheNextDelivery) {
  PPlatformAddon::ShowADFront();
  PPlatformAddon::ShowVideoAD(1);
  EXPECT_TRUE(values.empty()) << "answered inside the call";
  EXPECT_TRUE(host.has_pending());
  host.deliver_pending();
  EXPECT_EQ(values, (std::vector<int32_t>{0, 0}));
  host.deliver_pending();
  EXPECT_EQ(values.size(), 2u) << "delivered twice";
}

TEST_F(Desktop, AnAnswerQueuedDuringDeliveryWaitsForTheNextOne) {
  bridge::DesktopHostHooks hooks;
  hooks.send_int_value = [this](int32_t v) {
    values.push_back(v);
    // The size check lets only the first answer ask for another. The first delivery makes the size
    // 1 and queues one more advert; the second makes it 2 and queues nothing.
    if (values.size() == 1) PPlatformAddon::ShowADFront();
  };
  host.set_hooks(hooks);
  PPlatformAddon::ShowADFront();
  host.deliver_pending();
  EXPECT_EQ(values.size(), 1u);
  host.deliver_pending();
  EXPECT_EQ(values.size(), 2u);
}

TEST_F(Desktop, AppInfoCarriesTheVersionAsFourthText) {
  PPlatformAddon::CallAppInfo();
  EXPECT_TRUE(infos.empty());
  host.deliver_pending();
  ASSERT_EQ(infos.size(), 1u);
  EXPECT_EQ(infos[0].texts[3], "9.8.7");
  // Comparing the whole struct ties the delivered copy to app_info(), not just its version text.
  EXPECT_EQ(infos[0], host.app_info());
  EXPECT_FALSE(DesktopHost().app_info().texts[3].empty()) << "the build's version";
}

TEST_F(Desktop, ToastsCursorAndLoggedPages) {
  PPlatformAddon::ShowToast("\xEB\x8F\x88 \xEB\xB0\x9B\xEC\x9D\x8C");
  EXPECT_EQ(toasts, std::vector<std::string>{"\xEB\x8F\x88 \xEB\xB0\x9B\xEC\x9D\x8C"});
  EXPECT_EQ(PPlatformAddon::GetCrossCursor(0), -1);
  // The largest unsigned value is cut to 9220000000000000000, which the log line below shows.
  PPlatformAddon::SendLeaderBoard(2, 18446744073709551615ull);
  PPlatformAddon::CallLeaderBoard(1);
  PPlatformAddon::CallAppShare();
  PPlatformAddon::Vibrate(10);
  PPlatformAddon::LoadADFront(0);
  EXPECT_EQ(log, (std::vector<std::string>{"host: leaderboard 2 score 9220000000000000000",
                                           "host: show leaderboard 1", "host: share sheet"}));
  // One toast comes from ShowToast itself and one each from the leaderboard and share calls;
  // sending a score raises none.
  EXPECT_EQ(toasts.size(), 3u) << "the two pages opened said so";
  EXPECT_FALSE(host.has_pending());
  // The history counts calls that left no log line or toast too, such as GetCrossCursor, Vibrate
  // and LoadADFront.
  ASSERT_EQ(host.calls().size(), 7u);
  EXPECT_EQ(host.calls()[0].name, "ShowToast");
  EXPECT_EQ(host.calls()[6].name, "LoadADFront");
}

TEST_F(Desktop, PagesOfTheMenusAnswerWithAToastSayingWhatTheyWouldOpen) {
  const struct {
    void (*call)();
    // An empty text means that the call must raise no toast.
    std::string toast;
  } cases[] = {
      {[] { PPlatformAddon::CallLeaderBoard(0); }, std::string(DesktopHost::kToastLeaderboard) + "0"},
      {[] { PPlatformAddon::CallAppShare(); }, DesktopHost::kToastShare},
      {[] { PPlatformAddon::CallMorePage(); }, DesktopHost::kToastMoreGames},
      {[] { PPlatformAddon::CallPrivacy(); }, DesktopHost::kToastPrivacy},
      {[] { PPlatformAddon::CallMarketBrowser(); }, ""},
      {[] { PPlatformAddon::CallNotice(); }, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.toast);
    toasts.clear();
    c.call();
    EXPECT_EQ(toasts, c.toast.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.toast});
  }
}

TEST_F(Desktop, EveryCallOfTheGameIsKnownAndNothingElse) {
  const char* methods[][2] = {
      {"CallAppInfo", "()V"},       {"Vibrate", "(I)V"},          {"ShowToast", "(Ljava/lang/String;)V"},
      {"CallMorePage", "()V"},      {"CallMarketBrowser", "()V"}, {"CallPrivacy", "()V"},
      {"CallCrossPop", "()V"},      {"GetCrossCursor", "(I)I"},   {"CallAppShare", "()V"},
      {"LoadADFront", "(I)V"},      {"ShowADFront", "()V"},       {"ShowVideoAD", "(I)V"},
      {"CallNotice", "()V"},        {"GoogleLogin", "()V"},       {"CallLeaderBoard", "(I)V"},
      {"SendLeaderBoard", "(IJ)V"}, {"AskNotificationPermission", "()V"},
  };
  for (const auto& m : methods) EXPECT_TRUE(host.contains(DesktopHost::kHostClass, m[0], m[1])) << m[0];
  // A known name with another signature counts as unknown.
  EXPECT_FALSE(host.contains(DesktopHost::kHostClass, "Vibrate", "()V"));
  EXPECT_FALSE(host.call_static(DesktopHost::kHostClass, "isNetwork", "()Z", {}));
  EXPECT_FALSE(host.call_static("com/other/G", "ShowADFront", "()V", {}));
  // The refused ShowADFront for another class must not have queued its zero answer.
  EXPECT_FALSE(host.has_pending());
}

TEST_F(Desktop, AnswersWithoutHooksAreDropped) {
  host.set_hooks({});
  PPlatformAddon::ShowADFront();
  PPlatformAddon::CallAppInfo();
  PPlatformAddon::ShowToast("x");
  host.deliver_pending();
  // Delivery empties the queue even when no hook is there to receive the answers.
  EXPECT_FALSE(host.has_pending());
  EXPECT_TRUE(values.empty());
}

TEST_F(Desktop, CallHistoryKeepsOnlyTheMostRecentCalls) {
  // Calls are numbered from 0 and there are five more than fit, so 0 to 4 drop out: the oldest one
  // kept carries 5 and the newest kCallHistory + 4.
  for (size_t i = 0; i < DesktopHost::kCallHistory + 5; ++i) PPlatformAddon::Vibrate(static_cast<int>(i));
  ASSERT_EQ(host.calls().size(), DesktopHost::kCallHistory);
  EXPECT_EQ(host.calls().front().args[0].number, 5);
  EXPECT_EQ(host.calls().back().args[0].number, static_cast<int64_t>(DesktopHost::kCallHistory + 4));
}

}  // namespace
