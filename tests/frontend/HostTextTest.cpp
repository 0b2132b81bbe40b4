// Texts that come from the host are shown as they stand: never read as a
// pattern, and cut only between characters when a screen's buffer is full.
#include <gtest/gtest.h>

#include <string>

#include "frontend/UiText.h"
#include "platform/engine/Label.h"
#include "profile/AppManager.h"
#include "shell/DesktopToast.h"
#include "shell/HostCallbacks.h"
#include "tests/frontend/ScreenFixture.h"

namespace screentest {
namespace {

// Length of the UTF-8 character that starts with byte `lead`; 0 for a byte
// that cannot start one.
std::size_t char_length(unsigned char lead) {
  // The high bits of the lead byte give the length: 0xC3 masked with 0xE0 is 0xC0, so 2 bytes;
  // 0xEA masked with 0xF0 is 0xE0, so 3. Continuation bytes, 0x80 to 0xBF, match no case and yield
  // 0.
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 0;
}

// Walks from lead byte to lead byte. A string cut inside a character fails: a lone 0xC3 asks for 2
// bytes where 1 is left. The empty string passes.
bool whole_characters(const std::string& s) {
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t n = char_length(static_cast<unsigned char>(s[i]));
    if (n == 0 || i + n > s.size()) return false;
    // The size check above keeps i + k inside the string.
    for (std::size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += n;
  }
  return true;
}

TEST(VersionLine, HostVersionIsCopiedNotReadAsAPattern) {
  const std::string prefix = "Halcyra 3인 버전 ";
  // The versions carry conversion marks that a printf-style call would act on, and the empty one
  // must leave just the prefix.
  const struct {
    std::string version;
  } cases[] = {{"1.0.0"}, {""}, {"%s%n%d%%"}, {"%1$s %x"}, {"버전%s"}};
  for (const auto& c : cases) EXPECT_EQ(UiTextWithString(55, c.version), prefix + c.version) << c.version;
  // Text 35 has no place for the argument, so the argument must vanish without a trace.
  EXPECT_EQ(UiTextWithString(35, "%s"), GetUiText(35)) << "a text without %s stays as it is";
}

TEST(VersionLine, LongVersionsAreCutAtCharacterBoundariesWithinTheBuffer) {
  const std::string prefix = "Halcyra 3인 버전 ";  // 20 bytes
  // The prefix leaves 63 - 20 = 43 bytes, and the character widths make the cut fall differently:
  // all 43 digits fit, but only 14 of the 3-byte characters (62 bytes in all), 9 of the 4-byte
  // ones after "1.0-" (60) and 20 of the 2-byte ones after "ab" (62).
  const std::string versions[] = {
      std::string(80, '9'),
      "가나다라마바사아자차카타파하가나다라마바사아자차",  // 3-byte characters
      "1.0-\xF0\x9F\x8E\xB4\xF0\x9F\x8E\xB4\xF0\x9F\x8E\xB4\xF0\x9F\x8E\xB4\xF0\x9F\x8E\xB4"
      "\xF0\x9F\x8E\xB4\xF0\x9F\x8E\xB4\xF0\x9F\x8E\xB4\xF0\x9F\x8E\xB4\xF0\x9F\x8E\xB4",  // 4-byte ones
      "ab\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
      "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9x",  // 2-byte ones
  };
  for (const std::string& v : versions) {
    SCOPED_TRACE(v);
    const std::string full = prefix + v;
    // Without an overlong line nothing would be cut, and the lookup of the next character below
    // would have none to read.
    ASSERT_GT(full.size(), kUiTextBuffer - 1);
    const std::string shown = UiTextWithString(55, v);
    EXPECT_LE(shown.size(), kUiTextBuffer - 1);
    EXPECT_EQ(full.compare(0, shown.size(), shown), 0) << "a prefix of the whole line";
    EXPECT_TRUE(whole_characters(shown));
    // Nothing more would have fitted: the next character crosses the limit.
    const std::size_t next = char_length(static_cast<unsigned char>(full[shown.size()]));
    // Together with the limit, prefix and whole-character checks this leaves exactly one right
    // answer, the longest cut that fits.
    EXPECT_GT(shown.size() + next, kUiTextBuffer - 1);
  }
  // Exactly 63 bytes fit; the buffer size is respected for smaller buffers too.
  const std::string fits = std::string(kUiTextBuffer - 1 - prefix.size(), '7');
  EXPECT_EQ(UiTextWithString(55, fits), prefix + fits);
  // Size 13 leaves 12 bytes, and "Halcyra 3" (9) plus "인" (3) fills them exactly.
  EXPECT_EQ(UiTextWithString(55, "1.0", 13), "Halcyra 3인");
  EXPECT_EQ(UiTextWithString(55, "1.0", 12), "Halcyra 3") << "'인' does not fit in 11 bytes";
  // Size 0 must give an empty text; one less than 0 must not act as a huge limit.
  EXPECT_EQ(UiTextWithString(55, "1.0", 0), "");
}

class HostTexts : public ScreenTest {};

TEST_F(HostTexts, ApplicationInformationIsStoredAsItCameAndReplacedWhole) {
  AppManager* app = AppManager::GetInstance();
  const std::string first[6] = {"%s", "%n%n", "앱 %d", "1.2.3 %s", "", "100%"};
  HostCallbacks::OnCallAppInfo(first, 7, -3);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(app->app_info_text[i], first[i]) << i;
  EXPECT_EQ(app->app_info_int[0], 7);
  EXPECT_EQ(app->app_info_int[1], -3);

  // Entries 1, 2 and 5 go from a text to an empty one, so anything left over from the first call
  // would show.
  const std::string second[6] = {"a", "", "", "2.0", "", ""};
  HostCallbacks::OnCallAppInfo(second, 0, 1);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(app->app_info_text[i], second[i]) << i;
  EXPECT_EQ(app->app_info_int[0], 0);
  EXPECT_EQ(app->app_info_int[1], 1);
  // Entry 3 is the one used as the version here.
  EXPECT_EQ(UiTextWithString(55, app->app_info_text[3]), "Halcyra 3인 버전 2.0");
}

TEST_F(HostTexts, ValueGettersAnswerNeutrallyForEveryKey) {
  for (int key : {-1, 0, 1, 55, 1 << 30}) {
    EXPECT_EQ(HostCallbacks::GetIntValue(key), 0);
    EXPECT_EQ(HostCallbacks::GetInt64Value(key), 0);
    EXPECT_EQ(HostCallbacks::GetStringValue(key), "");
  }
}

TEST_F(HostTexts, ToastShowsItsTextVerbatim) {
  run<plat::Node>(plat::Scene::create());
  const std::string text = "%s%n 100% 완료\n%d";
  ShowDesktopToast(text);
  plat::Node* toast = director().running_scene()->child_by_name(kToastName);
  ASSERT_NE(toast, nullptr);
  auto* label = child_of_type<plat::Label>(toast);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), text);
  // The toast is looked up by name again, because the earlier pointers must not be used once it
  // has left the scene.
  harness->step(kToastSeconds + 0.1);
  EXPECT_EQ(director().running_scene()->child_by_name(kToastName), nullptr) << "it goes after its time";
}

TEST_F(HostTexts, AToastBeforeTheFirstSceneWaitsForIt) {
  ASSERT_EQ(director().running_scene(), nullptr);
  ShowDesktopToast("저장하지 못했습니다.");  // a save failing during start-up
  run<plat::Node>(plat::Scene::create());
  // Starting a scene does not show the stored text by itself; that takes the explicit call below.
  EXPECT_EQ(director().running_scene()->child_by_name(kToastName), nullptr);
  ShowPendingDesktopToast();
  plat::Node* toast = director().running_scene()->child_by_name(kToastName);
  ASSERT_NE(toast, nullptr);
  EXPECT_EQ(child_of_type<plat::Label>(toast)->text(), "저장하지 못했습니다.");
  // The first call must have used up the stored text, so this one adds no second toast; the loop
  // counts the matching children to prove it.
  ShowPendingDesktopToast();  // shown once
  int toasts = 0;
  for (const auto& child : director().running_scene()->children()) toasts += child->name() == kToastName;
  EXPECT_EQ(toasts, 1);
}

}  // namespace
}  // namespace screentest
