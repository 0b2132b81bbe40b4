/*
 * Builds card and background sprites from textures that CDraw supplies, and plays sound effects by
 * id or by file name. An id is first turned into a file name, and an id without a file plays
 * nothing. Delayed effects go through a CDraw callback that ends in PlayEffByData. The sound and
 * vibration switches are read from AppManager's data at the moment of use.
 */
#include "shell/AppManagerUi.h"

#include <string>

#include "platform/engine/DesignSize.h"
#include "profile/AppManager.h"
#include "shell/CDraw.h"
#include "shell/RvSound.h"
#include "shell/SoundTable.h"

namespace AppManagerUi {

namespace {

bool sound_on() { return AppManager::GetInstance()->data.sound_on != 0; }

}  // namespace

// The sheet holds eight cards per row: picture 19 is cut from column 3, row 2, both counted from
// 0. The sprite is returned without a parent, or null when it cannot be created.
plat::SpritePtr make_sprite_card(int picture, float x, float y, float scale) {
  CDraw* draw = CDraw::GetInstance();
  plat::TexturePtr sheet = draw->GetTexture(kFolderGame, kCardSheet);
  const plat::Rect cell{static_cast<float>(kCardCellWidth * (picture % 8)),
                        static_cast<float>(kCardCellHeight * (picture / 8)), static_cast<float>(kCardCellWidth),
                        static_cast<float>(kCardCellHeight)};
  plat::SpritePtr sprite = plat::Sprite::create(sheet, cell);
  if (!sprite) return nullptr;
  sprite->set_anchor(CDraw::getAnchorPoint(ALIGN_CENTER_MIDDLE));
  sprite->set_scale(scale);
  sprite->set_position(x, y);
  return sprite;
}

plat::Sprite* make_game_bg(plat::Node* parent, int background) {
  CDraw* draw = CDraw::GetInstance();
  const std::string file = "bg_" + std::to_string(background) + ".jpg";
  return draw->createSpriteWithTexture(parent, draw->GetTexture(kFolderGame, file), plat::Rect{0, 0, plat::kDesignWidth, plat::kDesignHeight},
                                       plat::Point{plat::kDesignWidth / 2, plat::kDesignHeight / 2}, ALIGN_CENTER_MIDDLE, true, 1.f);
}

int PlayEff(int id, bool loop) {
  const char* file = GetSoundFile(id);
  if (!file) return -1;
  return RvSound::PlayEff(kSoundFolder, file, sound_on(), loop);
}

void PlayEffAfterDelay(float delay, int id, plat::Node* node, bool use_speed, float speed) {
  const char* file = GetSoundFile(id);
  if (!file) return;
  makeEffAfterDelay(delay, file, node, use_speed, speed);
}

// The lambda holds its own copy of the file name, because it runs after the caller's string may be
// gone. The sound switch is read when the delay ends, so turning sound off meanwhile still counts.
void makeEffAfterDelay(float delay, const std::string& file, plat::Node* node, bool use_speed, float speed) {
  CDraw::GetInstance()->delay_and_callfuncN(
      node, delay, [file](plat::Node* n) { PlayEffByData(n, file); }, use_speed, speed);
}

void PlayEffByData(plat::Node*, const std::string& file) { RvSound::PlayEff(kSoundFolder, file, sound_on(), false); }

void VibrateButton() { RvSound::Vibrate(10, AppManager::GetInstance()->data.vibration_on != 0); }

}  // namespace AppManagerUi
