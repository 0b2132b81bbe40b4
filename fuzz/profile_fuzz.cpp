// Fuzzes loading the two save files, taking the hand back from them and
// playing on from there.
//
// Input: the bytes of "uAmbrell.100" followed by those of "uAmbrell.101", as
// they lie on disk (scrambled). An input shorter than the main record is the
// main file alone (of a wrong length); whatever follows the first 2740 bytes
// is the secondary file.
//
// After loading, the taken-back hand must either pass the snapshot check or
// have been dropped, and no seat may hold money above the ceiling. The hand
// (resumed or newly dealt) is then played to its end, and the next one
// begun, the way the simulator plays; every snapshot saved at a turn
// boundary must pass the snapshot check again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "flow/TableHand.h"
#include "platform/os/Clock.h"
#include "platform/os/MemoryFileStore.h"
#include "profile/AppManager.h"
#include "rules/CGameManager.h"
#include "flow/HeadlessTable.h"
#include "flow/ProfileSteps.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

void RequireMoneyInRange(const CGameManager& game, const AppManager& app) {
  for (int seat = 0; seat < kSeatCount; ++seat) {
    Require(game.m_money[seat] <= kGameMoneyCeiling);
    Require(app.data.money[seat] <= kGameMoneyCeiling);
  }
}

void CheckBoundary(void* context, const HeadlessTable& /*driver*/, FlowBoundary where) {
  if (where == FlowBoundary::HandEnd) return;
  const AppManager& app = *static_cast<const AppManager*>(context);
  Require(isResumable(app));
  Require(checkGamePlay(app));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static os::MemoryFileStore store;
  os::set_files(&store);
  os::set_fixed_calendar_seconds(1767225600);
  store.clear();

  const size_t main_size = size < kProfileMainSize ? size : kProfileMainSize;
  store.put(kProfileMainFile, std::vector<uint8_t>(data, data + main_size));
  if (size > kProfileMainSize) {
    store.put(kProfileByteFile, std::vector<uint8_t>(data + kProfileMainSize, data + size));
  }

  AppManager* app = AppManager::GetInstance();
  app->Reset();
  app->Load();
  app->LoadByte();
  (void)app->get_cross_save_csr();
  (void)app->getDefMoney();

  CGameManager* game = table_hand();
  loadGamePlay(*game, *app);
  if (isResumable(*app)) Require(checkGamePlay(*app));
  RequireMoneyInRange(*game, *app);

  HeadlessTable driver(*game, *app);
  driver.set_boundary_hook(CheckBoundary, app);
  driver.start_session();
  for (int hand = 0; hand < 2; ++hand) {
    int64_t turns_left = 2 * kMaxTurnsPerHand;
    driver.play_hand(turns_left);
    RequireMoneyInRange(*game, *app);
  }
  return 0;
}
