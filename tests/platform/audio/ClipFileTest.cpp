/*
 * Loads scenes from a real project folder on disk and checks how the clip field of an AudioSource
 * becomes a decoded clip or a refusal. Each test writes a scene whose clip field is raw JSON,
 * loads it through the scene manager, then inspects the speaker or the error text. The same folder
 * supplies the sound files, so a test can damage, add or remove one between loads. The project
 * must be open and the audio components registered before a scene is loaded.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/audio/ProjectClips.h"
#include "platform/audio/RegisterAudio.h"
#include "platform/scenes/SceneApi.h"
#include "tests/platform/audio/AudioFixture.h"
#include "tests/platform/audio/OggFile.h"

namespace qv::testing {
namespace {

namespace fs = std::filesystem;

// A project folder with the game's hit sound and an OGG tone in audio/, and one scene whose
// speaker's clip field is the text under test.
class ClipFile : public AudioFixture {
 protected:
  // The folder name joins the process id and the test name, so test processes running side by side
  // do not share files. The project file and sounds are written before the project is opened on
  // them.
  ClipFile() {
    folder = fs::temp_directory_path() / ("qorva-audio-" + std::to_string(::getpid()) + "-" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(folder / "scenes");
    fs::create_directories(folder / "audio");
    fs::copy_file(fs::path(QORVA_ASSETS) / "audio/hit.wav", folder / "audio/hit.wav");
    writeOggTone((folder / "audio/tone.ogg").string(), 0.5, 1, 22050);
    // Carries a .wav name but no WAV data, so it passes the path check and fails in the decoder.
    write("audio/noise.wav", "this is not a sound");
    write("project.json", R"({"scenes": ["S"]})");
    registerAudioComponents(registry);
    manager = openScenes(*rt, ProjectFiles::open(folder.string()), registry);
  }
  ~ClipFile() override {
    // The manager goes before the folder it was opened on is deleted, and while the base class's
    // runtime still exists.
    manager.reset();
    fs::remove_all(folder);
  }
  static std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // The temporary stream closes at the end of the statement, so the text is on disk before a load
  // reads it.
  void write(const std::string& name, const std::string& text) { std::ofstream(folder / name) << text; }
  // Both arguments are pasted in as raw JSON: clipField is a complete value, quotes included if it
  // is a string, and more must begin with a comma because it follows that value directly.
  void scene(const std::string& clipField, const std::string& more = "") {
    write("scenes/S.json", R"({"objects": [{"name": "Speaker", "components": [{"type": "AudioSource", "fields": {"clip": )" +
                               clipField + more + R"(, "playOnEnable": true}}]}]})");
  }
  AudioSource& speaker() { return *rt->findObject("Speaker")->getComponent<AudioSource>(); }
  // The one error of a refused scene.
  std::string refusal(const std::string& clipField) {
    scene(clipField);
    try {
      manager->load("S");
    } catch (const FileRefused& e) {
      // With any number of errors other than one, the whole message is returned, so a comparison
      // with a single expected error shows the surplus.
      return e.errors().size() == 1 ? e.errors()[0].text() : std::string(e.what());
    }
    return "accepted";
  }

  fs::path folder;
  Registry registry;
  OpenScenes manager;
};

TEST_F(ClipFile, SceneFieldsNameClipsByProjectPath) {
  scene(R"({"asset": "audio/hit.wav"})");
  manager->load("S");
  ASSERT_TRUE(speaker().clip());
  EXPECT_EQ(speaker().clip()->name(), "hit");
  EXPECT_EQ(speaker().clip()->path(), "audio/hit.wav");
  EXPECT_NEAR(speaker().clip()->duration(), 0.15, 0.01);
  EXPECT_TRUE(speaker().isPlaying());

  // Decoded once per file: a second load shares the clip.
  auto first = speaker().clip();
  // The local copy keeps the first clip alive across the reload, so equal pointers prove sharing
  // and not a reused address.
  manager->load("S");
  EXPECT_EQ(speaker().clip(), first);

  Json dump = manager->dumpScenes();
  // The dump writes the clip back as the asset reference the scene was authored with, not as
  // decoded data.
  EXPECT_EQ(dump["scenes"][0]["objects"][0]["components"][0]["fields"]["clip"], Json({{"asset", "audio/hit.wav"}}));
}

TEST_F(ClipFile, OggFilesDecodeToTheClipFormat) {
  scene(R"({"asset": "audio/tone.ogg"})");
  manager->load("S");
  ASSERT_TRUE(speaker().clip());
  EXPECT_NEAR(speaker().clip()->duration(), 0.5, 0.01);
}

TEST_F(ClipFile, NullMeansNoClipAndAnAuthoredVolumeIsBroughtIntoRange) {
  // The volume is spliced in after the null clip; 3 lies above the range and is brought down to 1
  // with a warning, while the scene still loads.
  scene("null", R"(, "volume": 3)");
  manager->load("S");
  EXPECT_FALSE(speaker().clip());
  EXPECT_EQ(speaker().volume(), 1);
  EXPECT_TRUE(log.contains(LogLevel::Warning, "AudioSource on Speaker: the volume 3 is outside 0..1; it plays at 1"));
}

TEST_F(ClipFile, BadClipReferencesRefuseTheScene) {
  const std::string place = "scenes/S.json: objects[0].components[0].fields.clip: ";
  struct Case {
    const char* field;
    std::string error;
  } cases[] = {
      {R"("audio/hit.wav")", "expected an audio clip {\"asset\": \"audio/name.wav\"} or null, found the string \"audio/hit.wav\""},
      {R"({"asset": "audio/hit.wav", "loop": true})", "expected an audio clip"},
      {R"({"asset": "audio/missing.wav"})", "the audio clip audio/missing.wav cannot be read: the file does not exist"},
      {R"({"asset": "audio/noise.wav"})", "the audio clip audio/noise.wav cannot be read: neither a WAV nor an OGG Vorbis file"},
      {R"({"asset": "sounds/hit.wav"})", "the path sounds/hit.wav must name a .wav or .ogg file in audio/"},
      {R"({"asset": "audio/hit.mp3"})", "the path audio/hit.mp3 must name a .wav or .ogg file in audio/"},
      {R"({"asset": "audio/../hit.wav"})", "the path audio/../hit.wav is refused: the path leaves the project folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    std::string got = refusal(c.field);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test: a
    // case may give just the beginning of its error, but the place must be exact.
    EXPECT_EQ(got.rfind(place + c.error, 0), 0u) << got;
  }
}

// Cut and emptied files are refused with the decoder's reason; none may reach the conversion.
TEST_F(ClipFile, DamagedSoundFilesAreRefusedWithAReason) {
  const std::string wav = readAll(folder / "audio/hit.wav");
  // The first 44 bytes are the WAV headers without any samples. Left as they are, the data chunk
  // still claims its old size, which is the first case below; with the sizes corrected, the file
  // is well formed but empty.
  std::string emptyData = wav.substr(0, 44);
  emptyData.replace(40, 4, std::string(4, '\0'));  // the data chunk's size
  // The size field at byte 4 counts what follows its own 8 bytes: 44 - 8 = 36, or 0x24, in
  // little-endian order. The explicit length 4 is needed because the text would otherwise end at
  // its first zero byte.
  emptyData.replace(4, 4, std::string("\x24\0\0\0", 4));
  const std::string ogg = readAll(folder / "audio/tone.ogg");
  const std::pair<std::string, std::string> cases[] = {
      {wav.substr(0, 44), "the audio clip audio/bad.wav cannot be read: not a readable WAV file: the chunk \"data\" claims 6614 bytes, past the end of the file"},
      {wav.substr(0, 30), "the audio clip audio/bad.wav cannot be read: not a readable WAV file"},
      {emptyData, "the audio clip audio/bad.wav cannot be read: the file holds no samples"},
      {ogg.substr(0, ogg.size() / 2), "the audio clip audio/bad.ogg cannot be read: not a readable OGG Vorbis file"},
      {ogg.substr(0, 60), "the audio clip audio/bad.ogg cannot be read: "},
  };
  for (const auto& [bytes, error] : cases) {
    // The expected message names the file, so the extension is taken from it; bytes cut from the
    // OGG file are then stored under an .ogg name.
    const std::string name = error.find(".ogg") != std::string::npos ? "audio/bad.ogg" : "audio/bad.wav";
    SCOPED_TRACE(name + " of " + std::to_string(bytes.size()) + " bytes");
    std::ofstream(folder / name, std::ios::binary) << bytes;
    std::string got = refusal(R"({"asset": ")" + name + R"("})");
    EXPECT_NE(got.find(error), std::string::npos) << got;
    fs::remove(folder / name);
  }
}

// A sound that is fixed on disk is read again: failures are not remembered.
TEST_F(ClipFile, AFixedFileIsReadOnTheNextLoad) {
  EXPECT_NE(refusal(R"({"asset": "audio/late.wav"})"), "accepted");
  fs::copy_file(folder / "audio/hit.wav", folder / "audio/late.wav");
  // The path is the one just refused, so a remembered failure would show up here as a second
  // refusal.
  EXPECT_EQ(refusal(R"({"asset": "audio/late.wav"})"), "accepted");
}

// Runs without the fixture, so this test opens no project; the load returns no clip and explains
// itself through the error argument.
TEST(ProjectClips, NeedAnOpenProject) {
  std::string error;
  EXPECT_FALSE(ProjectClips::load("audio/hit.wav", error));
  EXPECT_EQ(error, "no project is open to read audio/hit.wav from");
}

}  // namespace
}  // namespace qv::testing
