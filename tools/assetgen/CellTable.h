// The one list of every picture and sound the game loads, and of every cell
// the game cuts from a picture: file, rectangle (image pixels from the
// top-left corner), what it shows and which code uses it. The generator draws
// each sheet by walking these rows; the asset tests walk the same rows to
// check the files. Screen code that needs a rectangle should find it here.
#pragma once

#include <cstddef>
#include <string_view>

#include "rules/CGameCard.h"
#include "services/SoundId.h"

namespace assetgen {

// Which painter draws a cell. The variant of a row picks the flavour
// (colour, frame set) inside one kind.
enum class Art {
  // game_card.png
  CardFace, BonusFace, BombDummyFace, BombMark, CardBack, CardShadow, CardOnShadow,
  // ArrowMark serves two rows of kCells, told apart by variant 0 and 1, one for each kind of
  // playable card. The two corner marks are separate kinds, each with its own 50 x 72 cell.
  CornerMarkTop, CornerMarkBottom, ArrowMark, ShakeMark,
  // game_object.png
  TopBar, UpperStrip, LowerStrip, MenuButton, TurnRing, SeatIcon, HighlightBar,
  // mark_game.png, num_box.png
  SeatMark, CountBadge,
  // bg_N.jpg
  TableBackground,
  // pzImage/menu/
  PopupButton, PopupBackground, MoneyRowStrip, SeatName, GoBakBadge,
  // MenuIcon is one row of eight frames with variant 0, so the frame index, not the variant,
  // decides which icon is drawn. ResultStamp works the other way: two rows of one frame each, with
  // variant 0 for a win and 1 for a loss.
  ResultStamp, DetailPanel, MenuTitleBar, MenuRow, MenuIcon, MenuSeparator,
  // The four ColourSwatch frames share one row and variant 0. Their order, green, blue, red,
  // night, matches the numbering bg_0 to bg_3, so a new background has to be added at the same
  // place in both.
  HeaderPlate, CloseButton, Checkbox, CheckMarker, ColourSwatch, NewBadge,
  // HelpPage is a single row of four frames, two per line, so the frame index picks the page:
  // frame 2 starts at (0, 724). HelpText and HelpPage have empty labels, so their words do not
  // come from the row.
  TitleLogo, TitleAgeBadge, TitleSeatsBadge, ShareIcon, HelpText, HelpPage, RatingChart,
  // pzImage/effect/
  AlertMark, AlertBroken, HitFlash, HitSpark, EmptyHit, StealBurst, KissBurst,
  // RibbonBanner and MissingBanner number their sets differently. A ribbon row uses the variant
  // for the set (0 hongdan, 1 cheongdan, 2 chodan) and its two frames for the animation, while the
  // single MissingBanner row has variant 0 and one frame for each of the sets 0..3.
  PukBurst, BombBlast, SweepBanner, GodoriBanner, RibbonBanner, MissingBanner,
  // The kwang pictures need three kinds because a row holds frames of one size only: the big cells
  // are 138 x 138, the caption is 196 x 62 and the small cell is 94 x 170, all on one sheet.
  GoText, KwangBig, KwangCaption, KwangSmall, TableText,
};

// One image file with its full size. Cells refer to it by file name alone, and its width and
// height are the limits that cellsInsideSheets holds every frame to.
struct Sheet {
  // Ends with a slash, so that putting the file name directly after it gives a usable path. The
  // lookups below ignore the folder.
  const char* folder;  // folder prefix as the game joins it ("pzImage/game/")
  // The key that Cell::file is matched against, letter by letter. It has to be unique over all
  // folders, because findSheet and findSheetIndex stop at the first row with that name.
  const char* file;
  // Width and height are in pixels and act as exclusive limits: a frame may end exactly at the
  // width, as the card shadow does with 882 + 98 = 980.
  int width;
  int height;
  // Nothing here derives this from the file extension, so the flag and the name have to be changed
  // together. JPEG stores no alpha channel, which suits the backgrounds because each fills its
  // whole 540 x 960 sheet.
  bool jpeg;  // written as JPEG (the table backgrounds), else PNG with alpha
  const char* shows;
};

// A row is one rectangle, or a grid of `count` frames of one size laid out
// `columns` per row from (x, y): frame i sits at
// (x + w * (i % columns), y + h * (i / columns)).
struct Cell {
  // Bare file name without the folder. A name that has no row in kSheets makes cellsInsideSheets
  // false and stops the build.
  const char* file;
  // x and y are the top-left corner of frame 0, and w and h are the size of one frame, not of the
  // whole grid. The menu icons have w = 74 and eight columns, so the row spans 8 * 74 = 592
  // pixels, the full sheet width.
  int x, y, w, h;
  // Must be at least 1, since frameX and frameY divide by it. With 1 the frames stack downwards:
  // the four missing-card banners of height 54 fill 4 * 54 = 216 pixels.
  int columns;
  // Must be at least 1. The last line of a grid may be partly filled: the bomb blast has 8 frames
  // in 3 columns, so the ninth place, at (316, 276), belongs to no cell.
  int count;
  // Several rows may name the same painter; the variant, the label and the frame index then tell
  // their pictures apart.
  Art art;
  // The meaning depends on art. For CardOnShadow it is the picture of frame 0, so frame i of the
  // row with variant 48 shows picture 48 + i. For PopupButton it is the button style, where 2 also
  // occurs, on the stop and leave buttons.
  int variant;
  // Text the painter writes into the cell; frames of a grid are separated by
  // '|'. Empty when the cell carries no words.
  const char* label;
  // Description for people. No function in this header reads shows or usedBy, so neither affects a
  // lookup or a compile-time check.
  const char* shows;
  // Kept up to date by hand: when screen code starts or stops using a cell, this text has to
  // follow. "none" marks a spare cell that is still drawn and still takes up its place in the
  // sheet.
  const char* usedBy;
};

// Ties a sound id to a description. The file name is left out on purpose of the row and fetched
// through file(), so it is written down in just one place, the game's own sound table.
struct Sound {
  // Used directly as an index into kSoundFiles, so it has to be an id that has an entry there;
  // file() does no range check.
  SoundId id;  // effect id of the sound table
  const char* shows;
  // Looks the name up in kSoundFiles on each call, so a sound file renamed in that table needs no
  // change in this header.
  constexpr const char* file() const { return kSoundFiles[id].file; }
};

// The fields are filled by position, so width comes before height in each row. A sheet has to be
// large enough for its furthest cell: pop_btn.png holds three buttons across and five down, 3 *
// 144 = 432 by 5 * 56 = 280. When cells are added beyond the edge, the size here has to grow with
// them.
inline constexpr Sheet kSheets[] = {
    {"pzImage/game/", "game_card.png", 980, 1728, false,
     "card faces, back, shadow and hand-card marks; below them the faces and back laid over the shadow"},
    {"pzImage/game/", "game_object.png", 540, 640, false, "table strips, bars, menu button, seat icons"},
    {"pzImage/game/", "mark_game.png", 880, 40, false, "seat marks: go, shake, puk, dangers, streak"},
    {"pzImage/game/", "num_box.png", 52, 26, false, "count badges of the captured piles"},
    {"pzImage/game/", "bg_0.jpg", 540, 960, true, "table background: green"},
    {"pzImage/game/", "bg_1.jpg", 540, 960, true, "table background: blue"},
    {"pzImage/game/", "bg_2.jpg", 540, 960, true, "table background: red"},
    {"pzImage/game/", "bg_3.jpg", 540, 960, true, "table background: night"},
    {"pzImage/menu/", "pop_btn.png", 432, 280, false, "popup buttons, 144 x 56, three per row"},
    {"pzImage/menu/", "b_pop_back.png", 400, 300, false, "popup background"},
    {"pzImage/menu/", "pop_object.png", 248, 158, false, "money rows, seat names, go-bak badge"},
    {"pzImage/menu/", "mark_result.png", 228, 114, false, "win and loss stamps"},
    {"pzImage/menu/", "m_pop_back.png", 536, 450, false, "captured-cards detail panel"},
    {"pzImage/menu/", "menu_object.png", 592, 304, false, "lobby and popup furniture"},
    {"pzImage/menu/", "title_object.png", 412, 220, false, "title logo and badges"},
    {"pzImage/menu/", "help_text.png", 484, 724, false, "the rules of the game"},
    {"pzImage/menu/", "help_pages.png", 968, 1448, false, "the rules pages with pictures, 2 x 2 pages of 484 x 724"},
    {"pzImage/menu/", "guide_object.png", 510, 52, false, "rules page buttons and the first hand's tip buttons"},
    {"pzImage/menu/", "chart.png", 350, 142, false, "rating information"},
    {"pzImage/effect/", "game_eff_alert.png", 400, 80, false, "alert marks of the four sets"},
    {"pzImage/effect/", "game_eff_hit.png", 400, 400, false, "landing flash"},
    {"pzImage/effect/", "game_eff_hit_ani.png", 52, 52, false, "landing spark"},
    {"pzImage/effect/", "game_eff_empty.png", 44, 44, false, "empty-slot puff"},
    {"pzImage/effect/", "game_eff_steal.png", 306, 158, false, "pi steal burst, 3 frames"},
    {"pzImage/effect/", "game_eff_jjok.png", 366, 232, false, "kiss burst, 6 frames"},
    {"pzImage/effect/", "game_eff_bbuk.png", 366, 232, false, "puk burst, 6 frames"},
    {"pzImage/effect/", "game_eff_bomb.png", 474, 414, false, "bomb blast, 8 frames"},
    {"pzImage/effect/", "game_eff_ssakss.png", 340, 220, false, "sweep banner, 2 frames"},
    {"pzImage/effect/", "game_eff_godori.png", 254, 206, false, "godori banner"},
    {"pzImage/effect/", "game_eff_dan.png", 324, 624, false, "ribbon-set banners, 2 frames each"},
    {"pzImage/effect/", "game_eff_bisang.png", 128, 216, false, "one-card-missing banners"},
    {"pzImage/effect/", "game_eff_go.png", 600, 342, false, "go texts 1 to 9"},
    {"pzImage/effect/", "game_eff_kwang.png", 414, 308, false, "kwang announcements"},
    {"pzImage/effect/", "game_eff_text.png", 488, 408, false, "big table texts"},
};

// clang-format off
inline constexpr Cell kCells[] = {
    // ---- game_card.png: 98 x 144 cells --------------------------------------
    {"game_card.png", 0, 0, 98, 144, 8, kFirstBonusPicture, Art::CardFace, 0, "", "faces of pictures 0..47 (picture p at column p % 8, row p / 8)", "AppManager::make_sprite_card, CNodeCard::sprite_func_card_display, CLayerGameDetail::makeCard"},
    {"game_card.png", 784, 0, 98, 144, 1, 3, Art::BonusFace, 0, "쌍피|쌍피|쓰리피", "bonus pictures 48, 49 (double pi) and 50 (triple pi)", "CNodeCard::sprite_func_card_display, CLayerGameDetail::makeCard"},
    {"game_card.png", 784, 432, 98, 144, 1, 1, Art::BombDummyFace, 0, "", "face of the human's bomb dummy cards", "CNodeCard::make_card_bomb"},
    {"game_card.png", 784, 576, 98, 144, 1, 1, Art::BombMark, 0, "폭탄", "bomb mark over a hand card", "CNodeCard::set_sprite_card_mark_bomb (slot >= 0)"},
    {"game_card.png", 784, 720, 98, 144, 1, 1, Art::CardBack, 0, "", "card back", "CNodeCard (pile, opponents' hands)"},
    {"game_card.png", 882, 0, 98, 144, 1, 1, Art::CardShadow, 0, "", "card shadow", "CNodeCard card node, child tag 100"},
    {"game_card.png", 882, 144, 50, 72, 1, 1, Art::CornerMarkTop, 0, "", "corner mark, anchored top-left", "CNodeCard::set_sprite_card_match (kind 2)"},
    {"game_card.png", 882, 216, 50, 72, 1, 1, Art::CornerMarkBottom, 0, "", "corner mark, anchored bottom-right", "CNodeCard::set_sprite_card_match (kind 2)"},
    {"game_card.png", 882, 290, 98, 72, 1, 1, Art::ArrowMark, 0, "", "arrow above a playable card (kind 0)", "CNodeCard::set_sprite_card_match (kind 0)"},
    {"game_card.png", 882, 362, 98, 72, 1, 1, Art::ArrowMark, 1, "", "arrow above a playable card (kind 1)", "CNodeCard::set_sprite_card_match (kind 1)"},
    {"game_card.png", 882, 432, 98, 144, 1, 1, Art::ShakeMark, 0, "흔들기", "shake mark over a hand card", "CNodeCard::set_sprite_card_mark_bomb (slot -1)"},
    // Rows 864 and down repeat the card cells above (faces, bonus faces, the
    // bomb dummy face, the back), each laid over the shadow at the card node's
    // shadow opacity 150: a card resting on its shadow is drawn in one copy.
    // The variant is the cell's picture: 0..47 faces (grid), 48 bonus (three
    // frames), 51 the bomb dummy face, 52 the back.
    {"game_card.png", 0, 864, 98, 144, 8, kFirstBonusPicture, Art::CardOnShadow, 0, "", "faces 0..47 over the shadow", "CCardSprite (a resting card)"},
    {"game_card.png", 784, 864, 98, 144, 1, 3, Art::CardOnShadow, kFirstBonusPicture, "", "bonus faces 48..50 over the shadow", "CCardSprite (a resting card)"},
    {"game_card.png", 784, 1296, 98, 144, 1, 1, Art::CardOnShadow, 51, "", "bomb dummy face over the shadow", "CCardSprite (a resting card)"},
    {"game_card.png", 784, 1584, 98, 144, 1, 1, Art::CardOnShadow, 52, "", "card back over the shadow", "CCardSprite (a resting card)"},

    // ---- game_object.png ----------------------------------------------------
    {"game_object.png", 0, 0, 540, 36, 1, 1, Art::TopBar, 0, "", "upper and lower info bar", "CNodeBar (tags 0 and 5)"},
    {"game_object.png", 0, 36, 540, 142, 1, 1, Art::UpperStrip, 0, "", "upper strip behind the opponents' panels", "CNodeGUI"},
    {"game_object.png", 0, 178, 540, 330, 1, 1, Art::LowerStrip, 0, "", "lower strip behind the human's hand and piles", "CNodeGUI"},
    {"game_object.png", 0, 508, 76, 36, 1, 1, Art::MenuButton, 0, "메뉴", "menu button", "CNodeGUI (tag 12)"},
    {"game_object.png", 152, 508, 56, 30, 1, 1, Art::TurnRing, 0, "", "turn ring around the seat icon", "CNodeGUI seat panel (tag 1)"},
    {"game_object.png", 208, 508, 56, 30, 3, 3, Art::SeatIcon, 0, "나|상대1|상대2", "seat icons of seats 0, 1, 2", "CNodeGUI seat panel (tag 0)"},
    {"game_object.png", 0, 544, 540, 38, 1, 1, Art::HighlightBar, 0, "", "turn highlight of seat 0", "CNodeGUI seat panel (tag 2)"},
    {"game_object.png", 0, 582, 268, 58, 1, 1, Art::HighlightBar, 1, "", "turn highlight of seats 1 and 2", "CNodeGUI seat panel (tag 2)"},

    // ---- mark_game.png: normal marks 44 x 20 (row 0), compact 32 x 20 (row 1); column = value + base
    {"mark_game.png", 0, 0, 44, 20, 9, 9, Art::SeatMark, 0, "1고|2고|3고|4고|5고|6고|7고|8고|9고", "go marks, columns 0..8", "CNodeGUI::update_player_stat"},
    {"mark_game.png", 396, 0, 44, 20, 3, 3, Art::SeatMark, 1, "흔들|2흔들|3흔들", "shake marks, columns 9..11", "CNodeGUI::update_player_stat"},
    {"mark_game.png", 528, 0, 44, 20, 3, 3, Art::SeatMark, 2, "뻑|2뻑|3뻑", "puk marks, columns 12..14", "CNodeGUI::update_player_stat"},
    {"mark_game.png", 660, 0, 44, 20, 4, 4, Art::SeatMark, 3, "광박|멍박|피박|고박", "danger marks, columns 15..18", "CNodeGUI::update_player_stat"},
    {"mark_game.png", 836, 0, 44, 20, 1, 1, Art::SeatMark, 4, "연승", "win-streak mark, column 19", "CNodeGUI::update_player_stat"},
    {"mark_game.png", 0, 20, 32, 20, 9, 9, Art::SeatMark, 0, "1고|2고|3고|4고|5고|6고|7고|8고|9고", "compact go marks", "CNodeGUI::update_player_stat (compact)"},
    {"mark_game.png", 288, 20, 32, 20, 3, 3, Art::SeatMark, 1, "흔|2흔|3흔", "compact shake marks", "CNodeGUI::update_player_stat (compact)"},
    {"mark_game.png", 384, 20, 32, 20, 3, 3, Art::SeatMark, 2, "뻑|2뻑|3뻑", "compact puk marks", "CNodeGUI::update_player_stat (compact)"},
    {"mark_game.png", 480, 20, 32, 20, 4, 4, Art::SeatMark, 3, "광박|멍박|피박|고박", "compact danger marks", "CNodeGUI::update_player_stat (compact)"},
    {"mark_game.png", 608, 20, 32, 20, 1, 1, Art::SeatMark, 4, "연승", "compact win-streak mark", "CNodeGUI::update_player_stat (compact)"},

    // ---- num_box.png --------------------------------------------------------
    {"num_box.png", 0, 0, 26, 26, 1, 1, Art::CountBadge, 0, "", "count badge (pile does not score yet, white number)", "CNodeCard::updateCardNum"},
    {"num_box.png", 26, 0, 26, 26, 1, 1, Art::CountBadge, 1, "", "score badge (pile scores, black number)", "CNodeCard::updateCardNum"},

    // ---- table backgrounds --------------------------------------------------
    {"bg_0.jpg", 0, 0, 540, 960, 1, 1, Art::TableBackground, 0, "", "green felt", "AppManager::make_game_bg (option 0)"},
    {"bg_1.jpg", 0, 0, 540, 960, 1, 1, Art::TableBackground, 1, "", "blue felt", "AppManager::make_game_bg (option 1)"},
    {"bg_2.jpg", 0, 0, 540, 960, 1, 1, Art::TableBackground, 2, "", "red felt", "AppManager::make_game_bg (option 2)"},
    {"bg_3.jpg", 0, 0, 540, 960, 1, 1, Art::TableBackground, 3, "", "night sky", "AppManager::make_game_bg (option 3)"},

    // ---- pop_btn.png: button picture p = cell (144 (p % 3), 56 (p / 3)); variant 0 primary, 1 secondary
    {"pop_btn.png", 0, 0, 144, 56, 1, 1, Art::PopupButton, 0, "확인", "picture 0: confirm", "CLayerPopGame kinds 0, 1, 2, 10; CLayerResult; CLayerPopOption"},
    {"pop_btn.png", 144, 0, 144, 56, 1, 1, Art::PopupButton, 0, "고", "picture 1: go / play on", "CLayerPopGame kind 5 (go), kind 6 (play on with the president)"},
    {"pop_btn.png", 288, 0, 144, 56, 1, 1, Art::PopupButton, 2, "스톱", "picture 2: stop / cash in", "CLayerPopGame kind 5 (stop), kind 6 (win with 10 points)"},
    {"pop_btn.png", 0, 56, 144, 56, 1, 1, Art::PopupButton, 1, "열끗", "picture 3: the cup stays a ten", "CLayerPopGame kind 8 (answer 0)"},
    {"pop_btn.png", 144, 56, 144, 56, 1, 1, Art::PopupButton, 0, "쌍피", "picture 4: the cup counts as a double pi", "CLayerPopGame kind 8 (answer 1)"},
    {"pop_btn.png", 288, 56, 144, 56, 1, 1, Art::PopupButton, 0, "만족해요", "picture 5: satisfied", "CLayerPopMenu kind 0 (right)"},
    {"pop_btn.png", 0, 112, 144, 56, 1, 1, Art::PopupButton, 0, "좋아요", "picture 6: agree (review, share, ranking)", "CLayerPopMenu kinds 1, 2, 3, 5, 6 (right)"},
    {"pop_btn.png", 144, 112, 144, 56, 1, 1, Art::PopupButton, 0, "영상 보기", "picture 7: watch the video", "CLayerPopMenu kind 4 (right)"},
    {"pop_btn.png", 288, 112, 144, 56, 1, 1, Art::PopupButton, 1, "다음에", "picture 8: later", "CLayerPopMenu kinds 1, 2, 3, 5, 6 (left)"},
    {"pop_btn.png", 0, 168, 144, 56, 1, 1, Art::PopupButton, 1, "아니요", "picture 9: not satisfied", "CLayerPopMenu kind 0 (left)"},
    {"pop_btn.png", 144, 168, 144, 56, 1, 1, Art::PopupButton, 1, "괜찮아요", "picture 10: no thanks", "CLayerPopMenu kind 4 (left)"},
    {"pop_btn.png", 288, 168, 144, 56, 1, 1, Art::PopupButton, 1, "닫기", "picture 11: close (spare)", "none"},
    {"pop_btn.png", 0, 224, 144, 56, 1, 1, Art::PopupButton, 1, "계속하기", "picture 12: stay in the game", "CLayerPop button 0"},
    {"pop_btn.png", 144, 224, 144, 56, 1, 1, Art::PopupButton, 2, "종료하기", "picture 13: leave the game", "CLayerPop button 1"},
    {"pop_btn.png", 288, 224, 144, 56, 1, 1, Art::PopupButton, 1, "취소", "picture 14: cancel (spare)", "none"},

    // ---- popups -------------------------------------------------------------
    {"b_pop_back.png", 0, 0, 400, 300, 1, 1, Art::PopupBackground, 0, "", "popup background", "AppManager::make_sprite_pop_bg"},
    {"pop_object.png", 0, 0, 248, 34, 1, 1, Art::MoneyRowStrip, 0, "", "money row of the in-game popups", "CLayerPopGame::make_sprite_money_num"},
    {"pop_object.png", 0, 34, 188, 36, 1, 1, Art::MoneyRowStrip, 1, "", "money row of the result popup", "CLayerResult::make_sprite_money_num"},
    {"pop_object.png", 0, 70, 68, 28, 3, 3, Art::SeatName, 0, "나|상대1|상대2", "seat names of seats 0, 1, 2", "CLayerPopGame, CLayerResult money rows"},
    {"pop_object.png", 0, 98, 60, 60, 1, 1, Art::GoBakBadge, 0, "독박", "go-bak highlight badge", "CLayerPopGame, CLayerResult money rows"},
    {"mark_result.png", 0, 0, 114, 114, 1, 1, Art::ResultStamp, 0, "승리", "stamp of a won hand", "CLayerResult"},
    {"mark_result.png", 114, 0, 114, 114, 1, 1, Art::ResultStamp, 1, "패배", "stamp of a lost hand", "CLayerResult"},
    {"m_pop_back.png", 0, 0, 536, 450, 1, 1, Art::DetailPanel, 0, "", "captured-cards panel", "CLayerGameDetail"},

    // ---- menu_object.png ----------------------------------------------------
    {"menu_object.png", 0, 0, 540, 76, 1, 1, Art::MenuTitleBar, 0, "", "title bar", "CSceneOption, CLayerPopBig"},
    {"menu_object.png", 0, 76, 522, 88, 1, 1, Art::MenuRow, 0, "", "lobby row background", "CSceneOption (kind 1 rows)"},
    {"menu_object.png", 0, 164, 74, 74, 8, 8, Art::MenuIcon, 0, "", "icons 0..7: ranking, statistics, speed, background, sound, social (also the opponent level), information, the last hands", "CSceneOption rows 0..6, 9"},
    {"menu_object.png", 0, 238, 458, 4, 1, 1, Art::MenuSeparator, 0, "", "separator line", "CLayerPopBig::make_anal"},
    {"menu_object.png", 0, 242, 320, 62, 1, 1, Art::HeaderPlate, 0, "", "header plate", "CLayerPopBig (tag 10)"},
    {"menu_object.png", 320, 242, 50, 50, 1, 1, Art::CloseButton, 0, "", "close button", "CSceneOption, CLayerPopBig"},
    {"menu_object.png", 370, 242, 22, 22, 1, 1, Art::Checkbox, 0, "", "checkbox", "CLayerPopOption::make_option"},
    {"menu_object.png", 392, 242, 22, 22, 1, 1, Art::CheckMarker, 0, "", "selection marker", "CLayerPopOption (tag 100)"},
    {"menu_object.png", 414, 242, 22, 22, 4, 4, Art::ColourSwatch, 0, "", "background swatches: green, blue, red, night", "CLayerPopOption kind 1"},
    {"menu_object.png", 370, 264, 40, 24, 1, 1, Art::NewBadge, 0, "NEW", "badge of row 7", "CSceneOption row 7"},

    // ---- title_object.png ---------------------------------------------------
    {"title_object.png", 0, 0, 220, 220, 1, 1, Art::TitleLogo, 0, "고스톱", "title logo", "CSceneStart (tag 0)"},
    {"title_object.png", 220, 0, 192, 108, 1, 1, Art::TitleAgeBadge, 0, "", "age-rating badge, top right", "CSceneStart (tag 3)"},
    {"title_object.png", 316, 108, 96, 76, 1, 1, Art::TitleSeatsBadge, 0, "3인", "three-seat badge", "CSceneStart (tag 5)"},
    {"title_object.png", 220, 184, 52, 30, 2, 2, Art::ShareIcon, 0, "", "share icon: not yet shared, shared", "CSceneStart (tag 6)"},

    // ---- help and rating ----------------------------------------------------
    {"help_text.png", 0, 0, 484, 724, 1, 1, Art::HelpText, 0, "", "the rules of the game", "CLayerPopBig::make_rule"},
    {"help_pages.png", 0, 0, 484, 724, 2, 4, Art::HelpPage, 0, "", "rules pages 2..5: the cards by month, the scores and sets, go and stop with the penalties, the special plays", "CLayerPopBig::show_rule_page"},
    // ---- guide_object.png: 52 high buttons -------------------------------------
    {"guide_object.png", 0, 0, 110, 52, 1, 1, Art::PopupButton, 1, "이전", "previous rules page", "CLayerPopBig (rules)"},
    {"guide_object.png", 110, 0, 110, 52, 1, 1, Art::PopupButton, 1, "다음", "next rules page", "CLayerPopBig (rules)"},
    {"guide_object.png", 220, 0, 180, 52, 1, 1, Art::PopupButton, 1, "다시 보지 않기", "tip box: no more tips", "CNodeGuideTip"},
    {"guide_object.png", 400, 0, 110, 52, 1, 1, Art::PopupButton, 0, "확인", "tip box: close the tip", "CNodeGuideTip"},
    {"chart.png", 0, 0, 350, 142, 1, 1, Art::RatingChart, 0, "", "rating information", "CLayerPopOption::make_option_class"},

    // ---- effects ------------------------------------------------------------
    {"game_eff_alert.png", 0, 0, 80, 80, 4, 4, Art::AlertMark, 0, "홍단|청단|초단|고도리", "alert marks of the sets hongdan, cheongdan, chodan, godori", "CNodeCard::makeAlertMark"},
    {"game_eff_alert.png", 320, 0, 80, 80, 1, 1, Art::AlertBroken, 0, "", "broken-set overlay", "CNodeCard::makeAlertMark (child tag 0)"},
    {"game_eff_hit.png", 0, 0, 400, 400, 1, 1, Art::HitFlash, 0, "", "landing flash (drawn at scale 2 and 3); its ink keeps inside (110, 110, 180, 180), the part the card view copies", "CNodeCard::effAni_Hit, effAni_Hit_Big"},
    {"game_eff_hit_ani.png", 0, 0, 52, 52, 1, 1, Art::HitSpark, 0, "", "landing spark", "CNodeCard::effAni_Hit_Ani"},
    {"game_eff_empty.png", 0, 0, 44, 44, 1, 1, Art::EmptyHit, 0, "", "puff of a card landing on nothing", "CNodeCard::effAni_Hit_Empty"},
    {"game_eff_steal.png", 0, 0, 102, 158, 3, 3, Art::StealBurst, 0, "", "pi steal burst, 3 frames", "CNodeCard::effAni_CardBlank"},
    {"game_eff_jjok.png", 0, 0, 122, 116, 3, 6, Art::KissBurst, 0, "쪽", "kiss burst, 6 frames", "CNodeCard::makeAni_CardEff (7)"},
    {"game_eff_bbuk.png", 0, 0, 122, 116, 3, 6, Art::PukBurst, 0, "뻑", "puk burst, 6 frames", "CNodeCard::makeAni_CardEff (8)"},
    {"game_eff_bomb.png", 0, 0, 158, 138, 3, 8, Art::BombBlast, 0, "폭탄", "bomb blast, 8 frames", "CNodeCard::effAni_Bomb"},
    {"game_eff_ssakss.png", 0, 0, 170, 220, 2, 2, Art::SweepBanner, 0, "싹쓸", "sweep banner, 2 frames", "CNodeCard::effAni_Clean"},
    {"game_eff_godori.png", 0, 0, 254, 206, 1, 1, Art::GodoriBanner, 0, "고도리", "godori banner", "CNodeCard::effAni_Godori"},
    {"game_eff_dan.png", 0, 0, 162, 208, 2, 2, Art::RibbonBanner, 0, "홍단", "hongdan banner, 2 frames", "CNodeCard::effAni_Dan (0)"},
    {"game_eff_dan.png", 0, 208, 162, 208, 2, 2, Art::RibbonBanner, 1, "청단", "cheongdan banner, 2 frames", "CNodeCard::effAni_Dan (1)"},
    {"game_eff_dan.png", 0, 416, 162, 208, 2, 2, Art::RibbonBanner, 2, "초단", "chodan banner, 2 frames", "CNodeCard::effAni_Dan (2)"},
    {"game_eff_bisang.png", 0, 0, 128, 54, 1, 4, Art::MissingBanner, 0, "홍단|청단|초단|고도리", "one-card-missing banners of sets 0..3", "CNodeCard::effAni_Dan_Alert"},
    {"game_eff_go.png", 0, 0, 200, 114, 3, 9, Art::GoText, 0, "1고|2고|3고|4고|5고|6고|7고|8고|9고", "go texts, cell min(n - 1, 8)", "CNodeCard::effAni_Go"},
    {"game_eff_kwang.png", 0, 0, 138, 138, 3, 3, Art::KwangBig, 0, "3광|4광|5광", "three, four and five kwang", "CNodeCard::effAni_Kwang (3, 4, 5)"},
    {"game_eff_kwang.png", 94, 138, 196, 62, 1, 1, Art::KwangCaption, 0, "광 획득!", "caption under the big kwang cell", "CNodeCard::effAni_Kwang (3, 4, 5)"},
    {"game_eff_kwang.png", 0, 138, 94, 170, 1, 1, Art::KwangSmall, 0, "비삼광", "three kwang with the rain kwang", "CNodeCard::effAni_Kwang (2)"},
    {"game_eff_text.png", 0, 0, 244, 102, 2, 7, Art::TableText, 0, "스톱|레벨업|총통|나가리|쓸|삼뻑|대박판", "cells 0 stop, 1 level up, 2 president, 3 nagari, 4 sweep (spare), 5 three puk, 6 big game", "CNodeCard::makeAni_ScaleText, makeAni_MoveText"},
};
// clang-format on

// What each regular card face shows. Month = picture / 4; its class and
// variant (kwang mark, ribbon colour, double-pi pill) come from the game's
// card catalogue, kCardCatalogue.
struct CardFace {
  // The entry does not hold its picture number; its position in kCardFaces is the number.
  const char* shows;
};

// The order is fixed by the picture numbers, four per month. Entry 32, the sake cup, belongs to 32
// / 4 = month 8 counted from 0, and its face is cut at column 32 % 8 = 0, row 32 / 8 = 4, which is
// (0, 576). Swapping two entries would describe the wrong cards. Too many entries fail to compile,
// but with too few the remaining ones would have a null shows.
inline constexpr CardFace kCardFaces[kFirstBonusPicture] = {
    {"pine, crane and red sun (kwang)"}, {"pine, hongdan ribbon"}, {"pine"}, {"pine"},
    {"plum, bush warbler"}, {"plum, hongdan ribbon"}, {"plum"}, {"plum"},
    {"cherry, curtain (kwang)"}, {"cherry, hongdan ribbon"}, {"cherry"}, {"cherry"},
    {"black bush clover, cuckoo"}, {"black bush clover, chodan ribbon"}, {"black bush clover"}, {"black bush clover"},
    {"iris, plank bridge"}, {"iris, chodan ribbon"}, {"iris"}, {"iris"},
    {"peony, butterflies"}, {"peony, cheongdan ribbon"}, {"peony"}, {"peony"},
    {"red bush clover, boar"}, {"red bush clover, chodan ribbon"}, {"red bush clover"}, {"red bush clover"},
    {"pampas hill, full moon (kwang)"}, {"pampas hill, geese"}, {"pampas hill"}, {"pampas hill"},
    {"chrysanthemum, sake cup (ten or double pi)"}, {"chrysanthemum, cheongdan ribbon"}, {"chrysanthemum"}, {"chrysanthemum"},
    {"maple, deer"}, {"maple, cheongdan ribbon"}, {"maple"}, {"maple"},
    {"paulownia, phoenix (kwang)"}, {"paulownia, double pi"}, {"paulownia"}, {"paulownia"},
    {"rain, man with umbrella (rain kwang)"}, {"rain, swallow"}, {"rain, ribbon of no set"}, {"rain, double pi"},
};

// Each row names its id, so the order of the rows has no effect on file(). The compile-time checks
// below cover cells and sheets, not this list, so a new sound id needs its row added by hand.
inline constexpr Sound kSounds[] = {
    {kEffPuk, "puk: a dull wobbling thud"},
    {kEffButton, "button click"},
    {kEffMissing, "one card missing: rising warning"},
    {kEffBomb, "bomb blast"},
    {kEffCardBasic, "card snap on the table"},
    {kEffCardEmpty, "puff of a card on an empty slot"},
    {kEffCardHide, "card taken away: quick swish"},
    {kEffCardMove, "card slide"},
    {kEffCardStrong, "strong card hit"},
    {kEffDan, "ribbon set: bright chime"},
    {kEffFanfare, "short fanfare"},
    {kEffGo, "go: punchy rising call"},
    {kEffGodori, "godori: bird chirps"},
    {kEffKwang, "kwang: big bright chord"},
    {kEffKwangRain, "kwang (rain): softer chord"},
    {kEffKiss, "kiss: a smack"},
    {kEffLevelUp, "level up: rising arpeggio"},
    {kEffMark, "alert mark placed: ping"},
    {kEffMarkBroken, "alert mark crossed out: buzz"},
    {kEffMyTurn, "my turn: two-note bell"},
    {kEffNagari, "nagari: falling slide"},
    {kEffPopup, "popup opens: soft pop"},
    {kEffPopupGoStop, "go-or-stop question: tense double tone"},
    {kEffPopupLose, "lost hand: falling jingle"},
    {kEffPopupWin, "won hand: happy jingle"},
    {kEffShake, "shake: rattle"},
    {kEffSweep, "sweep: broom swish"},
    {kEffStop, "stop: decisive chord hit"},
    {kEffCheer, "cheer: crowd-like noise swell with claps"},
    {kEffNewOpponent, "new opponent: ding-dong"},
};

// Unlike a Sheet, this path already contains its folder.
inline constexpr const char* kFontFile = "font/font.ttf";

// Frame origin of frame i of a row.
constexpr int frameX(const Cell& c, int i) { return c.x + c.w * (i % c.columns); }
// Integer division gives the line of the grid. Frame 7 of the bomb blast, 158 x 138 in 3 columns,
// sits at x = 158 * (7 % 3) = 158 and y = 138 * (7 / 3) = 276. Neither function compares i with
// count, so the caller has to keep i within 0..count - 1.
constexpr int frameY(const Cell& c, int i) { return c.y + c.h * (i / c.columns); }

// The label of frame i of a '|'-separated list (empty past its end).
constexpr std::string_view frameLabelOf(std::string_view labels, int i) {
  // Each pass cuts one label and its bar off the front, so after i passes the view starts at label
  // i. For "나|상대1|상대2" and i = 2 the view shrinks to "상대1|상대2" and then to "상대2".
  for (int k = 0; k < i; ++k) {
    size_t bar = labels.find('|');
    // Too few labels is a normal case: the kiss burst has one word for six frames, so i = 0 gives
    // that word and i = 1 to 5 give an empty view.
    if (bar == std::string_view::npos) return {};
    // The + 1 drops the bar as well; without it the next find would stop at the same bar and the
    // loop would make no progress.
    labels.remove_prefix(bar + 1);
  }
  // For the last label find returns npos, and substr then takes everything that is left. The
  // result is a view into the caller's text, not a copy, so it is valid only as long as that text
  // is.
  return labels.substr(0, labels.find('|'));
}

// Compares the characters, not the pointers: equal string literals need not share an address, and
// comparing their addresses is not dependable in a constant expression. Both arguments must be
// non-null, zero-terminated strings. Upper and lower case count as different.
constexpr bool sameName(const char* a, const char* b) { return std::string_view(a) == std::string_view(b); }

// Finds a sheet by its bare file name; a name with the folder in front does not match. The result
// points into kSheets, so it stays valid for the whole run and must not be freed.
constexpr const Sheet* findSheet(const char* file) {
  // The loop variable has to be a reference, because its address is returned. With a copy the
  // caller would get a pointer to a local that is already gone.
  for (const Sheet& s : kSheets)
    if (sameName(s.file, file)) return &s;
  // An unknown name is reported as null, so callers have to test the result before they read the
  // size.
  return nullptr;
}

// Index of the sheet of that file in kSheets, -1 when there is none. The
// compile-time check uses indices: gcc's null-pointer sanitizer does not
// accept comparing a pointer into kSheets with nullptr in a constant.
constexpr int findSheetIndex(const char* file) {
  // Counts along with the loop and is raised only after the comparison, so the first sheet gives 0
  // and "mark_game.png", the third row, gives 2.
  int i = 0;
  for (const Sheet& s : kSheets) {
    if (sameName(s.file, file)) return i;
    ++i;
  }
  // -1 can't be mistaken for a sheet, since 0 is a valid index. Callers therefore test for index <
  // 0, not for zero.
  return -1;
}

// True when (x, y, w, h) of `file` is a cell, or a frame of a cell row, that
// the generator draws: screen code's rectangles are checked against it.
constexpr bool isDrawnCell(const char* file, int x, int y, int w, int h) {
  // Goes on through all rows after a mismatch, since one sheet often has several rows of the same
  // frame size: the faces, bonus faces and card back are all 98 x 144.
  for (const Cell& c : kCells) {
    // The size has to match exactly. A smaller rectangle inside a cell is not accepted: (110, 110,
    // 180, 180) of game_eff_hit.png gives false, because the cell there is the whole 400 x 400
    // picture.
    if (!sameName(c.file, file) || c.w != w || c.h != h) continue;
    // Tries each frame position, so a rectangle that straddles two frames is refused. For
    // game_card.png, (784, 288, 98, 144) is frame 2 of the bonus faces, as 0 + 144 * 2 = 288, and
    // gives true, while y = 300 gives false.
    for (int i = 0; i < c.count; ++i)
      if (frameX(c, i) == x && frameY(c, i) == y) return true;
  }
  return false;
}

// Every frame of every row lies inside its sheet.
consteval bool cellsInsideSheets() {
  // Runs only in the compiler, so the check costs nothing when the game or the generator runs.
  for (const Cell& c : kCells) {
    const int index = findSheetIndex(c.file);
    // This has to come before the frame loop. An index of -1 can't be used on kSheets, columns of
    // 0 would make frameX divide by zero, and a row with a count of 0 would skip the loop and pass
    // without being checked.
    if (index < 0 || c.columns < 1 || c.count < 1) return false;
    const Sheet* s = &kSheets[index];
    // Tests each frame, not just the last, because the last need not be the one furthest right:
    // frame 7 of the bomb blast ends at x = 316, but frame 2 ends at 474, the sheet's width.
    // Ending exactly on the edge is allowed, hence > and not >=.
    for (int i = 0; i < c.count; ++i)
      if (frameX(c, i) < 0 || frameY(c, i) < 0 || frameX(c, i) + c.w > s->width || frameY(c, i) + c.h > s->height)
        return false;
  }
  return true;
}
// Evaluated wherever this header is included, so a row moved or enlarged past its sheet, or a
// sheet made too small, stops the build before any picture is drawn.
static_assert(cellsInsideSheets(), "a cell reaches outside its sheet");

// The card grid places the second arrow (882, 362, 98 x 72) two rows into the
// shake mark (882, 432): both painters leave rows 432..433 empty. That is the
// only overlap allowed.
inline constexpr int kSharedRowsTop = 432, kSharedRowsBottom = 434;

// Exempts one pair of cells from framesDisjoint. The file of q is not tested here; the caller has
// already made sure that both cells are on the same sheet.
constexpr bool isKnownOverlap(const Cell& p, const Cell& q) {
  // The pair is recognised by its corner positions, in either order, so reordering the rows of
  // kCells does no harm. The arrow covers y 362 to 433 and the shake mark starts at 432. If either
  // cell moves, the exemption no longer applies and the pair is checked like the others.
  return sameName(p.file, "game_card.png") && p.x == 882 && q.x == 882 &&
         ((p.y == 362 && q.y == kSharedRowsTop) || (q.y == 362 && p.y == kSharedRowsTop));
}

// No two frames of one sheet overlap (a painter would draw over another).
consteval bool framesDisjoint() {
  // The second index starts at a, not a + 1, so each pair of rows is visited once and each row is
  // also compared with itself, which finds frames overlapping inside one grid.
  for (std::size_t a = 0; a < std::size(kCells); ++a)
    for (std::size_t b = a; b < std::size(kCells); ++b) {
      const Cell& p = kCells[a];
      const Cell& q = kCells[b];
      // Cells of different sheets may have the same coordinates, so only rows of the same file are
      // compared. Doing this before the frame loops also keeps the compile-time work small.
      if (!sameName(p.file, q.file) || isKnownOverlap(p, q)) continue;
      // When a row is compared with itself, j starts at i + 1; from 0 each frame would meet itself
      // and count as an overlap. Between two different rows, all frames of one are tested against
      // all frames of the other.
      for (int i = 0; i < p.count; ++i)
        for (int j = (a == b ? i + 1 : 0); j < q.count; ++j) {
          // Two rectangles are apart as soon as one ends before or exactly where the other begins,
          // on either axis. Touching edges are fine: the small kwang cell ends at x = 0 + 94 and
          // the caption starts at x = 94, so they pass although they share rows 138 to 199.
          bool apart = frameX(p, i) + p.w <= frameX(q, j) || frameX(q, j) + q.w <= frameX(p, i) ||
                       frameY(p, i) + p.h <= frameY(q, j) || frameY(q, j) + q.h <= frameY(p, i);
          if (!apart) return false;
        }
    }
  return true;
}
// A new cell has to go into free space on its sheet, or the build stops here. The message does not
// say which rows collide, so look first at the row changed last.
static_assert(framesDisjoint(), "two cells of one sheet overlap");

}  // namespace assetgen
