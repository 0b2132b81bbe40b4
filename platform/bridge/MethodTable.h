#pragma once
// A host whose static methods are C++ functions, registered by class, method
// name and JNI signature. A call finds a method only when all three match
// exactly, as a Java VM's lookup does.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bridge/HostBridge.h"

namespace bridge {

class MethodTable : public Transport {
 public:
  using Handler = std::function<HostValue(std::span<const HostValue> args)>;

  // Registers `handler`, replacing a method of the same class, name and
  // signature. False (nothing registered) when the signature holds a type the
  // bridge does not carry.
  bool add(std::string_view class_path, std::string_view name, std::string_view signature, Handler handler);

  // Removes the method; false when there was none.
  bool remove(std::string_view class_path, std::string_view name, std::string_view signature);

  bool contains(std::string_view class_path, std::string_view name, std::string_view signature) const;

  // The handler's result; when it answers with another kind than the
  // signature's, the neutral result of the signature's kind.
  std::optional<HostValue> call_static(std::string_view class_path, std::string_view name,
                                       std::string_view signature,
                                       std::span<const HostValue> args) override;

 private:
  struct Method {
    std::string class_path;
    std::string name;
    std::string signature;
    MethodSignature parsed;
    Handler handler;
  };

  const Method* find(std::string_view class_path, std::string_view name, std::string_view signature) const;

  std::vector<Method> methods_;
};

}  // namespace bridge
