#pragma once
// What changed on stage since the director last drew a frame, in two grades:
// changes made inside an endless action (a pulsing text, a looping marker),
// which the director may draw at a lower rate, and every other change. Nodes
// note their changes here; the director reads and clears the grade once per
// drawn frame. What changed, and where, the director finds by comparing what
// the frames draw; the grade only decides how soon a change is drawn.
#include <cstdint>

namespace plat {

class FrameChanges {
 public:
  enum class Grade : uint8_t { None, Loop, Full };

  // Notes a change of something drawn, of the grade of the code running now.
  static void note() {
    if (pending_ < source_) pending_ = source_;
  }
  static Grade pending() { return pending_; }
  static void clear() { pending_ = Grade::None; }

  // While one lives, changes count as made by an endless action.
  class LoopScope {
   public:
    LoopScope() : saved_(source_) { source_ = Grade::Loop; }
    ~LoopScope() { source_ = saved_; }
    LoopScope(const LoopScope&) = delete;
    LoopScope& operator=(const LoopScope&) = delete;

   private:
    Grade saved_;
  };

 private:
  static inline Grade pending_ = Grade::Full;
  static inline Grade source_ = Grade::Full;
};

}  // namespace plat
