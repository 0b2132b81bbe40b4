#pragma once
// The card view of the game table: one card node per card of the deck (tags
// 0..50) and per bomb dummy card (51 and up) inside a card container, the
// count badges of the captured piles, the alert marks of the four jokbo sets
// and the table effects. It knows where every place of the table lies on the
// 540 x 960 design surface.
//
// The view reads the rules core (CGameCard, CGameManager, CGamePlayer) and
// never changes it: the hand flow changes the core and then asks the view to
// draw what changed.
//
// Ownership: the scene owns the view; the view owns the card container, the
// alert marks and the effect sprites (its children). Raw node pointers handed
// out (getSpriteCardMainByTag and friends) stay good until the next reset
// (initCard, loadCard) or until the node removes itself (a played bomb dummy
// card, a finished effect).
//
// Timing: every motion and effect returns the length of what it starts, in
// seconds, so that the hand flow can schedule its next step. Motions return
// their end counted from now (start delay included; nominal seconds when they
// run under the game-speed factor); effects return their own length after the
// start delay, as the flow adds it to the delay it passed. Methods are split
// by topic: CNodeCard.cpp (nodes, badges, marks), CNodeCardLayout.cpp
// (positions, reset, restore, compaction), CNodeCardMotion.cpp (timed card
// motions), CNodeCardEffect.cpp (effects).
#include <functional>
#include <memory>
#include <string>

#include "flow/FlowPorts.h"
#include "platform/engine/Sprite.h"

class CDraw;
class CGameManager;
class CGameCard;

class CNodeCard : public plat::Node, public CardView {
 public:
  // ---- tags, z-orders and sizes of the view --------------------------------
  static constexpr int kTagContainer = 0;
  static constexpr int kTagShadow = 100;
  static constexpr int kTagPicture = 101;
  static constexpr int kTagBadgeBase = 500;  // + 4 x seat + class
  static constexpr int kTagBadgeLabel = 512;
  static constexpr int kTagHandMark = 1007;  // the moving mark on a hand card
  static constexpr int kTagAlertBase = 1000;  // + jokbo set
  static constexpr int kTagAlertBroken = 0;
  static constexpr int kTagHintMark = 3000;   // the hint's frame on a hand card
  static constexpr int kTagPileCount = 3001;  // the pile's count badge (in the container)
  static constexpr int kZPileCount = 100;      // above the pile, below every card that left it
  static constexpr int kZAlert = 1000;
  static constexpr int kZEffect = 10000;
  static constexpr int kZEffectGroup = 1000;
  static constexpr int kZRaised = 5000;  // added to the z counter when a card moves
  static constexpr int kZCaptured = 2;   // added to the z counter when a card lands in a pile
  static constexpr int kZCounterStart = 251;
  static constexpr int kShadowOpacity = 150;
  static constexpr float kLiftOffset = 8;
  static constexpr float kFloorScale = 0.6f;
  static constexpr float kCompactScale = 0.57f;

  static std::shared_ptr<CNodeCard> create();
  // The view of `hand` (the review's); it must outlive the view.
  static std::shared_ptr<CNodeCard> create(CGameManager& hand);
  // The view of the process-wide hand the table plays.
  CNodeCard();
  explicit CNodeCard(CGameManager& hand);
  ~CNodeCard() override;

  // ---- set-up and layout (CNodeCardLayout.cpp) -------------------------------
  // Starts a hand: z counter 251, full-size hand, dummy tags from 51, all 51
  // cards face down on the pile, badges hidden, alert marks removed.
  void initCard() override;
  void Reset_SpriteCard();
  // Lays out the whole table of a restored hand at once.
  void loadCard() override;
  // With `open`, loadCard lays the computer seats' hands out face up too.
  void set_open_hands(bool open) { m_bOpenHands = open; }

  static plat::Point getOwnPosition(int seat, int column);
  static plat::Point getCompactOwnPosition(int column);
  static plat::Point getGainPosition(int seat, int cardClass, int index);
  static plat::Point getBadakPosition(int slot, int position);
  static plat::Point getCardNumPostion(int seat, int cardClass, int count);
  static plat::Point getPilePosition(int tag);
  static plat::Point getFrontPosition(int seat);
  static plat::Point getAlertPosition(int seat, int set);
  static float getOwnScale(int seat);
  static float getGainScale(int seat);

