#!/usr/bin/env bash
# One-off: the hand flow's calls on its single view port become calls on the
# port that serves them (cards_, panels_, bar_, host_). Run from the top of
# the tree; it rewrites flow/*.cpp in place and reports any view_ left over.
set -euo pipefail
cd "$(dirname "$0")"

cards="initCard loadCard setReadyCard_Ani
actionMoveCardBackToBadakAtDeal actionMoveCardBackToPlayer actionMoveCardToPlayerGet
actionMoveCardToPlayerGetOwn set_sprite_player_arrange set_sprite_badak_arrange
set_sprite_badak_arrange_result actionMoveCardPlayerByBomb actionMoveCardPlayerToBadak
actionMoveCardBackToBadak make_card_bomb setViewOwnCard updateCardNum set_arrange_pi
set_sprite_card_init set_sprite_card_match_nothing set_sprite_card_mark_bomb
set_sprite_card_match resultAlertMark
effAni_shake effAni_Bomb effAni_Kiss effAni_Puk effAni_Clean effAni_Kwang effAni_Godori
effAni_Dan effAni_Dan_Alert effAni_Go effAni_Stop effAni_President effAni_3Puk
effAni_Nagari effAni_LvUp effAni_BigGame"
panels="initGUI refresh_profile update_money update_score update_player_stat_all updateTurn offTurn"
bar="update_bar visibleBigGame"
host="play_effect show_toast request_advert"

script=()
add() {
  local member=$1
  shift
  for name in $*; do script+=(-e "s/\\bview_\\.${name}(/${member}.${name}(/g"); done
}
add cards_ $cards
add panels_ $panels
add bar_ $bar
add host_ $host

sed -i "${script[@]}" flow/*.cpp

if grep -n '\bview_\.' flow/*.cpp; then
  echo "calls on view_ left over (above): not a known port method" >&2
  exit 1
fi
