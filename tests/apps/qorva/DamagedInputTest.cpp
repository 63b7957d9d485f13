// Damaged, oversized and hostile project files, through the runner as a user meets them: each is
// refused by `validate` and `play` with the file named and a reason, never crashes or passes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "tests/apps/qorva/RunProgram.h"

namespace qv::testing {
namespace {

namespace fs = std::filesystem;

const std::string kFont = QORVA_ASSETS "/fonts/DejaVuSans.ttf";

// Binary mode keeps the bytes unchanged. A file that cannot be opened gives an empty string rather
// than an error.
std::string bytesOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// A PNG whose header claims `side` x `side` pixels, with a valid header checksum and no image data.
std::string pngClaiming(uint32_t side) {
  // The chunk's type goes in first because the PNG checksum covers the type and the data, but not
  // the length.
  std::string ihdr = "IHDR";
  // Width, then height, each with the highest byte first: 16000 is 0x3e80, written as 00 00 3e 80.
  for (int k = 0; k < 2; ++k)
    for (int shift = 24; shift >= 0; shift -= 8) ihdr += char((side >> shift) & 0xff);
  // The explicit length keeps the zero bytes, which would otherwise end the string after two
  // characters.
  ihdr += std::string("\x08\x06\x00\x00\x00", 5);  // 8-bit RGBA
  uint32_t crc = 0xffffffffu;
  for (unsigned char c : ihdr) {
    crc ^= c;
    // The bracket is all ones when the low bit is set and zero otherwise, so the polynomial is
    // mixed in just for set bits, without a branch.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1)));
  }
  crc ^= 0xffffffffu;
  std::string out = "\x89PNG\r\n\x1a\n";
  // The length field counts the data alone: 4 bytes of width, 4 of height and 5 more make 13, or
  // 0x0d.
  out += std::string("\x00\x00\x00\x0d", 4) + ihdr;
  for (int shift = 24; shift >= 0; shift -= 8) out += char((crc >> shift) & 0xff);
  return out;
}

// A one-scene project in a fresh folder; tests add or damage files in it.
class DamagedInput : public ::testing::Test {
 protected:
  // Starts from a project that validates, so a refusal comes from what the test itself changed.
  DamagedInput() {
    fs::create_directories(dir.path() / "scenes");
    project(R"({"scenes": ["S"]})");
    file("scenes/S.json", R"({"objects": [{"name": "A"}]})");
  }
  void project(const std::string& text) { file("project.json", text); }
  void file(const std::string& name, const std::string& bytes) {
    fs::create_directories((dir.path() / name).parent_path());
    // Replaces a file of the same name. The temporary stream closes at the end of the statement,
    // so the bytes are written out before the program is started.
    std::ofstream(dir.file(name), std::ios::binary) << bytes;
  }
  ProgramResult validate() { return runQorvaProgram({"validate", dir.path().string()}); }
  ProgramResult play(std::vector<std::string> extra = {}) {
    std::vector<std::string> args{"play", dir.path().string(), "--headless", "--frames", "3", "--prefs", dir.file("prefs.db")};
    args.insert(args.end(), extra.begin(), extra.end());
    return runQorvaProgram(args);
  }
  // Searches both output streams together, so a test need not know which one a command reports on.
  // The text may be just the beginning of the message.
  static void expectRefused(const ProgramResult& r, const std::string& text) {
    EXPECT_EQ(r.status, 1) << r.out << r.err;
    EXPECT_NE((r.out + r.err).find(text), std::string::npos) << r.out << r.err;
  }

