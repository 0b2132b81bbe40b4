/*
 * Maps effect ids to file names through a fixed array, with a range check in front of it.
 */
#include "shell/SoundTable.h"

namespace {

// The position in this list is the id, so inserting or reordering entries changes what existing
// ids play: "eff_button.mp3" must stay at 1 and "eff_popup.mp3" at 21. Too few entries would
// compile and leave null pointers at the end.
constexpr const char* kSoundFiles[kSoundCount] = {
    "eff_bbuk.mp3",        "eff_button.mp3",      "eff_bisang.mp3",       "eff_bomb.mp3",
    "eff_card_basic.mp3",  "eff_card_empty.mp3",  "eff_card_hide.mp3",    "eff_card_move.mp3",
    "eff_card_strong.mp3", "eff_dan.mp3",         "eff_fanfare.mp3",      "eff_go.mp3",
    "eff_godori.mp3",      "eff_gwang.mp3",       "eff_gwang2.mp3",       "eff_jjok.mp3",
    "eff_levelup.mp3",     "eff_mark.mp3",        "eff_mark_x.mp3",       "eff_myturn.mp3",
    "eff_nagari.mp3",      "eff_popup.mp3",       "eff_popup_gostop.mp3", "eff_popup_lose.mp3",
    "eff_popup_win.mp3",   "eff_shake.mp3",       "eff_ssakssl.mp3",      "eff_stop.mp3",
    "eff_cheer.mp3",       "eff_match.mp3",
};

}  // namespace

const char* GetSoundFile(int id) {
  if (id < 0 || id >= kSoundCount) return nullptr;
  return kSoundFiles[id];
}
