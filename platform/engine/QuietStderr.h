#pragma once
// Points the process's standard error stream at /dev/null for the life of the
// object. The image and sound decoders under the backends print complaints
// about damaged files straight to standard error; a damaged asset must give
// nothing and say nothing, so every first decode runs inside one of these.
// Main thread only; nesting is fine. Where the stream cannot be redirected
// the object does nothing.
namespace plat {

class QuietStderr {
 public:
  QuietStderr();
  ~QuietStderr();
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;  // the stream's own descriptor, kept while redirected
};

}  // namespace plat
