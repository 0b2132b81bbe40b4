/*
 * Parses JNI signatures into argument and result kinds, checks argument lists against them, and
 * holds the process-wide transport pointer. That pointer starts at an empty transport and falls
 * back to it on null, so callers can use transport() without a null check.
 */
#include "platform/bridge/HostBridge.h"

namespace bridge {
namespace {

// Reads one type at `pos`, advancing it; nullopt for a type the bridge does
// not carry.
std::optional<ValueKind> parse_type(std::string_view s, size_t& pos) {
  if (pos >= s.size()) return std::nullopt;
  switch (s[pos]) {
    case 'V': ++pos; return ValueKind::Void;
    case 'I': ++pos; return ValueKind::Int;
    case 'J': ++pos; return ValueKind::Long;
    case 'Z': ++pos; return ValueKind::Bool;
    case 'L': {
      constexpr std::string_view kString = "Ljava/lang/String;";
      // Any other object type, such as Ljava/lang/Object;, is refused; array types end in the
      // default case.
      if (s.substr(pos, kString.size()) != kString) return std::nullopt;
      pos += kString.size();
      return ValueKind::String;
    }
    default: return std::nullopt;
  }
}

// The transport in place before any other is installed: nothing exists.
class EmptyTransport final : public Transport {
 public:
  std::optional<HostValue> call_static(std::string_view, std::string_view, std::string_view,
                                       std::span<const HostValue>) override {
    return std::nullopt;
  }
};

EmptyTransport g_empty;
Transport* g_transport = &g_empty;

}  // namespace

bool MethodSignature::accepts(std::span<const HostValue> values) const {
  if (values.size() != static_cast<size_t>(arg_count)) return false;
  for (int i = 0; i < arg_count; ++i) {
    if (values[i].kind != args[i]) return false;
  }
  return true;
}

std::optional<MethodSignature> parse_signature(std::string_view s) {
  if (s.empty() || s[0] != '(') return std::nullopt;
  MethodSignature sig;
  size_t pos = 1;
  // For "(IJ)V" the loop stores Int and Long and stops with pos on ')', leaving V to be read as
  // the result.
  while (pos < s.size() && s[pos] != ')') {
    const auto kind = parse_type(s, pos);
    // The count is tested before the store, so a ninth argument fails the parse and is not written
    // past args.
    if (!kind || *kind == ValueKind::Void || sig.arg_count == MethodSignature::kMaxArgs) return std::nullopt;
    sig.args[sig.arg_count++] = *kind;
  }
  if (pos >= s.size()) return std::nullopt;  // no ')'
  ++pos;
  const auto result = parse_type(s, pos);
  // Text after the result type, as in "()VI", makes the signature malformed.
  if (!result || pos != s.size()) return std::nullopt;
  sig.result = *result;
  return sig;
}

Transport& transport() { return *g_transport; }

void set_transport(Transport* t) { g_transport = t ? t : &g_empty; }

}  // namespace bridge
