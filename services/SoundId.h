#pragma once
// The sound effects by id and the file each id plays, the one list that the
// hand flow, the screens, the sound table, the asset generator and the tests
// read. Ids are plain int32_t values because they cross the flow's view port
// and the sound table's range check (an id outside 0..kSoundCount-1 plays
// nothing). Every file lies in kSoundFolder.
#include <cstdint>

inline constexpr const char* kSoundFolder = "sounds/";

enum SoundId : int32_t {
  kEffPuk = 0,           // a puk is left on the floor
  kEffButton = 1,        // button press, Back key
  kEffMissing = 2,       // one card of a set is still missing (alert)
  kEffBomb = 3,          // bomb blast
  kEffCardBasic = 4,     // a card lands on a card of its month
  kEffCardEmpty = 5,     // a card lands on an empty floor slot
  kEffCardHide = 6,      // a card is taken away
  kEffCardMove = 7,      // a card slides
  kEffCardStrong = 8,    // a strong card hit
  kEffDan = 9,           // a ribbon set is completed
  kEffFanfare = 10,      // short fanfare
  kEffGo = 11,           // go
  kEffGodori = 12,       // the godori set is completed
  kEffKwang = 13,        // a kwang set is completed
  kEffKwangRain = 14,    // a kwang set holding the rain kwang
  kEffKiss = 15,         // a kiss (jjok)
  kEffLevelUp = 16,      // level up
  kEffMark = 17,         // an alert mark is placed
  kEffMarkBroken = 18,   // an alert mark is crossed out: its set is broken
  kEffMyTurn = 19,       // the human's turn begins
  kEffNagari = 20,       // nagari
  kEffPopup = 21,        // a popup opens
  kEffPopupGoStop = 22,  // the go-or-stop question opens
  kEffPopupLose = 23,    // the result popup of a lost hand
  kEffPopupWin = 24,     // the result popup of a won hand
  kEffShake = 25,        // shake
  kEffSweep = 26,        // the floor is swept clean
  kEffStop = 27,         // stop
  kEffCheer = 28,        // a record notice
  kEffNewOpponent = 29,  // a bankrupt opponent is replaced
  kSoundCount = 30,
};

struct SoundFile {
  SoundId id;
  const char* file;  // in kSoundFolder
};

// Row `id` is the file of effect `id`.
inline constexpr SoundFile kSoundFiles[kSoundCount] = {
    {kEffPuk, "eff_bbuk.mp3"},
    {kEffButton, "eff_button.mp3"},
    {kEffMissing, "eff_bisang.mp3"},
    {kEffBomb, "eff_bomb.mp3"},
    {kEffCardBasic, "eff_card_basic.mp3"},
    {kEffCardEmpty, "eff_card_empty.mp3"},
    {kEffCardHide, "eff_card_hide.mp3"},
    {kEffCardMove, "eff_card_move.mp3"},
    {kEffCardStrong, "eff_card_strong.mp3"},
    {kEffDan, "eff_dan.mp3"},
    {kEffFanfare, "eff_fanfare.mp3"},
    {kEffGo, "eff_go.mp3"},
    {kEffGodori, "eff_godori.mp3"},
    {kEffKwang, "eff_gwang.mp3"},
    {kEffKwangRain, "eff_gwang2.mp3"},
    {kEffKiss, "eff_jjok.mp3"},
    {kEffLevelUp, "eff_levelup.mp3"},
    {kEffMark, "eff_mark.mp3"},
    {kEffMarkBroken, "eff_mark_x.mp3"},
    {kEffMyTurn, "eff_myturn.mp3"},
    {kEffNagari, "eff_nagari.mp3"},
    {kEffPopup, "eff_popup.mp3"},
    {kEffPopupGoStop, "eff_popup_gostop.mp3"},
    {kEffPopupLose, "eff_popup_lose.mp3"},
    {kEffPopupWin, "eff_popup_win.mp3"},
    {kEffShake, "eff_shake.mp3"},
    {kEffSweep, "eff_ssakssl.mp3"},
    {kEffStop, "eff_stop.mp3"},
    {kEffCheer, "eff_cheer.mp3"},
    {kEffNewOpponent, "eff_match.mp3"},
};

constexpr bool sound_rows_in_id_order() {
  for (int32_t i = 0; i < kSoundCount; ++i)
    if (kSoundFiles[i].id != i || kSoundFiles[i].file == nullptr) return false;
  return true;
}
static_assert(sound_rows_in_id_order(), "kSoundFiles must hold every id once, in id order");

