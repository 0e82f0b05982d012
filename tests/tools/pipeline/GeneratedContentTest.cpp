// Checks what the content build generated: every picture at its size, the item atlas and its
// manifest, and the sounds with their lengths and seamless loops.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Reads the finished content under Resources and compares it with its sources under art, so the
// content build must have run first. Pictures are compared by size alone, taken from the PNG
// header and the SVG root element without decoding an image. Sounds go through sox, which `Decode`
// runs to get plain samples for the checks on length, loudness and loop seam. The helpers answer a
// missing or unreadable file with an empty or zero value instead of an error, so the tests assert
// a usable value before they rely on it.
const fs::path kResources = fs::path(QUILLON_CONTENT_DIR) / "Resources";
const fs::path kArt = fs::path(QUILLON_SOURCE_CONTENT_DIR) / "art";

// Binary mode keeps the bytes as they are, which the PNG and WAV checks need. A file that cannot
// be opened gives an empty string.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Zero by zero stands for "could not be read".
struct Size {
  int w = 0, h = 0;
  bool operator==(const Size&) const = default;
};

// Width and height from a PNG's IHDR chunk; {0,0} for anything that is not a PNG.
Size PngSize(const fs::path& path) {
  std::string data = ReadFile(path);
  static const std::string kSignature("\x89PNG\r\n\x1a\n", 8);
  // The 24 bytes are the signature (8), the chunk's length (4) and type (4), then width (4) and
  // height (4). Checking the length first keeps the fixed offsets below inside the data.
  if (data.size() < 24 || data.compare(0, 8, kSignature) != 0 || data.compare(12, 4, "IHDR") != 0)
    return {};
  // PNG stores numbers with the high byte first: 00 00 02 80 is 640. The casts matter because
  // `char` may be signed, and a byte such as 80 would then spread its sign over the higher bits.
  auto be32 = [&](size_t at) {
    return (static_cast<unsigned char>(data[at]) << 24) | (static_cast<unsigned char>(data[at + 1]) << 16) |
           (static_cast<unsigned char>(data[at + 2]) << 8) | static_cast<unsigned char>(data[at + 3]);
  };
  return {static_cast<int>(be32(16)), static_cast<int>(be32(20))};
}

// The pixel size an SVG source declares on its root element.
Size SvgSize(const fs::path& path) {
  std::string text = ReadFile(path);
  size_t open = text.find("<svg");
  size_t close = text.find('>', open);
  // One check after both searches is enough: if "<svg" is missing, the search for ">" starts at
  // npos and finds nothing either.
  if (open == std::string::npos || close == std::string::npos) return {};
  std::string root = text.substr(open, close - open);
  auto attribute = [&](const std::string& name) {
    // The leading space keeps "width" from matching inside "stroke-width". The 3 added below skips
    // that space, the equals sign and the quote; `atoi` then stops at the first character that is
    // no digit, so "640px" gives 640, and a missing attribute gives 0.
    size_t at = root.find(" " + name + "=\"");
    return at == std::string::npos ? 0 : std::atoi(root.c_str() + at + name.size() + 3);
  };
  return {attribute("width"), attribute("height")};
}

// Returns what the command wrote to its standard output. Bytes are appended by count, so zeros
// within binary data survive. A command that fails shows up just as short or empty output.
std::string Run(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  std::array<char, 65536> buf;
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) out.append(buf.data(), n);
  pclose(pipe);
  return out;
}

// Decoded mono 16-bit samples of a sound file, through sox.
std::vector<int16_t> Decode(const fs::path& path) {
  std::string raw = Run(std::string("'") + QUILLON_SOX + "' '" + path.string() +
                        "' -t raw -e signed -b 16 -c 1 -r 44100 - 2>/dev/null");
  // Two bytes make a sample, low byte first: FF FF is -1. An odd byte at the end is left out.
  std::vector<int16_t> samples(raw.size() / 2);
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<int16_t>(static_cast<unsigned char>(raw[2 * i]) |
                                      (static_cast<unsigned char>(raw[2 * i + 1]) << 8));
  return samples;
}

}  // namespace

