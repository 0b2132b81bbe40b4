/*
 * Answers calls from per-name settings and keeps a record of them, including those that fail. Each
 * call is judged, recorded and given its result before the hook runs, so answers the hook changes
 * take effect from the next call.
 */
#include "platform/bridge/RecordingHost.h"

namespace bridge {

void RecordingHost::set_missing(std::string name, bool missing) {
  if (missing) {
    missing_.insert(std::move(name));
  } else {
    missing_.erase(name);
  }
}

std::optional<HostValue> RecordingHost::call_static(std::string_view class_path, std::string_view name,
                                                    std::string_view signature,
                                                    std::span<const HostValue> args) {
  const std::optional<MethodSignature> sig = parse_signature(signature);
  // Missing marks go by name alone, whatever the class or signature.
  const bool found = sig && sig->accepts(args) && !missing_.contains(name);
  calls_.push_back(Call{std::string(class_path), std::string(name), std::string(signature),
                        std::vector<HostValue>(args.begin(), args.end()), found});
  std::optional<HostValue> result;
  if (found) {
    result = HostValue::neutral(sig->result);
    const auto it = answers_.find(name);
    if (it != answers_.end() && it->second.kind == sig->result) result = it->second;
  }
  if (hook_) {
    // A copy: the hook may make further calls, which grow the record.
    const Call call = calls_.back();
    hook_(call);
  }
  return result;
}

int RecordingHost::count(std::string_view name) const {
  int n = 0;
  for (const Call& c : calls_) n += c.name == name ? 1 : 0;
  return n;
}

// The pointer refers into calls_, so a further recorded call or clear() can invalidate it; copy
// the Call to keep it longer.
const RecordingHost::Call* RecordingHost::last(std::string_view name) const {
  for (auto it = calls_.rbegin(); it != calls_.rend(); ++it) {
    if (it->name == name) return &*it;
  }
  return nullptr;
}

}  // namespace bridge
