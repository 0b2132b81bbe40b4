/*
 * Carries bridge calls into a Java VM through JNI. A call checks its arguments against the
 * signature, gets the thread's JNIEnv, finds the class and method, converts the arguments,
 * invokes, and turns the result back into a HostValue. The VM pointer is shared by the whole
 * process, while the record of an attachment belongs to each thread. Failures clear the Java
 * exception before returning, because later JNI calls on that thread need a clean state.
 */
#include "platform/bridge/JniTransport.h"

#include <array>

#include "platform/bridge/Utf16.h"

namespace bridge::jni {
namespace {

// The string conversions cast between jchar and char16_t pointers, which relies on equal unit
// size.
static_assert(sizeof(jchar) == sizeof(char16_t));

JavaVM* g_vm = nullptr;

// Detaches the thread at its end when the bridge attached it.
struct ThreadAttachment {
  // Set only when current_env() did the attaching, so a thread the VM already knew is never
  // detached here. It keeps its own pointer, so changing g_vm later does not alter which VM the
  // thread leaves.
  JavaVM* vm = nullptr;
  ~ThreadAttachment() {
    if (vm) vm->DetachCurrentThread();
  }
};
thread_local ThreadAttachment t_attachment;

// Local references made during one call, released together.
class LocalRefs {
 public:
  explicit LocalRefs(JNIEnv* env) : env_(env) {}
  LocalRefs(const LocalRefs&) = delete;
  LocalRefs& operator=(const LocalRefs&) = delete;
  ~LocalRefs() {
    for (int i = 0; i < count_; ++i) env_->DeleteLocalRef(refs_[i]);
  }
  void keep(jobject ref) {
    if (ref) refs_[count_++] = ref;
  }

