#pragma once
// Recording and replaying a session's input, so that any run can be played
// again screen for screen. Both run the game on a clock stepped exactly one
// frame (1/60 s) per frame, with the calendar at the start time plus the
// game time, so that every random decision seeded from the calendar comes
// out the same.
//
// The recorder and the replayer sit between the director and the real
// backend: they draw through it unchanged and see (recorder) or supply
// (replayer) the window events the director polls. They do not own the
// backend they wrap; it must outlive them.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/InputScript.h"
#include "flow/HandRecorder.h"
#include "platform/gfx/Backend.h"

// Counts the frames run since the start; game time is frames / 60.
class FrameClock {
 public:
  static constexpr int64_t kFramesPerSecond = 60;

  int64_t frames() const { return frames_; }
  void advance() { ++frames_; }
  // Milliseconds at the start of the current frame, rounded down.
  int64_t ms() const { return frames_ * 1000 / kFramesPerSecond; }
  // True when the current frame starts at or after `ms`.
  bool reached(int64_t ms) const { return frames_ * 1000 >= ms * kFramesPerSecond; }

 private:
  int64_t frames_ = 0;
};

// Forwards every call to the wrapped backend.
class ForwardingBackend : public plat::RenderBackend {
 public:
  explicit ForwardingBackend(plat::RenderBackend& inner) : inner_(inner) {}
  // A copy would wrap the original's backend, not the original: wrap a
  // forwarding backend by passing it as a plain RenderBackend.
  ForwardingBackend(const ForwardingBackend&) = delete;
  ForwardingBackend& operator=(const ForwardingBackend&) = delete;
  plat::TexturePtr load_image(const std::string& path) override { return inner_.load_image(path); }
  plat::TexturePtr render_text(const std::string& font_path, int size_px, const std::string& text,
                               plat::Color color, plat::TextAlign align) override {
    return inner_.render_text(font_path, size_px, text, color, align);
  }
  void begin_frame() override { inner_.begin_frame(); }
  Kept kept_frame() const override { return inner_.kept_frame(); }
  void begin_partial_frame() override { inner_.begin_partial_frame(); }
  plat::Rect partial_area(plat::Rect area) override { return inner_.partial_area(area); }
  void draw_texture(const plat::Texture& tex, float sx, float sy, float sw, float sh, const plat::Point corners[4],
                    plat::Color tint) override {
    inner_.draw_texture(tex, sx, sy, sw, sh, corners, tint);
  }
  void draw_polygon(std::span<const plat::Point> points, plat::Color color) override {
    inner_.draw_polygon(points, color);
  }
  void set_clip(float x, float y, float w, float h) override { inner_.set_clip(x, y, w, h); }
  void end_frame() override { inner_.end_frame(); }
  bool save_png(const std::string& path) override { return inner_.save_png(path); }
  bool poll_event(plat::WindowEvent& out) override { return inner_.poll_event(out); }

 protected:
  plat::RenderBackend& inner_;
};

// Writes every input event the wrapped backend delivers, at the game time
// of the frame that polls it, one flushed line each (a killed run keeps what
// it recorded). Touch points are held inside the design surface, for the
// game and the file alike.
class InputRecorder final : public ForwardingBackend {
 public:
  // Writes the "time" line at once; `out` stays owned by the caller.
  InputRecorder(plat::RenderBackend& inner, const FrameClock& clock, std::FILE* out, int64_t start_time);
  bool poll_event(plat::WindowEvent& out) override;
  // Writes a hand's salt line (flushed, like the events).
  void record_salt(const history::Salt& salt);

 private:
  const FrameClock& clock_;
  std::FILE* out_;
};

// Delivers the script's events, each in the first frame that starts at or
// after its time, after whatever the wrapped backend itself reports (a quit).
class InputReplayer final : public ForwardingBackend {
 public:
  InputReplayer(plat::RenderBackend& inner, const FrameClock& clock, std::vector<InputEvent> events);
  bool poll_event(plat::WindowEvent& out) override;
  bool finished() const { return next_ >= events_.size(); }

 private:
  const FrameClock& clock_;
  std::vector<InputEvent> events_;
  std::size_t next_ = 0;
};

// A recorded session is a player's own game: each hand's salt is drawn from
// the system's random source and written into `recorder`'s file, so that the
// replay gives the hand the same salt and the history the same bytes. The
// recorder must outlive the hands dealt; EndSessionSalts lets it go.
void RecordSessionSalts(HandRecorder& hands, InputRecorder& recorder);
// A replay gives the hands the recording's salts in the order they were
// dealt; once they run out (a recording made without them) the salt is
// derived as in any run that must repeat.
void ReplaySessionSalts(HandRecorder& hands, std::vector<history::Salt> salts);
// The hands' salts are drawn again without a session's hook.
void EndSessionSalts(HandRecorder& hands);

// The profile's files a recording keeps: the two save files and the guide file.
const std::vector<std::string>& SaveFileNames();
// Makes `to` hold exactly the save files `from` holds (a file missing in
// `from` is removed from `to`); creates `to`. False when a copy fails.
bool CopySaveFiles(const std::string& from, const std::string& to);
// Where a recording keeps its copy of the save files: FILE + ".data".
std::string RecordingDataDir(const std::string& recording);

// The calendar during a recorded or replayed run: the start time plus the
// whole seconds of game time; a frozen calendar stays at the start time.
int64_t SessionCalendar(int64_t start_time, const FrameClock& clock, bool frozen);

// Runs frames of exactly 1/60 s on `clock` until the director ends or
// `done()` is true before a frame: before each frame the calendar is set
// (SessionCalendar), after it `after_frame()` runs. With `real_time` the
// frames are paced at 60 a second on the wall clock.
void RunSessionFrames(FrameClock& clock, int64_t start_time, bool frozen_calendar, bool real_time,
                      const std::function<bool()>& done, const std::function<void()>& after_frame);

// How a replay run ends and what it leaves behind.
struct ReplayOutput {
  double screenshot_seconds = -1;  // >= 0: one picture at this time, then end
  std::string screenshot_path;
  std::string shots_dir;  // not empty: a picture every shot_every seconds
  double shot_every = 0;
};

// Runs a replay to its end: with a screenshot time, that many seconds and
// then the picture; otherwise until one second after `last_event_ms`, with a
// picture every shot_every seconds when a shots folder is given. Returns 0,
// or 1 when a picture could not be written (said on standard error).
int RunReplay(FrameClock& clock, int64_t start_time, bool frozen_calendar, int64_t last_event_ms,
              const ReplayOutput& output);
