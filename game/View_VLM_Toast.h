#pragma once
// A short message over the play ("Checkpoint!", "Splash!"): Show puts the
// text on the panel and hides it again `_duration` seconds later; a newer
// message replaces the one shown. The toast of the scene is the last created,
// reached through `instance`, so pieces placed from templates can use it.
#include <string>

#include "core/Singleton.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace qv {

template <class T>
class Schema;
class SceneObject;
class UiText;

class View_VLM_Toast : public Singleton<View_VLM_Toast, SingletonPolicy::LastWinsClearedOnDestroy> {
 public:
  static void describe(Schema<View_VLM_Toast>& s);

  void onSingletonCreate() override;
  void Show(const std::string& text);
  void Hide();
  const std::string& shownText() const { return _shown; }


 private:
  Ref<SceneObject> _panel;
  Ref<UiText> _text;
  float _duration = 1.2f;
  std::string _shown;
  int _pending = 0;
  // Room for a message of this length on the panel and in _shown, made when the toast is created.
  static constexpr size_t kMessageRoom = 64;
};

}  // namespace qv
