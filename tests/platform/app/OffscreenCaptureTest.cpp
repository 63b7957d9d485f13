// Captures rendered offscreen on a real GL ES context (Mesa's software
// renderer on machines without a GPU). Skipped only when no context can be
// made at all.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/app/OffscreenTarget.h"
#include "platform/app/Window.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshVisual.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/PolylineRenderer.h"
#include "platform/render/RegisterRender.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteVisual.h"
#include "platform/render/Texture.h"
#include "platform/scenes/SceneApi.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "tests/support/TestRuntime.h"

namespace qv::testing {
namespace {

namespace fs = std::filesystem;



// Channels are ints so that a failed comparison prints numbers and not characters.
struct Rgba {
  int r, g, b, a;
  bool operator==(const Rgba&) const = default;
};
// gtest finds this by argument-dependent lookup, so it has to stay in the same namespace as Rgba.
std::ostream& operator<<(std::ostream& o, const Rgba& c) { return o << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")"; }

class OffscreenCaptureTest : public TestRuntime {
 protected:
  void SetUp() override {
    std::string why;
    target = OffscreenTarget::create({}, &why);
    // The skip leaves SetUp here, but gtest still calls TearDown, which is why that checks render
    // for null.
    if (!target) GTEST_SKIP() << "no GL ES context can be made here: " << why;
    render = &rt->system<RenderSystem>();
    render->setRenderer(target.get());
    dir = fs::temp_directory_path() / ("qorva-capture-" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override {
    // The runtime's render system outlives the target it drew with.
    if (render) render->setRenderer(nullptr);
    target.reset();
    // The overload with an error code does not throw, so a failed clean-up cannot fail a test.
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  void openFixture() {
    registerRenderComponents(registry);
    files = ProjectFiles::open(std::string(QORVA_FIXTURES) + "/render");
    manager = openScenes(*rt, files, registry);
    manager->load("RedBox");
  }

  // Draws one frame and reads it back from the target, so it cannot be used once a test has reset
  // the target.
  Image capture() {
    frames(1);
    Image img;
    EXPECT_TRUE(target->readPixels(img));
    return img;
  }
  // x from the left, y from the bottom, as screen points are.
  static Rgba pixel(const Image& img, int x, int yFromBottom) {
    // Image rows are stored from the top. In a picture 128 high, y = 64 from the bottom is row 128
    // - 1 - 64 = 63, the row used below where pixels are indexed by hand.
    const uint8_t* p = img.at(x, img.height - 1 - yFromBottom);
    return {p[0], p[1], p[2], p[3]};
  }
  static std::string bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  std::unique_ptr<OffscreenTarget> target;
  RenderSystem* render = nullptr;
  // Members are destroyed in reverse order, so the manager goes before the files and the registry
  // it was opened with, and all of them go before the runtime in the base class.
  Registry registry;
  std::shared_ptr<ProjectFiles> files;
  OpenScenes manager;
  fs::path dir;
};

TEST_F(OffscreenCaptureTest, ARedBoxInFrontCoversTheMiddle) {
  openFixture();
  Image img = capture();
  ASSERT_EQ(img.width, 96);
  ASSERT_EQ(img.height, 128);
  EXPECT_EQ(pixel(img, 48, 64), (Rgba{255, 0, 0, 255})) << "the unlit red box";
  EXPECT_EQ(pixel(img, 40, 56), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(pixel(img, 2, 2), (Rgba{0, 0, 0, 255})) << "the camera's clear colour around it";
  EXPECT_EQ(pixel(img, 93, 125), (Rgba{0, 0, 0, 255}));
  EXPECT_EQ(render->renderer().stats().drawCalls, 1);
}

TEST_F(OffscreenCaptureTest, TheSameSceneCapturesByteForByte) {
  openFixture();
  // A requested capture is written by the next frame, so each request is followed by one frame.
  render->requestCapture((dir / "a.png").string());
  frames(1);
  render->requestCapture((dir / "b.png").string());
  frames(1);
  ASSERT_TRUE(fs::exists(dir / "a.png"));
  std::string a = bytes(dir / "a.png");
  // Guards the comparison below, as two empty files would be equal too.
  EXPECT_GT(a.size(), 60u);
  EXPECT_EQ(a, bytes(dir / "b.png"));
  auto read = Texture::loadFile((dir / "a.png").string());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->width(), 96);
  // Four bytes a pixel and 96 pixels a row: row 63, column 48 starts at byte (63 * 96 + 48) * 4 =
  // 24384.
  const uint8_t* middle = &read->pixels()[(size_t(128 - 1 - 64) * 96 + 48) * 4];
  EXPECT_EQ((Rgba{middle[0], middle[1], middle[2], middle[3]}), (Rgba{255, 0, 0, 255})) << "rows written from the top";
}

TEST_F(OffscreenCaptureTest, HeadlessCapturesMakeTheirRendererWhenAsked) {
  openFixture();
  render->setRenderer(nullptr);  // headless: the null renderer
  // The render system holds a plain pointer to the target, so it must be given another renderer
  // before the target is destroyed.
  target.reset();
  render->setCaptureRendererFactory(OffscreenTarget::factory());
  frames(1);
  // The null renderer makes no picture, yet the frame's statistics still count the box.
  EXPECT_EQ(render->renderer().stats().counts.meshes, 1);
  ASSERT_TRUE(ScreenCapture::captureToPng((dir / "shot.png").string()));
  frames(1);
  ASSERT_TRUE(fs::exists(dir / "shot.png"));
  auto shot = Texture::loadFile((dir / "shot.png").string());
  ASSERT_NE(shot, nullptr);
  const uint8_t* middle = &shot->pixels()[(size_t(63) * 96 + 48) * 4];
  EXPECT_EQ(middle[0], 255);
  // Unlike the request above, captureNow writes its file without another frame. The scene has not
  // changed, so both files must match byte for byte.
  EXPECT_TRUE(render->captureNow((dir / "now.png").string()));
  EXPECT_EQ(bytes(dir / "now.png"), bytes(dir / "shot.png"));
}

TEST_F(OffscreenCaptureTest, SpritesLinesParticlesAndUiShow) {
  // No project is loaded here, so the screen size that the pixel positions below rely on is set by
  // hand.
  rt->project().screen = {96, 128, {0, 0, 96, 128}, 160};
  SceneObject& cam = make("Camera");
  // From ten units away, one unit at z = 0 covers about 11 pixels. The sprite at (-1.5, -1.5) is
  // therefore centred about 17 pixels left of and below the middle (48, 64), close to (31, 47);
  // the other sample points follow in the same way.
  cam.transform().setPosition({0, 0, -10});
  cam.addComponent<Camera>().clearColor = {0, 0, 0, 1};

  auto& lit = make("Lit").addComponent<MeshVisual>();
  lit.transform().setPosition({0, 2, 0});
  lit.material().setColor({0, 1, 0, 1});
  auto& sprite = make("Sprite").addComponent<SpriteVisual>();
  sprite.transform().setPosition({-1.5f, -1.5f, 0});
  sprite.color = {0, 0, 1, 1};
  auto& line = make("Line").addComponent<PolylineRenderer>();
  line.width = 0.3f;
  line.setPoints({{0.5f, -2, 0}, {2.5f, -2, 0}});
  auto& sparks = make("Sparks").addComponent<ParticleEffect>();
  sparks.transform().setPosition({0, -4, 0});
  // Without speed the single particle stays at its emitter, and equal start and end values keep
  // its size and colour from depending on its age.
  sparks.startSpeed = 0;
  sparks.startSize = 1;
  sparks.endSize = 1;
  sparks.endColor = sparks.startColor = {1, 1, 0, 1};
  sparks.burstCount = 1;
  sparks.play();

  SceneObject& canvas = make("Canvas");
  canvas.addComponent<UiRect>();
  canvas.addComponent<UiCanvas>();
  SceneObject& panel = make("Panel", &canvas.transform());
  auto& rect = panel.addComponent<UiRect>();
  // With anchors and pivot at the bottom left, the position is the panel's lower left corner in
  // screen points: it covers x 4 to 24 and y 100 to 120, with (14, 110) in the middle.
  rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
  rect.anchoredPosition = {4, 100};
  rect.sizeDelta = {20, 20};
  panel.addComponent<UiImage>().color = {1, 0, 1, 1};
  SceneObject& label = make("Label", &canvas.transform());
  auto& labelRect = label.addComponent<UiRect>();
  labelRect.anchorMin = labelRect.anchorMax = labelRect.pivot = {0, 0};
  labelRect.anchoredPosition = {50, 96};
  labelRect.sizeDelta = {44, 30};
  auto& text = label.addComponent<UiText>();
  text.setText("W");
  text.fontSize = 26;
  text.color = {1, 1, 1, 1};

  Image img = capture();
  Rgba green = pixel(img, 48, 87);
  // Shading changes how bright the green is, so only a lower bound is checked, while red must stay
  // at exactly 0.
  EXPECT_GT(green.g, 100) << "the lit box is green";
  EXPECT_EQ(green.r, 0);
  EXPECT_EQ(pixel(img, 31, 47), (Rgba{0, 0, 255, 255})) << "the blue sprite";
  Rgba lineColour = pixel(img, 62, 42);
  EXPECT_EQ(lineColour, (Rgba{255, 255, 255, 255})) << "the white line";
  Rgba spark = pixel(img, 48, 20);
  EXPECT_GT(spark.r, 150) << "the yellow particle's bright centre";
  EXPECT_EQ(pixel(img, 14, 110), (Rgba{255, 0, 255, 255})) << "the UI image over the scene";
  // Counts bright pixels over the label's rectangle, x 50 to 94 and y 96 to 126, so the test does
  // not depend on the exact shape of the glyph.
  int lit_text = 0;
  for (int y = 96; y < 126; ++y)
    for (int x = 50; x < 94; ++x) lit_text += pixel(img, x, y).r > 128 ? 1 : 0;
  EXPECT_GT(lit_text, 30) << "the glyph of the label";
  // The image and the text count as widgets; the canvas itself does not.
  EXPECT_EQ(render->renderer().stats().counts.widgets, 2);
}

TEST_F(OffscreenCaptureTest, AWindowPresentsAndCapturesTheSameFrame) {
  render->setRenderer(nullptr);
  target.reset();
  openFixture();
  WindowOptions options;
  options.offscreen = true;
  std::string why;
  auto window = Window::open(*rt, options, &why);
  ASSERT_NE(window, nullptr) << why;
  render->setRenderer(&window->renderer());
  // One turn of the window's loop: events, a frame with the window's own time step, then the
  // present. The capture comes after the present and must still hold that frame.
  ASSERT_TRUE(window->pumpEvents());
  rt->frame(window->frameDelta());
  window->present();
  ASSERT_TRUE(window->captureToPng((dir / "window.png").string()));
  auto shot = Texture::loadFile((dir / "window.png").string());
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->width(), 96) << "the capture has the project's screen size, whatever the window's";
  EXPECT_EQ(shot->pixels()[(size_t(63) * 96 + 48) * 4], 255);
  // Whatever the window's size, its middle must map to the middle of the 96 by 128 screen; the
  // tolerance of 1 allows for rounding.
  Vec2 middle = window->toScreen(float(window->windowWidth()) / 2, float(window->windowHeight()) / 2);
  EXPECT_NEAR(middle.x, 48, 1);
  EXPECT_NEAR(middle.y, 64, 1);
}

}  // namespace
}  // namespace qv::testing
