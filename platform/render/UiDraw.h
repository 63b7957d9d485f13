#pragma once
// Draws the UI model of platform/ui into a frame's flat runs, in the UI
// system's drawing order, in screen pixels. Images are coloured (optionally
// textured, optionally part-filled) quads; texts are glyph quads from the
// bundled font; sliders, buttons and toggles show through their images and
// labels, which are widgets of their own.
#include <cstdint>
#include <memory>
#include <vector>

namespace qv {

struct FrameData;
class Font;
class Runtime;
class UiImage;
class UiTextWidget;
class UiWidget;

class UiDrawer {
 public:
  void build(Runtime& runtime, FrameData& out);

 private:
  void image(const UiImage& image, FrameData& out);
  void text(const UiTextWidget& text, FrameData& out);
  // Widgets hidden now (a floating joystick shown on the first press) get
  // their pictures loaded and a place in the draw list as soon as their scene
  // is there, so showing one in play neither decodes a file nor grows a list.
  void prepareHidden(Runtime& runtime);

  std::shared_ptr<Font> font_;
  std::vector<UiWidget*> widgets_;  // reused each frame
  bool fontTried_ = false;
  uint64_t preparedFor_ = 0;  // what the loaded scenes looked like when last prepared
};

}  // namespace qv