  // Hand compaction of the human's hand (0.1 s, plain).
  void setViewOwnCard(bool compact) override;
  // Spreads (22 units a card) or closes (8 units) the cards of one floor slot.
  void setViewBadakCard(bool spread, int slot);
  // Puts the card at pi-pile entry `index` of the seat at once.
  void set_arrange_pi(float delay, int seat, int tag, int index) override;
  bool isCompactHand() const { return m_bCompactHand; }

  // ---- card nodes, badges and marks (CNodeCard.cpp) ----------------------------
  plat::Sprite* getSpriteCardMainByTag(int tag) const;
  plat::Sprite* getSpriteCardImageByTag(int tag) const;
  void sprite_func_card_display(plat::Node* card);
  void sprite_func_card_zorder_up(plat::Node* card);
  // The drawing half of making a bomb dummy card: a node with `tag` in that
  // hand column (the human sees the dummy face, the others a back). The
  // hand flow picks the tag and registers it in the seat's hand; the view
  // only keeps its next dummy tag above every tag it was given.
  void make_card_bomb(int seat, int column, int tag) override;
  void updateCardNum(int seat, int cardClass, int lastTag) override;
  // Arrival of a capture motion: captured z-order and the pile's badge.
  void onSpriteAniGet(plat::Node* card);
  void set_sprite_card_init(int tag) override;
  void set_sprite_card_match_nothing(int tag) override;
  // Kind 0, 1: the arrow in its two looks; 2: the corner marks.
  void set_sprite_card_match(int tag, int kind) override;
  // A floor slot of 0 or more: the bomb mark; -1: the shake mark.
  void set_sprite_card_mark_bomb(int tag, int slot) override;
  plat::Sprite* makeAlertMark(int seat, int set, bool visible);
  void resultAlertMark(bool success, bool instant, int set) override;
  void removeAlertMark(int set);

  // ---- motions (CNodeCardMotion.cpp) ---------------------------------------------
  // Easing types of sprite_ani_delay_and_move.
  enum Easing { EASE_LINEAR = 0, EASE_IN = 1, EASE_OUT = 2, EASE_IN_OUT = 3 };
  float sprite_ani_delay_and_move(plat::Node* card, float delay, float duration, plat::Point target, bool raise,
                                  bool scaled, int easing);
  float sprite_ani_delay_and_scale(plat::Node* card, float delay, float duration, float scale, bool scaled);
  float sprite_ani_delay_and_rotate_card(plat::Node* card, float delay, float duration, bool scaled);
  float makeAni_CardShadow(plat::Node* card, float delay, float duration, float offset, bool scaled, float factor,
                           bool eased);
  float sprite_ani_card_shadow(plat::Node* card, float delay, float lift, float hold, float drop, float offset,
                               bool flag, float factor);

  // The opening scatter (plain); calls the listener set with
  // setOnEndReadyCard at its end. Returns 1.2.
  float setReadyCard_Ani() override;
  void setOnEndReadyCard(std::function<void()> onEndReadyCard);
  float setReadyCard_RandomPosition();
  float setReadyCard_FinishMove();
  float actionMoveCardBackToBadakAtDeal(float delay, int tag, int slot, int position) override;
  float actionMoveCardBackToPlayer(float delay, int seat, int tag, int column) override;
  float actionMoveCardPlayerToBadak(float delay, int seat, int tag, int slot, int position, int order,
                                    bool big) override;
  float actionMoveCardBackToBadak(float delay, int tag, int slot, int position, bool big) override;
  float actionMoveCardPlayerToFront(plat::Node* card, float delay, int seat);
  float actionMoveCardPlayerByBomb(float delay, int seat, int tag) override;
  float actionMoveCardToPlayerGetOwn(float delay, int seat, int tag, int index) override;
  float actionMoveCardToPlayerGet(float delay, int seat, int tag, int cardClass, int index, bool stolen) override;
  float set_sprite_player_arrange(float delay, int seat, int tag, int column) override;
  float set_sprite_badak_arrange(float delay, float duration, int tag, int slot, int position) override;
  void set_sprite_badak_arrange_result(int tag, int slot, int position) override;
  // The hover point of a played card: 80 % of the way, in whole units.
  static plat::Point getHoverPoint(plat::Point from, plat::Point target, int order);

