/*
 * Keeps registered C++ handlers in a list and answers host calls from it. Adding parses the
 * signature once and stores the result, so a call only compares the three texts, checks its
 * arguments against the stored form and runs the handler.
 */
#include "platform/bridge/MethodTable.h"

#include <algorithm>

namespace bridge {

const MethodTable::Method* MethodTable::find(std::string_view class_path, std::string_view name,
                                             std::string_view signature) const {
  for (const Method& m : methods_) {
    if (m.class_path == class_path && m.name == name && m.signature == signature) return &m;
  }
  return nullptr;
}

bool MethodTable::add(std::string_view class_path, std::string_view name, std::string_view signature,
                      Handler handler) {
  const std::optional<MethodSignature> parsed = parse_signature(signature);
  if (!parsed || !handler) return false;
  // Removing first keeps at most one entry per class, name and signature. It follows the checks
  // above, so a rejected registration leaves the existing method in place.
  remove(class_path, name, signature);
  methods_.push_back(Method{std::string(class_path), std::string(name), std::string(signature), *parsed,
                            std::move(handler)});
  return true;
}

bool MethodTable::remove(std::string_view class_path, std::string_view name, std::string_view signature) {
  return std::erase_if(methods_, [&](const Method& m) {
           return m.class_path == class_path && m.name == name && m.signature == signature;
         }) > 0;
}

bool MethodTable::contains(std::string_view class_path, std::string_view name, std::string_view signature) const {
  return find(class_path, name, signature) != nullptr;
}

std::optional<HostValue> MethodTable::call_static(std::string_view class_path, std::string_view name,
                                                  std::string_view signature, std::span<const HostValue> args) {
  const Method* m = find(class_path, name, signature);
  if (!m || !m->parsed.accepts(args)) return std::nullopt;
  // A copy, so that a handler may change the table while it runs.
  const Handler handler = m->handler;
  // Read before the handler runs, because a handler that adds or removes methods can leave m
  // dangling.
  const ValueKind result_kind = m->parsed.result;
  HostValue result = handler(args);
  // For example, a handler registered under "()I" that returns none() gives the caller Int 0.
  if (result.kind != result_kind) return HostValue::neutral(result_kind);
  return result;
}

}  // namespace bridge
