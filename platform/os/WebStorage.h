#pragma once
// The browser build's persistent writable directory. The wasm file system
// keeps the directory in memory; the page keeps a copy of its files in
// IndexedDB (one record per file, every flush one transaction, so a reload in
// the middle of a flush finds the old records or the new ones). After every
// successful write or rename the page is asked to flush; it keeps one flush
// in flight and lets the changes made meanwhile join the next one.
#include <functional>
#include <string>

namespace os::web {

// Makes the process-wide file store the disk store of the writable directory
// with a flush request after every change that succeeded.
void install_persistent_store();

// Receives the page's reason whenever a flush fails (storage full, storage
// refused). Without a handler the reason goes to standard error.
void set_flush_failure_handler(std::function<void(const std::string& reason)> handler);

}  // namespace os::web
