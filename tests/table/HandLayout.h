#pragma once
// A hand state laid out card by card in the rules core, for the view tests
// and the table benchmark. The deck is put in picture order, so a card's tag
// is its picture and a layout names cards by picture.
#include <vector>

namespace viewtest {

struct Layout {
  std::vector<std::vector<int>> floor;  // slot by slot, position 0 first
  std::vector<int> hands[3];
  std::vector<int> captured[3];
  int seat_to_move = 0;
  // For save_to_resume: the first cards of the pile, in the order drawn.
  std::vector<int> draws;
};

// A new hand in the core as the table starts one: the computer levels of
// the profile's option, the deck shuffled at the calendar time.
void start_new_hand();

// A new hand in the core (start_new_hand), the deck in picture order, then
// the floor, the hands and the captured piles of the layout.
void lay_out(const Layout& layout);

// The layout as a whole hand in progress, saved so that the table takes it
// back at the turn of `seat_to_move`: the pile holds `draws` first, then as
// many left-out regular pictures as the hands still need; every picture the
// layout leaves out beyond that goes alternately to the piles of seats 1
// and 2. Tags are renumbered so that the pile holds the lowest ones, as the
// save checks ask. `adjust` runs on the core just before the save. True
// when the saved hand passes the checks of a resume.
bool save_to_resume(const Layout& layout, void (*adjust)() = nullptr);

// A hand in its middle: cards on the floor, in every hand and in every pile,
// money on two seats, marks on seat 1.
Layout mid_hand();
void lay_out_mid_hand();

}  // namespace viewtest