  TempFolder dir;
};

TEST_F(DamagedInput, TheCleanProjectPasses) {
  file("fonts/DejaVuSans.ttf", bytesOf(kFont));
  auto v = validate();
  EXPECT_EQ(v.status, 0) << v.out << v.err;
  auto p = play();
  EXPECT_EQ(p.status, 0) << p.err;
}

TEST_F(DamagedInput, ADamagedFontIsRefusedByValidateAndPlay) {
  // The fixed seed makes the noise the same on every run.
  std::mt19937 random(7);
  std::string noise(50000, '\0');
  for (char& c : noise) c = char(random());
  std::string font = bytesOf(kFont);
  std::string wrongTable = font;
  // A font file starts with a 12-byte header followed by 16-byte table records, with the offset at
  // byte 8 of a record: 12 + 32 + 8 = 52. Changing its highest byte to 0x7f puts the table beyond
  // two thousand million bytes.
  wrongTable[12 + 16 * 2 + 8] = '\x7f';  // the offset of GPOS (the third table), far past the end
  // In turn: cut off partway, pure noise, a single wrong offset, and cut at byte 20, inside the
  // first table record.
  for (const std::string& damaged : {font.substr(0, 10000), noise, wrongTable, font.substr(0, 20)}) {
    file("fonts/DejaVuSans.ttf", damaged);
    expectRefused(validate(), "fonts/DejaVuSans.ttf: the font is refused: ");
    expectRefused(play(), "fonts/DejaVuSans.ttf: the font is refused: ");
  }
}

TEST_F(DamagedInput, PicturesAreCappedBeforeTheyAreUnpacked) {
  // The file is 33 bytes long but claims 256 million pixels, about 1 GB at four bytes each. As it
  // has no image data, the reported size can come from the header alone.
  file("resources/art/bomb.png", pngClaiming(16000));
  expectRefused(validate(), "resources/art/bomb.png: the picture cannot be read: the picture is 16000x16000 pixels");
  // A side of 16 is far below the cap, so this refusal is for the cut: 20 bytes end right after
  // the width.
  file("resources/art/bomb.png", pngClaiming(16).substr(0, 20));
  expectRefused(validate(), "resources/art/bomb.png: the picture cannot be read: ");
}

TEST_F(DamagedInput, LinksOutOfTheProjectAreRefused) {
  TempFolder outside;
  writeText(outside.file("secret.json"), R"({"type": "Anything", "fields": {}})");
  writeText(outside.file("secret.wav"), "RIFF");
  fs::create_directories(dir.path() / "data");
  fs::create_directories(dir.path() / "audio");
  fs::create_symlink(outside.file("secret.json"), dir.path() / "data/secret.json");
  fs::create_symlink(outside.file("secret.wav"), dir.path() / "audio/secret.wav");
  // One run has to report both links, so the first refusal must not end the validation.
  auto r = validate();
  expectRefused(r, "data/secret.json: the file is a link that leads out of the project folder");
  expectRefused(r, "audio/secret.wav: the file is a link that leads out of the project folder");
  // A link that stays inside is a file like any other.
  fs::remove(dir.path() / "data/secret.json");
  // Removes the link itself and leaves its target alone.
  fs::remove(dir.path() / "audio/secret.wav");
  file("scenes/Other.json", R"({"objects": []})");
  fs::create_symlink(dir.path() / "scenes/Other.json", dir.path() / "scenes/Same.json");
  auto inside = validate();
  EXPECT_EQ(inside.status, 0) << inside.out << inside.err;
}

TEST_F(DamagedInput, TextAfterTheDocumentIsAnError) {
  // The document takes 15 characters, so the NUL is at column 16. It is added as a separate char
  // because a string built from a plain literal would stop there.
  file("scenes/S.json", std::string(R"({"objects": []})") + '\0' + " garbage {{{");
  expectRefused(validate(), "scenes/S.json: line 1, column 16: a NUL byte");
  // Here a space fills column 16, and the second document begins at column 17.
  file("scenes/S.json", R"({"objects": []} {"objects": []})");
  expectRefused(validate(), "scenes/S.json: line 1, column 17: syntax error");

  file("scenes/S.json", R"({"objects": []})");
  // The same rule for input scripts: the event object is 45 characters long, which puts the NUL at
  // column 46.
  writeText(dir.file("in.jsonl"), std::string(R"({"frame": 1, "event": "pause", "value": true})") + '\0' + " and more\n");
  expectRefused(play({"--input", dir.file("in.jsonl")}), "line 1: a NUL byte at column 46");
}

TEST_F(DamagedInput, DeepNestingIsAnErrorNotAStackOverflow) {
  // Tries lists and objects separately. Nothing is ever closed, so the depth limit must be what
  // stops the reader, before it gets to the missing end.
  for (const char* open : {"[", "{\"a\":"}) {
    std::string deep;
    for (int i = 0; i < 100000; ++i) deep += open;
    file("scenes/S.json", deep);
    expectRefused(validate(), "scenes/S.json: lists and objects nest deeper than 64 levels");
  }
  file("scenes/S.json", R"({"objects": []})");
  // In a script the deep value makes the whole line unreadable, and the message names the line
  // rather than the depth.
  writeText(dir.file("in.jsonl"), "{\"frame\": 1, \"event\": \"pause\", \"value\": " + std::string(4000, '[') + "\n");
  expectRefused(play({"--input", dir.file("in.jsonl")}), "line 1: expected a JSON object");
}

TEST_F(DamagedInput, ProjectSettingsOutOfRangeAreRefused) {
  // Each setting is joined to an otherwise valid project. Where the expected text leaves out the
  // value found, just the start of the message is compared.
  const std::pair<const char*, const char*> cases[] = {
      {R"("physics": {"step": 1e-30})", "physics.step: expected a step from 0.0001 to 1 second, found the number 1e-30"},
      {R"("physics": {"step": 1e-7})", "physics.step: expected a step from 0.0001 to 1 second"},
      {R"("screen": {"width": 100000, "height": 100000})", "screen.width: expected a whole number of pixels from 1 to 8192"},
      {R"("screen": {"dpi": 0})", "screen.dpi: expected a dpi above 0 and at most 10000, found the number 0"},
      {R"("screen": {"dpi": -3})", "screen.dpi: expected a dpi above 0"},
  };
  for (auto& [setting, error] : cases) {
    project(std::string(R"({"scenes": ["S"], )") + setting + "}");
    expectRefused(validate(), std::string("project.json: ") + error);
  }
}

// In sanitizer builds too: the GL driver's own leaks at exit are not the run's failure.
TEST_F(DamagedInput, AScreenshotThatIsNotWrittenFailsTheRun) {
  auto ok = play({"--screenshot", dir.file("shot.png")});
  EXPECT_EQ(ok.status, 0) << ok.err;
  // A PNG file begins with the byte 0x89, so the letters are at positions 1 to 3.
  EXPECT_EQ(readText(dir.file("shot.png")).substr(1, 3), "PNG");
  // The missing folders are not created for the screenshot, and the failed write alone has to turn
  // the exit status into 1.
  auto r = play({"--screenshot", dir.file("no/such/folder/shot.png")});
  expectRefused(r, "1 screenshot was not written:");
  EXPECT_NE(r.err.find("no/such/folder/shot.png"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace qv::testing
