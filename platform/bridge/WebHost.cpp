#include "platform/bridge/WebHost.h"

#include <emscripten.h>

#include <cstdlib>
#include <cstring>

namespace bridge {
namespace {

WebHost* g_current = nullptr;

// Arguments cross as one text: each value on its own line, kind letter first
// ("I12", "J-4", "Z1", "S<text>"), texts with "\\" and line ends escaped.
std::string encode_args(std::span<const HostValue> args) {
  std::string out;
  for (const HostValue& v : args) {
    switch (v.kind) {
      case ValueKind::Int: out += 'I'; out += std::to_string(v.number); break;
      case ValueKind::Long: out += 'J'; out += std::to_string(v.number); break;
      case ValueKind::Bool: out += v.number ? "Z1" : "Z0"; break;
      case ValueKind::String:
        out += 'S';
        for (char c : v.text) {
          if (c == '\\') out += "\\\\";
          else if (c == '\n') out += "\\n";
          else out += c;
        }
        break;
      case ValueKind::Void: break;
    }
    out += '\n';
  }
  return out;
}

// The page's answer: null when it has no such method, else the result text
// (a number, or the text itself for a String result), allocated with malloc.
// The page's host decodes the arguments (no backslash may appear here).
EM_JS(char*, page_host_call, (const char* cls, const char* name, const char* sig, const char* args), {
  var host = globalThis.AmbrellHost;
  if (!host) return 0;
  var result = host.callEncoded(UTF8ToString(cls), UTF8ToString(name), UTF8ToString(sig), UTF8ToString(args));
  if (result === undefined || result === null) return 0;
  var text = String(result);
  var size = lengthBytesUTF8(text) + 1;
  var out = _malloc(size);
  stringToUTF8(text, out, size);
  return out;
});

HostValue result_of(ValueKind kind, const std::string& text) {
  switch (kind) {
    case ValueKind::Void: return HostValue::none();
    case ValueKind::String: return HostValue::of_string(text);
    case ValueKind::Bool: return HostValue::of_bool(text == "true" || text == "1");
    case ValueKind::Int: return HostValue::of_int(static_cast<int32_t>(std::strtol(text.c_str(), nullptr, 10)));
    case ValueKind::Long: return HostValue::of_long(std::strtoll(text.c_str(), nullptr, 10));
  }
  return HostValue::none();
}

}  // namespace

WebHost::WebHost() { g_current = this; }

WebHost::~WebHost() {
  if (g_current == this) g_current = nullptr;
}

WebHost* WebHost::current() { return g_current; }

std::optional<HostValue> WebHost::call_static(std::string_view class_path, std::string_view name,
                                              std::string_view signature, std::span<const HostValue> args) {
  const std::optional<MethodSignature> parsed = parse_signature(signature);
  if (!parsed || !parsed->accepts(args)) return std::nullopt;
  const std::string cls(class_path), method(name), sig(signature), encoded = encode_args(args);
  char* answer = page_host_call(cls.c_str(), method.c_str(), sig.c_str(), encoded.c_str());
  if (!answer) return std::nullopt;
  HostValue result = result_of(parsed->result, answer);
  std::free(answer);
  return result;
}

}  // namespace bridge

// The page's answers.
extern "C" {

EMSCRIPTEN_KEEPALIVE void ambrell_host_send_int_value(int32_t value) {
  if (bridge::WebHost* host = bridge::WebHost::current()) host->queue_value(value);
}

EMSCRIPTEN_KEEPALIVE void ambrell_host_app_info(const char* t0, const char* t1, const char* t2, const char* t3,
                                                const char* t4, const char* t5, int32_t value1, int32_t value2) {
  bridge::WebHost* host = bridge::WebHost::current();
  if (!host) return;
  bridge::AppInfo info;
  const char* texts[6] = {t0, t1, t2, t3, t4, t5};
  for (int i = 0; i < 6; ++i) info.texts[static_cast<size_t>(i)] = texts[i] ? texts[i] : "";
  info.value1 = value1;
  info.value2 = value2;
  host->queue_app_info(std::move(info));
}

}  // extern "C"