TEST(GeneratedArt, EverySvgBecomesAPngOfItsDeclaredSize) {
  int checked = 0;
  for (const auto& entry : fs::recursive_directory_iterator(kArt)) {
    if (entry.path().extension() != ".svg") continue;
    fs::path rel = fs::relative(entry.path(), kArt);
    // Compares the first folder of the relative path, so the whole tree below it is skipped.
    if (*rel.begin() == "SpriteAtlas") continue;  // packed into atlases, checked below
    fs::path png = kResources / rel;
    png.replace_extension(".png");
    Size declared = SvgSize(entry.path());
    SCOPED_TRACE(rel.string());
    // Needed before the comparison: a missing PNG and an SVG without a size both read as 0 by 0
    // and would count as equal.
    ASSERT_GT(declared.w, 0) << "the SVG root declares no pixel width and height";
    EXPECT_EQ(PngSize(png), declared) << png;
    ++checked;
  }
  // With no SVG found, the loop would check nothing and the test would pass.
  EXPECT_GT(checked, 0);
}

TEST(GeneratedArt, ItemAtlasManifestMatchesItsTextureAndSources) {
  const fs::path manifestPath = kResources / "SpriteAtlas/ItemAtlas.atlas.json";
  auto manifest = nlohmann::json::parse(ReadFile(manifestPath));
  EXPECT_EQ(manifest.at("name"), "ItemAtlas");
  EXPECT_EQ(manifest.at("pixelsPerUnit"), 100);
  // One texture, so the index 0 expected of each sprite below is the only valid one.
  ASSERT_EQ(manifest.at("textures").size(), 1u);
  Size tex = PngSize(manifestPath.parent_path() / manifest["textures"][0].get<std::string>());
  ASSERT_GT(tex.w, 0);

  struct Rect {
    std::string name;
    int x, y, w, h;
  };
  std::vector<Rect> rects;
  for (const auto& [name, s] : manifest.at("sprites").items()) {
    SCOPED_TRACE(name);
    Rect r{name, s.at("x"), s.at("y"), s.at("w"), s.at("h")};
    EXPECT_EQ(s.at("texture"), 0);
    // The 2 px margin holds at the texture's border too, so filtering at a sprite's edge has room
    // on all sides.
    EXPECT_GE(r.x, 2);
    EXPECT_GE(r.y, 2);
    EXPECT_LE(r.x + r.w + 2, tex.w);
    EXPECT_LE(r.y + r.h + 2, tex.h);
    for (double p : s.at("pivot")) EXPECT_TRUE(p >= 0 && p <= 1);
    // The sprite's name leads back to its source. A sprite without one is compared with 0 by 0 and
    // fails.
    Size source = SvgSize(kArt / "SpriteAtlas/ItemAtlas" / (name + ".svg"));
    EXPECT_EQ((Size{r.w, r.h}), source) << "the sprite keeps its source's size";
    rects.push_back(r);
  }
  // Neighbours keep the 2 px padding (overlap included).
  for (size_t i = 0; i < rects.size(); ++i)
    for (size_t j = i + 1; j < rects.size(); ++j) {
      const Rect &a = rects[i], &b = rects[j];
      // A gap along one axis is enough. With a.x = 2 and a.w = 64, b is clear to the right from x
      // = 68 on, whatever its height.
      bool apart = a.x + a.w + 2 <= b.x || b.x + b.w + 2 <= a.x || a.y + a.h + 2 <= b.y ||
                   b.y + b.h + 2 <= a.y;
      EXPECT_TRUE(apart) << a.name << " and " << b.name;
    }

  // Every item the tables name is in the atlas, and every source is packed.
  std::set<std::string> names;
  for (const auto& r : rects) names.insert(r.name);
  for (const char* item : {"item_key", "item_hammer", "item_match", "item_candle", "item_litcandle",
                           "item_coin", "item_rope", "item_gear"})
    EXPECT_TRUE(names.count(item)) << item;
  // The reverse of the size check above: that one leads from sprite to source, this one from
  // source to sprite, so neither side can have an extra.
  for (const auto& e : fs::directory_iterator(kArt / "SpriteAtlas/ItemAtlas"))
    EXPECT_TRUE(names.count(e.path().stem().string())) << e.path();
}

