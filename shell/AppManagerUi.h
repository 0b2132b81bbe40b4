#pragma once
// The profile's drawing and sound helpers. The profile itself knows nothing
// of the engine, so what the screens call on "the profile" to make shared
// sprites and to play effects by number lives here, reading the profile's
// options (effect sound, vibration) from AppManager.
#include <string>

#include "platform/engine/Sprite.h"

namespace AppManagerUi {

// Card sheet and its cell size.
inline constexpr const char* kCardSheet = "game_card.png";
inline constexpr int kCardCellWidth = 98;
inline constexpr int kCardCellHeight = 144;

// A sprite of card face `picture` (0..47) cut from the card sheet, anchored at
// its centre, at (x, y) with the scale; not added to any parent.
plat::SpritePtr make_sprite_card(int picture, float x, float y, float scale);

// The full-screen table background "bg_<n>.jpg", centred at (270, 480),
// added to `parent`; nullptr without a parent.
plat::Sprite* make_game_bg(plat::Node* parent, int background);

// Plays effect `id` with the profile's effect-sound option as the enabled
// flag; the audio id or -1.
int PlayEff(int id, bool loop = false);

// Plays effect `id` (or the named file) after `delay` seconds, as an action
// of `node`; with use_speed the wait runs inside a speed wrapper. The
// effect-sound option is read when the sound is due.
void PlayEffAfterDelay(float delay, int id, plat::Node* node, bool use_speed, float speed);
void makeEffAfterDelay(float delay, const std::string& file, plat::Node* node, bool use_speed, float speed);
// The call-back of the delayed forms: plays the file once if the
// effect-sound option is on now.
void PlayEffByData(plat::Node* node, const std::string& file);

// The 10 ms button vibration, when the profile's vibration option is on.
void VibrateButton();

}  // namespace AppManagerUi
