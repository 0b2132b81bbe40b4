#pragma once
// A host double for tests: every static method of every class exists and is
// answered with the neutral result, unless a test injects an answer or marks
// a method missing. Every call is recorded with its class, name, signature
// and arguments, and a test may react to each call (for example by
// delivering a host value, as a real host would later).
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bridge/HostBridge.h"

namespace bridge {

class RecordingHost final : public Transport {
 public:
  struct Call {
    std::string class_path;
    std::string name;
    std::string signature;
    std::vector<HostValue> args;
    // False when the call found no method (marked missing, or a signature
    // that does not fit the arguments); it then gave nullopt.
    bool found = false;
  };

  std::optional<HostValue> call_static(std::string_view class_path, std::string_view name,
                                       std::string_view signature,
                                       std::span<const HostValue> args) override;

  // Every later call of the method `name` that fits answers `value` (when its
  // kind is the signature's result kind; otherwise the neutral result).
  void answer(std::string name, HostValue value) { answers_[std::move(name)] = std::move(value); }

  // Calls of `name` find no method from now on (or again, with false).
  void set_missing(std::string name, bool missing = true);

  // Runs after each recorded call.
  void on_call(std::function<void(const Call&)> hook) { hook_ = std::move(hook); }

  const std::vector<Call>& calls() const { return calls_; }
  // The number of recorded calls of `name`, and the last one (nullptr if none).
  int count(std::string_view name) const;
  const Call* last(std::string_view name) const;
  // Forgets the recorded calls (answers and missing marks stay).
  void clear() { calls_.clear(); }

 private:
  std::map<std::string, HostValue, std::less<>> answers_;
  std::set<std::string, std::less<>> missing_;
  std::function<void(const Call&)> hook_;
  std::vector<Call> calls_;
};

}  // namespace bridge