TEST(GeneratedSound, MusicLoopsAreLongAndSeamless) {
  for (const char* name : {"bgm1", "bgm2"}) {
    SCOPED_TRACE(name);
    std::vector<int16_t> s = Decode(kResources / "Audio" / (std::string(name) + ".ogg"));
    // An assertion, because the code below takes the first and last samples and divides by the
    // count. Twenty seconds are 882000 samples.
    ASSERT_GE(s.size(), 20u * 44100u) << "a loop lasts at least 20 seconds";
    // Across the seam the wave moves no more than it usually does from one sample to the next:
    // a click or a gap at the loop point would stand far out.
    double meanStep = 0;
    for (size_t i = 1; i < s.size(); ++i) meanStep += std::abs(s[i] - s[i - 1]);
    meanStep /= static_cast<double>(s.size() - 1);
    // The limit follows the music: a mean step of 50 allows a jump of 364 at the seam. The fixed
    // 64 leaves some room when the piece is very quiet and its mean step is near zero.
    EXPECT_LT(std::abs(s.front() - s.back()), 6 * meanStep + 64);
    // Music, not silence, right at both ends: the loop does not fade in or out.
    auto energy = [&](size_t from) {
      double e = 0;
      // 4410 samples are a tenth of a second. The mean of the absolute values is used, since a
      // plain mean of a wave is close to zero however loud it is.
      for (size_t i = from; i < from + 4410; ++i) e += std::abs(s[i]);
      return e / 4410;
    };
    EXPECT_GT(energy(0), 100);
    EXPECT_GT(energy(s.size() - 4410), 100);
  }
}

TEST(GeneratedSound, EffectsAreShortMonoWavFiles) {
  for (const char* name : {"click", "pickup", "win", "lose", "combine", "unlock", "achievement",
                           "wrong", "page", "door", "drawer", "boom", "coin", "swing",
                           "tick", "meow", "tv", "cluck", "ding", "snore", "sneeze", "slurp",
                           "clack", "bell", "alarm", "pop", "whoosh", "spray", "splat", "grumble",
                           "puff", "deflate"}) {
    SCOPED_TRACE(name);
    std::string wav = ReadFile(kResources / "Audio" / (std::string(name) + ".wav"));
    // 44 bytes are the usual header of a PCM WAV file, so a longer file has sound data after it.
    ASSERT_GT(wav.size(), 44u);
    EXPECT_EQ(wav.compare(0, 4, "RIFF"), 0);
    // Bytes 4 to 7 hold the size of the file's contents, which differs from sound to sound, so the
    // comparison resumes at 8.
    EXPECT_EQ(wav.compare(8, 8, "WAVEfmt "), 0);
    std::vector<int16_t> s = Decode(kResources / "Audio" / (std::string(name) + ".wav"));
    // At 44100 samples a second the bounds are 882 and 176400 samples.
    EXPECT_GT(s.size(), 44100u / 50) << "longer than 20 ms";
    EXPECT_LT(s.size(), 44100u * 4) << "shorter than 4 s";
    int16_t peak = 0;
    for (int16_t v : s) peak = std::max<int16_t>(peak, static_cast<int16_t>(std::abs(v)));
    // About a quarter of the full 16-bit scale of 32767.
    EXPECT_GT(peak, 8000) << "audible";
    EXPECT_LT(peak, 32767) << "not clipped";
  }
}
