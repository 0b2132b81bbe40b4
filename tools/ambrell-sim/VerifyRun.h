#pragma once
// ambrell-sim --verify FILE: every hand of a history file (or of its JSON
// lines export) checked by the verifier, one JSON line per hand and a
// summary on standard output.
#include <string>

namespace sim {

// 0 when every hand verifies, 1 when any does not (or a frame is damaged),
// 2 when the file cannot be read as a history.
int run_verify(const std::string& path);

}  // namespace sim
