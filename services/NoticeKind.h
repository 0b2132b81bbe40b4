#pragma once
// The kinds of the two-button notice the table shows between hands, as the
// hand flow asks for them and the profile's popup kind holds them: the review
// question (answered, it turns into the apology or the thank-you page), the
// share offer, the big-game video offer and the two record notices. Plain
// int32_t values, because the profile keeps the kind as a number that a
// popup may change (the review question) and the flow reads back on close.
#include <cstdint>

enum NoticeKind : int32_t {
  kNoticeReview = 0,       // "was the game to your liking?" after a level-up
  kNoticeApology = 1,      // the review question answered no: asks for feedback
  kNoticeThanks = 2,       // the review question answered yes: asks for a rating
  kNoticeShare = 3,        // share offer after a level-up
  kNoticeBigGame = 4,      // big-game bonus video offer
  kNoticeMoneyRecord = 5,  // new best money of a hand
  kNoticeScoreRecord = 6,  // new best score of a hand
  kNoticeKindCount = 7,
};
