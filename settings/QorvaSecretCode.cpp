/*
 * Maps SHA-256 digests to actions and runs an action when a typed code hashes to its key.
 * AddSecretCode fills the map, and the start-up hook uses it for the project's default digest;
 * TryCode hashes its input and looks it up. Both sides must use the same text form of a digest,
 * which isDigest enforces and ComputeSha256Hash produces. The entry screen is built separately
 * from a template resource.
 */
#include "settings/QorvaSecretCode.h"

#include <openssl/evp.h>

#include "platform/log/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Statics.h"
#include "platform/scenes/SceneApi.h"
#include "settings/QorvaDebugger.h"

namespace qv {

std::map<std::string, QorvaSecretCode::Action>& QorvaSecretCode::codes() {
  // Built on first use, so a caller does not depend on the order in which static objects are
  // initialised.
  static std::map<std::string, Action> secretCodes;
  return secretCodes;
}

void QorvaSecretCode::registerReset() {
  // The static flag makes the handler register once however often this is called.
  static const bool registered = [] {
    Statics::onReset("QorvaSecretCode", [] { codes().clear(); });
    return true;
  }();
  (void)registered;
}

bool QorvaSecretCode::isDigest(std::string_view text) {
  // SHA-256 gives 32 bytes, written as two characters each. Upper case is refused because lookup
  // is an exact string match against lower-case output.
  if (text.size() != 64) return false;
  for (char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

void QorvaSecretCode::SetDefaultSecretCode() {
  Runtime* rt = Runtime::current();
  if (!rt) return;
  const auto& settings = rt->project().settings;
  auto it = settings.find(std::string(DIGEST_SETTING));
  if (it == settings.end()) {
    Log::info("No default secret code: the project has no setting " + std::string(DIGEST_SETTING));
    return;
  }
  // Calls InstantiateDebugger directly, without the build check in Initialize, so the code opens
  // the panel in builds of either kind.
  AddSecretCode(it->second, [] { QorvaDebugger::InstantiateDebugger(); });
}

bool QorvaSecretCode::AddSecretCode(const std::string& encryptedCode, Action action) {
  registerReset();
  if (!isDigest(encryptedCode)) {
    Log::error("A secret code's digest must be 64 lower-case hexadecimal characters; \"" + encryptedCode +
               "\" is not registered");
    return false;
  }
  // emplace leaves an existing entry untouched and reports false.
  if (!codes().emplace(encryptedCode, std::move(action)).second) {
    Log::error("The secret code digest " + encryptedCode + " is already registered; the first one stays");
    return false;
  }
  return true;
}

void QorvaSecretCode::TryCode(const std::string& code) {
  auto it = codes().find(ComputeSha256Hash(code));
  // An unknown code does nothing and logs nothing. The second test skips an empty action, since
  // calling an empty std::function throws.
  if (it != codes().end() && it->second) it->second();
}

std::string QorvaSecretCode::ComputeSha256Hash(const std::string& rawData) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(rawData.data(), rawData.size(), digest, &length, EVP_sha256(), nullptr) != 1) {
    // Nothing can match an empty digest, so a failing library never opens anything.
    Log::error("SHA-256 is not available");
    return {};
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(length * 2);
  for (unsigned int i = 0; i < length; ++i) {
    // High half first: byte 175 gives 10 and 15, so "af".
    out += kHex[digest[i] >> 4];
    out += kHex[digest[i] & 15];
  }
  return out;
}

void QorvaSecretCode::InstanceSecretCodeScreen() {
  Runtime* rt = Runtime::current();
  SceneManager* scenes = rt ? rt->findSystem<SceneManager>() : nullptr;
  Scene* scene = rt ? rt->activeScene() : nullptr;
  auto screen = scenes ? scenes->resource<ObjectTemplate>(std::string(SCREEN_RESOURCE)) : nullptr;
  if (!screen || !scene) {
    Log::error("The secret code screen cannot be shown: no resource " + std::string(SCREEN_RESOURCE) +
               (scene ? "" : " or no active scene"));
    return;
  }
  // Set up while asleep, so nothing the screen does as it wakes can leave us holding a freed object.
  try {
    SceneObject& o = screen->build(*scene);
    o.setName("QorvaSecretCode");
    o.setActive(true);
    scene->wake(o);
  } catch (const FileRefused& refused) {
    Log::error("The secret code screen cannot be shown: " + std::string(refused.what()));
  }
}

}  // namespace qv
