/*
 * Runs the game on a counted frame clock while its input is recorded or played back. Recorder and
 * replayer wrap the backend at poll_event: one writes down what passes through, the other adds
 * scripted events, both timed by the FrameClock that RunSessionFrames advances. Salts travel
 * separately, through a hook on HandRecorder; the recording hook refers to the recorder, so
 * EndSessionSalts has to remove it before the recorder goes.
 */
#include "app/InputSession.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>
#include <filesystem>
#include <system_error>

#include "app/ShotSeries.h"
#include "platform/engine/DesignSize.h"
#include "platform/engine/Director.h"
#include "platform/os/Clock.h"
#include "profile/AppManager.h"

namespace {

bool is_touch(plat::WindowEvent::Kind kind) {
  return kind == plat::WindowEvent::Kind::TouchBegan || kind == plat::WindowEvent::Kind::TouchMoved ||
         kind == plat::WindowEvent::Kind::TouchEnded;
}

}  // namespace

InputRecorder::InputRecorder(plat::RenderBackend& inner, const FrameClock& clock, std::FILE* out,
                             int64_t start_time)
    : ForwardingBackend(inner), clock_(clock), out_(out) {
  if (out_) {
    std::fprintf(out_, "%s\n", FormatTimeLine(start_time).c_str());
    std::fflush(out_);
  }
}

bool InputRecorder::poll_event(plat::WindowEvent& out) {
  if (!inner_.poll_event(out)) return false;
  if (is_touch(out.kind)) {
    // A touch at x = -3 becomes 0; ParseInputScript would refuse the whole recording over a point
    // outside the surface.
    out.design.x = std::clamp(out.design.x, 0.f, plat::kDesignWidth);
    out.design.y = std::clamp(out.design.y, 0.f, plat::kDesignHeight);
  }
  const std::string line = FormatInputEvent(clock_.ms(), out);
  // An event without a text form, such as a quit, is not written but still reaches the game.
  if (out_ && !line.empty()) {
    std::fprintf(out_, "%s\n", line.c_str());
    std::fflush(out_);
  }
  return true;
}

void InputRecorder::record_salt(const history::Salt& salt) {
  if (!out_) return;
  std::fprintf(out_, "%s\n", FormatSaltLine(salt).c_str());
  std::fflush(out_);
}

void RecordSessionSalts(HandRecorder& hands, InputRecorder& recorder) {
  hands.set_derived_salt(false);
  hands.set_salt_hook([&recorder](const history::Salt& drawn) {
    recorder.record_salt(drawn);
    return drawn;
  });
}

void ReplaySessionSalts(HandRecorder& hands, std::vector<history::Salt> salts) {
  hands.set_derived_salt(true);
  // The hook owns the salts and its place among them, so unlike the recording hook it needs
  // nothing outside to stay alive.
  hands.set_salt_hook([salts = std::move(salts), next = std::size_t{0}](const history::Salt& drawn) mutable {
    return next < salts.size() ? salts[next++] : drawn;
  });
}

void EndSessionSalts(HandRecorder& hands) { hands.set_salt_hook({}); }

InputReplayer::InputReplayer(plat::RenderBackend& inner, const FrameClock& clock, std::vector<InputEvent> events)
    : ForwardingBackend(inner), clock_(clock), events_(std::move(events)) {}

bool InputReplayer::poll_event(plat::WindowEvent& out) {
  if (inner_.poll_event(out)) return true;
  // An event recorded in frame 1 carries 16 ms, and 1 * 1000 >= 16 * 60 makes it due in frame 1
  // again, although the time was rounded down.
  if (next_ >= events_.size() || !clock_.reached(events_[next_].ms)) return false;
  out = events_[next_++].event;
  return true;
}

const std::vector<std::string>& SaveFileNames() {
  static const std::vector<std::string> names = {kProfileMainFile, kProfileByteFile, kProfileGuideFile};
  return names;
}

bool CopySaveFiles(const std::string& from, const std::string& to) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::create_directories(to, ec);
  // The error code is not consulted; what counts is that the directory is there afterwards.
  if (!fs::is_directory(to)) return false;
  bool ok = true;
  for (const std::string& name : SaveFileNames()) {
    const fs::path source = fs::path(from) / name, target = fs::path(to) / name;
    if (fs::exists(source)) {
      // The copy stands left of `&&`, so the remaining files are still handled after one has
      // failed.
      ok = fs::copy_file(source, target, fs::copy_options::overwrite_existing, ec) && ok;
    } else {
      fs::remove(target, ec);
      ok = !fs::exists(target) && ok;
    }
  }
  return ok;
}

std::string RecordingDataDir(const std::string& recording) { return recording + ".data"; }

int64_t SessionCalendar(int64_t start_time, const FrameClock& clock, bool frozen) {
  // Whole division: frame 59 still has the start time, frame 60 is one second later.
  return frozen ? start_time : start_time + clock.frames() / FrameClock::kFramesPerSecond;
}

void RunSessionFrames(FrameClock& clock, int64_t start_time, bool frozen_calendar, bool real_time,
                      const std::function<bool()>& done, const std::function<void()>& after_frame) {
  using steady = std::chrono::steady_clock;
  plat::Director& director = plat::Director::instance();
  const steady::time_point begin = steady::now();
  constexpr double kFrame = 1.0 / FrameClock::kFramesPerSecond;
  while (!director.ended() && !(done && done())) {
    // Set from the frames already completed, so on a new clock the first frame sees the start time
    // itself.
    os::set_fixed_calendar_seconds(SessionCalendar(start_time, clock, frozen_calendar));
    director.frame(kFrame);
    clock.advance();
    if (after_frame) after_frame();
    // The deadline is counted from `begin` and not from the last frame, so small delays do not add
    // up.
    if (real_time)
      std::this_thread::sleep_until(begin + std::chrono::duration_cast<steady::duration>(
                                                std::chrono::duration<double>(kFrame * clock.frames())));
  }
}

int RunReplay(FrameClock& clock, int64_t start_time, bool frozen_calendar, int64_t last_event_ms,
              const ReplayOutput& output) {
  const bool one_picture = output.screenshot_seconds >= 0;
  // Rounded to the nearest frame: 2.5 s is frame 150.
  const int64_t picture_frame = std::llround(output.screenshot_seconds * FrameClock::kFramesPerSecond);
  const int64_t end_ms = last_event_ms + 1000;
  int status = 0;
  ShotSeries shots(output.shots_dir, output.shot_every);
  RunSessionFrames(
      clock, start_time, frozen_calendar, false,
      [&] { return one_picture ? clock.frames() >= picture_frame : clock.reached(end_ms); },
      [&] {
        const double seconds = static_cast<double>(clock.frames()) / FrameClock::kFramesPerSecond;
        // A picture that fails changes the result but does not stop the replay.
        if (!shots.take_due(seconds)) status = 1;
      });
  if (one_picture && !SaveScreenPicture(output.screenshot_path)) status = 1;
  return status;
}