  // ---- effects (CNodeCardEffect.cpp) -------------------------------------------
  float effAni_Hit(float x, float y, float delay);
  float effAni_Hit_Big(float x, float y, float delay);
  float effAni_Hit_Empty(float x, float y, float delay);
  float effAni_Hit_Ani(int count, float x, float y, float delay);
  float effAni_CardBlank(float delay, plat::Point position);
  float makeAni_CardEff(int kind, int slot, int position, float delay);
  float effAni_Kiss(int slot, int position, float delay) override;
  float effAni_Puk(int slot, int position, int result, float delay) override;
  float effAni_Bomb(int slot, float delay) override;
  float effAni_Clean(float delay) override;
  float effAni_Godori(float delay) override;
  float effAni_Dan(int set, float delay) override;
  float effAni_Dan_Alert(int set, float delay) override;
  float effAni_shake(int picture1, int picture2, int picture3, float delay) override;
  float effAni_Go(int goCount, float delay) override;
  float effAni_Kwang(int kwang, float delay) override;
  float effAni_Stop(float delay) override;
  float effAni_Nagari(float delay) override;
  float effAni_President(float delay) override;
  float effAni_3Puk(float delay) override;
  float effAni_LvUp() override;
  float effAni_BigGame() override;
  plat::Sprite* makeAni_MainSprite(float delay, float hold, float fade);

  // ---- captions, the pile's count and the hint's mark (CNodeCardCaption.cpp) ----
  // Each caption shows from its delay (scaled) for kCaptionSeconds on the
  // table's clock, whatever the game speed; none takes the flow's time.
  static constexpr float kCaptionSeconds = 1.2f;
  // "피 N장 ▶ seat" beside the losing seat's pi pile.
  void caption_pi_taken(int32_t from, int32_t to, int32_t cards, float delay) override;
  // "seat 싹쓸이" under the sweep banner.
  void caption_swept(int32_t seat, float delay) override;
  // The badge on the pile ("N장"); hidden for an empty pile.
  void show_pile_count(int32_t cards, float delay) override;
  // A frame around the hand card and a "훈수" plate on it, until cleared.
  void mark_hint_card(int32_t tag) override;
  void clear_hint_mark() override;
  // Where a seat's pi caption is centred.
  static plat::Point getPiCaptionPosition(int seat);
  float makeAni_MoveText(int cell, float delay);
  float makeAni_ScaleText(int cell, float delay);

  // ---- state, for the flow and the tests ----------------------------------------
  plat::Sprite* cardContainer() const { return m_pCardContainer; }
  int zCounter() const { return m_nZCounter; }
  int nextDummyTag() const { return m_nNextDummyTag; }
  int scatterCounter() const { return m_nScatterCounter; }
  float speedFactor() const { return m_fSpeed; }

 private:
  // A card node with its shadow and picture, added to the container.
  plat::Sprite* makeCardNode(int tag, int z_order, plat::Point position, plat::Rect picture, float scale);
  plat::Rect faceCellOf(int tag) const;
  float hoverAndLand(plat::Node* card, float delay, plat::Point hover, float hold, plat::Point target, int position,
                     bool big);
  int takeZ();
  // Runs `action` on `node`, under the speed factor when `scaled`.
  void runAction(plat::Node* node, plat::ActionPtr action, bool scaled);
  void playEffect(int id, float delay, bool scaled);
  plat::TexturePtr effectTexture(const char* file);
  // An effect sprite of `rect` of `texture`, hidden, centred at `position`.
  plat::Sprite* makeEffectSprite(const plat::TexturePtr& texture, plat::Rect rect, plat::Point position,
                                 int z_order = kZEffect);
  void makeHandMark(plat::Sprite* picture, plat::Rect cell, plat::Point at, plat::ActionPtr loop, float rotation);
  // A caption plate at `centre`, shown from `delay` (scaled) for
  // kCaptionSeconds (plain), then removed.
  void showCaption(const std::string& text, plat::Point centre, float delay);
  void makePileCount();
  void setPileCount(int cards);

  bool m_bCompactHand = false;
  bool m_bOpenHands = false;
  CDraw* m_pDraw;
  CGameManager* m_pGame;
  CGameCard* m_pTable;
  plat::Sprite* m_pCardContainer = nullptr;
  plat::TexturePtr m_pCardSheet;
  int m_nZCounter = kZCounterStart;
  int m_nNextDummyTag = 51;
  int m_nScatterCounter = 0;
  float m_fSpeed = 2.f;
  std::function<void()> m_fnOnEndReadyCard;
};
