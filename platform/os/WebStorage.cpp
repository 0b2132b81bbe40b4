#include "platform/os/WebStorage.h"

#include <emscripten.h>

#include <cstdio>

#include "platform/os/Files.h"

namespace os::web {
namespace {

// The page's store (web/store.js) decides when the flush runs.
EM_JS(void, page_request_flush, (), {
  if (Module.ambrellStore) Module.ambrellStore.requestFlush();
});

std::function<void(const std::string&)>& failure_handler() {
  static std::function<void(const std::string&)> handler;
  return handler;
}

// The disk store (the in-memory directory) with a flush after each change.
class PersistentStore final : public FileStore {
 public:
  explicit PersistentStore(FileStore& disk) : disk_(disk) {}

  FileInfo stat(const std::string& name) override { return disk_.stat(name); }
  FileStatus read(const std::string& name, std::span<uint8_t> out, size_t& got) override {
    return disk_.read(name, out, got);
  }
  FileStatus write_atomic(const std::string& name, std::span<const uint8_t> data) override {
    return flushed(disk_.write_atomic(name, data));
  }
  // The page's flush writes the grown file's bytes as they now are.
  FileStatus append(const std::string& name, std::span<const uint8_t> data, int64_t expected_size) override {
    return appended(disk_.append(name, data, expected_size));
  }
  FileStatus rename(const std::string& name, const std::string& new_name) override {
    return flushed(disk_.rename(name, new_name));
  }
  // A second tab is kept out by the page's Web Lock; inside one tab this
  // lock is always free.
  FileStatus lock(const std::string& lock_name) override { return disk_.lock(lock_name); }
  FileStatus check_lock(const std::string& lock_name) override { return disk_.check_lock(lock_name); }
  int remove_temporaries(const std::string& name) override {
    const int removed = disk_.remove_temporaries(name);
    if (removed > 0) page_request_flush();
    return removed;
  }
  std::string path(const std::string& name) const override { return disk_.path(name); }

 private:
  static FileStatus flushed(FileStatus status) {
    // A directory flush that failed still put the new file in place.
    if (status.ok() || status.step == FileStep::DirFsync) page_request_flush();
    return status;
  }
  // An append that failed part way may have grown the file too: its bytes
  // are flushed as they are, so that the store holds what the directory does.
  static FileStatus appended(FileStatus status) {
    if (status.ok() || status.step != FileStep::Open) page_request_flush();
    return status;
  }
  FileStore& disk_;
};

}  // namespace

void install_persistent_store() {
  static PersistentStore store(files());
  set_files(&store);
}

void set_flush_failure_handler(std::function<void(const std::string& reason)> handler) {
  failure_handler() = std::move(handler);
}

}  // namespace os::web

// Called by the page when a flush did not reach IndexedDB.
extern "C" EMSCRIPTEN_KEEPALIVE void ambrell_web_flush_failed(const char* reason) {
  const std::string text = reason ? reason : "unknown reason";
  if (auto& handler = os::web::failure_handler()) {
    handler(text);
  } else {
    std::fprintf(stderr, "ambrell: saving to the browser's storage failed: %s\n", text.c_str());
  }
}
