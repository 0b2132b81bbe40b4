/*
 * Turns a hand described by pictures into a complete game state: it works out the pile, gives
 * every other listed picture a tag, resets seats and money, then passes the game to
 * HandEngine::resumeHand. One running tag counter links the steps, so the pile has to be written
 * first. Floor slots and seats are emptied before cards go in, and sorting and scoring wait until
 * the hands and captured piles are filled.
 */
#include "tests/rules/LaidOutTable.h"

#include "rules/HandEngine.h"

namespace rulestest {

void lay(const Layout& layout, CGameManager& game) {
  CGameCard& table = game.m_table;
  bool placed[kCardPictures] = {};
  for (const auto& hand : layout.hands) for (int p : hand) placed[p] = true;
  for (const auto& slot : layout.floor) for (int p : slot) placed[p] = true;
  for (const auto& pile : layout.captured) for (int p : pile) placed[p] = true;
  for (int p : layout.pile) placed[p] = true;
  // Tags 0..cursor are the pile, drawn from the cursor down.
  std::vector<int> order;
  for (int pass = 0; pass < 2; ++pass) {
    for (int p = 0; p < kCardPictures; ++p) {
      if (!placed[p] && (p < kFirstBonusPicture) == (pass == 0)) order.push_back(p);
    }
  }
  std::vector<int> pile = order;  // regular ones first: the bottom of the pile
  // Reversed because drawing starts at the highest pile tag: with `pile` {28} the draws give 28,
  // then the unplaced bonus pictures, then the regular ones.
  for (auto it = layout.pile.rbegin(); it != layout.pile.rend(); ++it) pile.push_back(*it);
  int tag = 0;
  for (int p : pile) table.card_deck[tag++] = p;
  table.card_cursor = tag - 1;
  for (auto& slot : table.badak) for (int32_t& t : slot) t = kTagNone;
  for (int32_t& owner : table.puk_owner) owner = -1;
  // These tags lie above the cursor, so the pile never yields them. List each picture once: the
  // tags then end at kCardPictures - 1.
  auto place = [&](int p) {
    table.card_deck[tag] = p;
    return tag++;
  };
  for (CGamePlayer& player : game.m_player) player.init();
  game.m_turnSeat = layout.seat;
  game.m_firstSeat = layout.seat;
  game.m_firstGoSeat = -1;
  game.m_seedMoney = 10;
  for (uint64_t& money : game.m_money) money = 100000;
  game.clearQuestion(QUESTION_NONE);
  for (int s = 0; s < kGameSeats; ++s) {
    for (int p : layout.hands[s]) game.playerOwnSetTag(s, place(p), -1);
    for (int32_t i = game.playerOwnCountCard(s); i < CGamePlayer::kOwnCards; ++i) {
      game.playerOwnSetTag(s, kTagPlayedOut, i);
    }
    for (int p : layout.captured[s]) game.playerGainSetTag(s, place(p), p, CGameCard::getCardClass(p));
  }
  for (size_t slot = 0; slot < layout.floor.size(); ++slot) {
    for (int p : layout.floor[slot]) table.set_tag_to_badak(place(p), static_cast<int32_t>(slot));
  }
  for (CGamePlayer& player : game.m_player) {
    player.sort_own_cards(table);
    player.current_score = player.get_game_score();
  }
  HandEngine::resumeHand(game);
}

}  // namespace rulestest