 private:
  JNIEnv* env_;
  // Room for the worst case of one call: the class, kMaxArgs string arguments and one string
  // result. keep() does no bounds check, so another kept reference per call needs a larger array.
  std::array<jobject, MethodSignature::kMaxArgs + 2> refs_{};
  int count_ = 0;
};

// Fills `out` from `args` (which fit the signature); false when a string
// cannot be made.
bool to_jvalues(JNIEnv* env, std::span<const HostValue> args, LocalRefs& refs,
                std::array<jvalue, MethodSignature::kMaxArgs>& out) {
  // The caller must have run accepts() first: it bounds args.size() to the slots in out and
  // matches each kind to the jvalue member the method will read.
  for (size_t i = 0; i < args.size(); ++i) {
    const HostValue& a = args[i];
    switch (a.kind) {
      case ValueKind::Int: out[i].i = static_cast<jint>(a.number); break;
      case ValueKind::Long: out[i].j = static_cast<jlong>(a.number); break;
      case ValueKind::Bool: out[i].z = a.number ? JNI_TRUE : JNI_FALSE; break;
      case ValueKind::String: {
        jstring s = new_string(env, a.text);
        if (!s) return false;
        refs.keep(s);
        out[i].l = s;
        break;
      }
      case ValueKind::Void: return false;
    }
  }
  return true;
}

// Calls the method and converts its result; the caller checks for a thrown
// exception afterwards.
HostValue invoke(JNIEnv* env, jclass cls, jmethodID method, ValueKind result, const jvalue* args,
                 LocalRefs& refs) {
  switch (result) {
    case ValueKind::Void: env->CallStaticVoidMethodA(cls, method, args); return HostValue::none();
    case ValueKind::Int: return HostValue::of_int(env->CallStaticIntMethodA(cls, method, args));
    case ValueKind::Long: return HostValue::of_long(env->CallStaticLongMethodA(cls, method, args));
    case ValueKind::Bool:
      return HostValue::of_bool(env->CallStaticBooleanMethodA(cls, method, args) != JNI_FALSE);
    case ValueKind::String: {
      auto s = static_cast<jstring>(env->CallStaticObjectMethodA(cls, method, args));
      refs.keep(s);
      // After a throw the string must not be read, since JNI string functions may not run with an
      // exception pending. The exception stays set so that call_static sees it and gives nullopt.
      if (env->ExceptionCheck()) return HostValue::neutral(ValueKind::String);
      return HostValue::of_string(to_utf8(env, s));
    }
  }
  return HostValue::none();
}

}  // namespace

void set_java_vm(JavaVM* vm) { g_vm = vm; }

JavaVM* java_vm() { return g_vm; }

bool set_java_vm_from(JNIEnv* env) {
  JavaVM* vm = nullptr;
  if (!env || env->GetJavaVM(&vm) != JNI_OK || !vm) return false;
  set_java_vm(vm);
  return true;
}

void install(JavaVM* vm) {
  // A function static, because set_transport() keeps only the pointer and the object must outlive
  // this call. Repeated installs reuse it and just change the VM.
  static JniTransport transport;
  set_java_vm(vm);
  set_transport(&transport);
}

JNIEnv* current_env() {
  if (!g_vm) return nullptr;
  void* env = nullptr;
  const jint state = g_vm->GetEnv(&env, JNI_VERSION_1_6);
  if (state == JNI_OK) return static_cast<JNIEnv*>(env);
  // Only a detached thread is worth attaching; another state, such as an unsupported JNI version,
  // gives nullptr.
  if (state != JNI_EDETACHED) return nullptr;
  // Attached as a daemon so that an attached helper thread never holds up the
  // VM's shutdown.
  if (g_vm->AttachCurrentThreadAsDaemon(&env, nullptr) != JNI_OK) return nullptr;
  t_attachment.vm = g_vm;
  return static_cast<JNIEnv*>(env);
}

bool clear_exception(JNIEnv* env) {
  if (!env->ExceptionCheck()) return false;
  env->ExceptionClear();
  return true;
}

std::string to_utf8(JNIEnv* env, jstring text) {
  if (!text) return {};
  const jsize length = env->GetStringLength(text);
  const jchar* chars = env->GetStringChars(text, nullptr);
  if (!chars) {
    clear_exception(env);
    return {};
  }
  std::string out =
      utf16_to_utf8(std::u16string_view(reinterpret_cast<const char16_t*>(chars), static_cast<size_t>(length)));
  // The characters are copied into out before this release, after which chars is no longer valid.
  env->ReleaseStringChars(text, chars);
  return out;
}

jstring new_string(JNIEnv* env, std::string_view utf8) {
  const std::u16string units = utf8_to_utf16(utf8);
  // Goes through UTF-16 because NewStringUTF expects modified UTF-8, which encodes characters
  // beyond U+FFFF differently from the standard UTF-8 held in HostValue.
  jstring s = env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
  if (!s) clear_exception(env);
  return s;
}

std::optional<HostValue> JniTransport::call_static(std::string_view class_path, std::string_view name,
                                                   std::string_view signature,
                                                   std::span<const HostValue> args) {
  const std::optional<MethodSignature> sig = parse_signature(signature);
  // Checked before touching the VM: the variadic-free call functions trust the jvalue array and
  // would misread a wrong count or kind.
  if (!sig || !sig->accepts(args)) return std::nullopt;
  JNIEnv* env = current_env();
  if (!env) return std::nullopt;
  // No JNI function may be called with an exception pending.
  clear_exception(env);

  LocalRefs refs(env);
  jclass cls = env->FindClass(std::string(class_path).c_str());
  if (!cls) {
    clear_exception(env);
    return std::nullopt;
  }
  refs.keep(cls);
  jmethodID method = env->GetStaticMethodID(cls, std::string(name).c_str(), std::string(signature).c_str());
  if (!method) {
    clear_exception(env);
    return std::nullopt;
  }
  std::array<jvalue, MethodSignature::kMaxArgs> values{};
  if (!to_jvalues(env, args, refs, values)) return std::nullopt;
  HostValue result = invoke(env, cls, method, sig->result, values.data(), refs);
  // A method that threw still yields some value from invoke(), so the result counts only once no
  // exception was pending. The references in refs are released on return, after the text has been
  // copied.
  if (clear_exception(env)) return std::nullopt;
  return result;
}

}  // namespace bridge::jni
