#pragma once
// The lobby's list, one row per entry of kLobbyRows. The list's height, each
// row's place in it and the code of the close button all follow from the
// number of rows, so a row is added or moved by editing this table alone.
#include <cstddef>
#include <iterator>

#include "platform/engine/DesignSize.h"

// What a row is: a button (the only rows that react), a section header or
// the footer with the version line.
enum class LobbyRowKind { Button = 1, Header = 0, Footer = -1 };

// What releasing a button row does.
enum class LobbyAction {
  None,
  Leaderboard,   // the host's leaderboard 0
  StatsPopup,    // statistics and rules popup, with the row's popup kind
  OptionsPopup,  // options popup, with the row's popup kind
  Share,         // the host's share sheet
  MoreGames,     // the host's page of the maker's other games
  Privacy,       // the host's privacy policy
  GuideTips,     // the first hand's tips on again from the next hand
  ReviewList,    // the list of the last hands, in place of the lobby
};

struct LobbyRow {
  int icon;      // icon cell of "menu_object.png", -1 none
  int title;     // UI text id
  int subtitle;  // UI text id, -1 none (the footer's is the version line)
  LobbyRowKind kind;
  LobbyAction action;
  int popup_kind;  // the popup kind a popup row opens with
  bool badge;      // the small badge at the row's right end
};

inline constexpr LobbyRow kLobbyRows[] = {
    {0, 37, 38, LobbyRowKind::Button, LobbyAction::Leaderboard, 0, false},
    {1, 39, 40, LobbyRowKind::Button, LobbyAction::StatsPopup, 0, false},
    {2, 41, 42, LobbyRowKind::Button, LobbyAction::OptionsPopup, 0, false},
    {3, 43, 44, LobbyRowKind::Button, LobbyAction::OptionsPopup, 1, false},
    {4, 45, 46, LobbyRowKind::Button, LobbyAction::OptionsPopup, 2, false},
    // The opponent level; its subtitle names the current choice (UI text 85).
    {5, 80, 85, LobbyRowKind::Button, LobbyAction::OptionsPopup, 4, false},
    {7, 91, 92, LobbyRowKind::Button, LobbyAction::ReviewList, 0, false},
    {5, 47, -1, LobbyRowKind::Header, LobbyAction::None, 0, false},
    {-1, 48, -1, LobbyRowKind::Button, LobbyAction::Share, 0, false},
    {-1, 49, -1, LobbyRowKind::Button, LobbyAction::MoreGames, 0, true},
    {6, 50, -1, LobbyRowKind::Header, LobbyAction::None, 0, false},
    {-1, 51, -1, LobbyRowKind::Button, LobbyAction::StatsPopup, 1, false},
    {-1, 88, 89, LobbyRowKind::Button, LobbyAction::GuideTips, 0, false},
    {-1, 52, -1, LobbyRowKind::Button, LobbyAction::OptionsPopup, 3, false},
    {-1, 53, -1, LobbyRowKind::Button, LobbyAction::Privacy, 0, false},
    {-1, 54, 55, LobbyRowKind::Footer, LobbyAction::None, 0, false},
};

inline constexpr int kLobbyRowCount = static_cast<int>(std::size(kLobbyRows));

// Geometry of the list, in design units.
inline constexpr int kLobbyViewHeight = static_cast<int>(plat::kDesignHeight);
inline constexpr int kLobbyRowWidth = 522;
inline constexpr int kLobbyRowHeight = 88;
inline constexpr int kLobbyRowPitch = 96;
// From the list's top to the centre of its first row (room for the title bar).
inline constexpr int kLobbyTopToFirstRow = 124;
// From the list's bottom to the centre of its last row.
inline constexpr int kLobbyBottomToLastRow = kLobbyRowPitch;
inline constexpr int kLobbyTitleBarHeight = 76;

inline constexpr int kLobbyContentHeight =
    kLobbyTopToFirstRow + kLobbyRowPitch * (kLobbyRowCount - 1) + kLobbyBottomToLastRow;
// The content offset that shows the top of the list.
inline constexpr int kLobbyTopOffset = kLobbyViewHeight - kLobbyContentHeight;

// Centre height of row i in the list container.
constexpr int lobby_row_y(int row) { return kLobbyContentHeight - kLobbyTopToFirstRow - kLobbyRowPitch * row; }

// The index of the row titled with UI text `title` (each title is one row's),
// -1 when no row has it.
constexpr int lobby_row_of(int title) {
  for (int i = 0; i < kLobbyRowCount; ++i)
    if (kLobbyRows[i].title == title) return i;
  return -1;
}

// The touched-row code of the close button: one past the last row.
inline constexpr int kLobbyCloseCode = kLobbyRowCount;

static_assert(lobby_row_y(kLobbyRowCount - 1) == kLobbyBottomToLastRow);
