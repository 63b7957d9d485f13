#pragma once
// Hidden codes: a typed code is hashed and, when its digest is registered, the action registered
// with it runs. Only digests are kept, so no code is ever held or shown in the clear. The default
// digest, which opens the debugger panel, is the project's setting "secretCodeDigest".
// Process-wide; emptied with the runtime's statics.
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace qv {

class QorvaSecretCode {
 public:
  using Action = std::function<void()>;

  static constexpr std::string_view DIGEST_SETTING = "secretCodeDigest";
  static constexpr std::string_view SCREEN_RESOURCE = "QorvaKit/QorvaSecretCode";

  // Start-up hook: registers the project's default digest with the action that opens the debugger.
  static void SetDefaultSecretCode();
  // False (logged as an error) when the digest is already registered: the first one stays. A
  // digest that is not 64 lower-case hexadecimal characters could never match and is refused too.
  static bool AddSecretCode(const std::string& encryptedCode, Action action);
  static void TryCode(const std::string& code);
  // SHA-256 of the UTF-8 bytes, as 64 lower-case hexadecimal characters.
  static std::string ComputeSha256Hash(const std::string& rawData);
  static void InstanceSecretCodeScreen();

  static bool isDigest(std::string_view text);
  static bool hasCode(const std::string& encryptedCode) { return codes().count(encryptedCode) > 0; }
  static void registerReset();

 private:
  static std::map<std::string, Action>& codes();
};

}  // namespace qv
