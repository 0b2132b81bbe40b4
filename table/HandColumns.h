#pragma once
// The human's hand row on the table: one column per hand card, each
// kHandColumnWidth wide from x = kHandLeft, the card standing in the middle of
// its column at height kHandCardY (design units, y upward). The card view
// lays the hand out by these columns, the scene finds the column under a
// touch, and the autoplay taps a column's middle.
inline constexpr int kHandLeft = 4;
inline constexpr int kHandColumnWidth = 76;
inline constexpr int kHandCardY = 94;

// x of the middle of hand column `column`.
constexpr float handColumnMiddle(int column) {
  return static_cast<float>(kHandLeft + kHandColumnWidth * column) + kHandColumnWidth / 2.f;
}

// The hand column under x (integer division: a touch just left of kHandLeft
// still counts as column 0).
constexpr int handColumnAt(int x) { return (x - kHandLeft) / kHandColumnWidth; }
