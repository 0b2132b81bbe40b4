#pragma once
// The host bridge transport: calls of static methods on a named class of the
// host application, looked up by method name and JNI type signature. The
// game's host calls go through the process-wide transport; which one that is
// (a Java VM, the desktop host, a test double) is chosen at start-up.
//
// This header carries no JNI or SDL types, so that further transports can be
// added without the callers seeing them.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace bridge {

// The Java types the host calls use.
enum class ValueKind : uint8_t {
  Void,    // V (results only)
  Int,     // I, 32-bit
  Long,    // J, 64-bit
  Bool,    // Z
  String,  // Ljava/lang/String;
};

// One argument or result of a host call. `number` holds Int, Long and Bool
// (0 or 1); `text` holds String as UTF-8.
struct HostValue {
  ValueKind kind = ValueKind::Void;
  int64_t number = 0;
  std::string text;

  static HostValue none() { return {}; }
  static HostValue of_int(int32_t v) { return {ValueKind::Int, v, {}}; }
  static HostValue of_long(int64_t v) { return {ValueKind::Long, v, {}}; }
  static HostValue of_bool(bool v) { return {ValueKind::Bool, v ? 1 : 0, {}}; }
  static HostValue of_string(std::string v) { return {ValueKind::String, 0, std::move(v)}; }

  // The neutral result of a kind: nothing, 0, false or the empty text.
  static HostValue neutral(ValueKind kind) { return {kind, 0, {}}; }

  bool operator==(const HostValue&) const = default;
};

// A parsed method signature such as "(IJ)V".
struct MethodSignature {
  static constexpr int kMaxArgs = 8;
  std::array<ValueKind, kMaxArgs> args{};
  int arg_count = 0;
  ValueKind result = ValueKind::Void;

  // True when `values` are exactly as many as the arguments, kind by kind.
  bool accepts(std::span<const HostValue> values) const;
};

// Parses a JNI method signature made of the types above; nullopt for any
// other type, a malformed text or more than kMaxArgs arguments.
std::optional<MethodSignature> parse_signature(std::string_view signature);

class Transport {
 public:
  virtual ~Transport() = default;

  // Looks up the static method `name` with the JNI signature `signature` on
  // the class `class_path` (slash-separated, "com/vantu/assist/G") and calls
  // it with `args`. Returns the method's result (of the signature's result
  // kind), or nullopt when the class or the method cannot be found, the
  // arguments do not fit the signature, or the call failed; nothing is left
  // pending on the host side in that case.
  virtual std::optional<HostValue> call_static(std::string_view class_path, std::string_view name,
                                               std::string_view signature,
                                               std::span<const HostValue> args) = 0;
};

// The process-wide transport. Until set_transport() is called it is a
// transport on which no method exists (every call gives nullopt).
Transport& transport();

// Installs `t` as the process-wide transport (not owned; nullptr restores the
// empty transport).
void set_transport(Transport* t);

// Installs a transport for the life of a scope and puts the previous one back.
class ScopedTransport {
 public:
  explicit ScopedTransport(Transport& t) : previous_(&transport()) { set_transport(&t); }
  ~ScopedTransport() { set_transport(previous_); }
  ScopedTransport(const ScopedTransport&) = delete;
  ScopedTransport& operator=(const ScopedTransport&) = delete;

 private:
  Transport* previous_;
};

}  // namespace bridge
