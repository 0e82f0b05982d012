/*
 * Pins down the save encryption from the outside in: whole texts against fixed ciphertexts, then
 * key fitting, sizes and damaged input, and last the word, byte and Base64 conversions underneath.
 * Since saves already written must stay readable, the fixed vectors guard the exact byte layout,
 * which a plain round trip could not.
 */
#include "data/ZREncrypt.h"

#include <random>

#include <gtest/gtest.h>

using Zarn::ZRBytes;
using Zarn::ZREncrypt;

namespace {

// Two lower-case digits per byte, high half first, to match the form of cipherHex.
std::string Hex(const ZRBytes& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (auto b : bytes) {
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

ZRBytes Bytes(std::string_view text) { return ZRBytes(text.begin(), text.end()); }

struct Vector {
  const char* id;
  std::string key;
  std::string plain;
  const char* cipherHex;
};

// Published XXTEA vectors with this byte scheme (little-endian words, trailing length word).
const Vector kVectors[] = {
    {"V1", "1234567890", "Hello World! 你好，中国！",
     "427701d42d2b1d0a19d5e4623cce1db19b518bda4dae9eecaaf5fbe9c157bebac81d72fa"},
    {"V2", "0123456789abcdef", "a", "5b218b7473eeecb6"},
    {"V3", "0123456789abcdef", "01234567", "1e8828b5a796f888be72ae37"},
    {"V4", "k3y", R"({"level":12,"stars":[3,2,3],"coins":1500})",
     "2d5ab8748e859d3a08678cfd15aba33173a3511bfa3147b3a8a8d39a91f74cca12e1a82dc08825a727d0754e9"
     "c6ac479"},
};

}  // namespace

TEST(ZREncrypt, MatchesPublishedVectorsBothWays) {
  for (const auto& v : kVectors) {
    SCOPED_TRACE(v.id);
    const ZRBytes cipher = ZREncrypt::Encrypt(v.plain, v.key);
    EXPECT_EQ(Hex(cipher), v.cipherHex);
    EXPECT_EQ(ZREncrypt::DecryptToString(cipher, v.key), v.plain);
    // Byte keys and text keys are the same key.
    EXPECT_EQ(ZREncrypt::Encrypt(Bytes(v.plain), Bytes(v.key)), cipher);
  }
  const auto& v1 = kVectors[0];
  EXPECT_EQ(ZREncrypt::EncryptToBase64String(v1.plain, v1.key),
            "QncB1C0rHQoZ1eRiPM4dsZtRi9pNrp7sqvX76cFXvrrIHXL6");
  EXPECT_EQ(ZREncrypt::DecryptBase64StringToString(
                "QncB1C0rHQoZ1eRiPM4dsZtRi9pNrp7sqvX76cFXvrrIHXL6", v1.key),
            v1.plain);
}

TEST(ZREncrypt, KeyIsFittedToSixteenBytes) {
  const std::string data = "some data to encrypt";
  const std::string k5 = "abcde";
  // Five key bytes plus eleven zeros make sixteen, so a short key equals its zero-padded form.
  EXPECT_EQ(ZREncrypt::Encrypt(data, k5), ZREncrypt::Encrypt(data, k5 + std::string(11, '\0')));
  const std::string k20 = "0123456789abcdefWXYZ";
  // Bytes after the sixteenth are dropped, so WXYZ has no effect.
  EXPECT_EQ(ZREncrypt::Encrypt(data, k20), ZREncrypt::Encrypt(data, k20.substr(0, 16)));
  // A zero byte inside the key is part of it, not its end.
  EXPECT_NE(ZREncrypt::Encrypt(data, std::string("ab\0cd", 5)), ZREncrypt::Encrypt(data, "ab"));
  // An empty key is sixteen zero bytes and still round-trips.
  EXPECT_EQ(ZREncrypt::DecryptToString(ZREncrypt::Encrypt(data, ""), ""), data);
}

TEST(ZREncrypt, CipherLengthIsPaddedDataPlusLengthWord) {
  // The size is rounded up to a multiple of 4, plus 4 for the length word: 5 becomes 8 + 4 = 12.
  // Empty input is the exception and stays empty.
  const std::pair<std::size_t, std::size_t> cases[] = {{0, 0}, {1, 8}, {4, 8}, {5, 12}, {8, 12}, {9, 16}, {1000, 1004}};
  for (auto [plain, cipher] : cases) {
    EXPECT_EQ(ZREncrypt::Encrypt(std::string(plain, 'x'), "key").size(), cipher) << plain;
  }
  EXPECT_EQ(ZREncrypt::DecryptToString(ZRBytes{}, "key"), "");
}

TEST(ZREncrypt, RoundTripsEverySmallSize) {
  // A fixed seed gives the same data on each run, so a failing size can be reproduced.
  std::mt19937 rng(7);
  // Covers each remainder modulo 4 many times over, and with it each amount of padding.
  for (std::size_t size = 0; size <= 64; ++size) {
    ZRBytes data(size);
    for (auto& b : data) b = static_cast<std::uint8_t>(rng());
    const auto back = ZREncrypt::Decrypt(ZREncrypt::Encrypt(data, "round trip"), "round trip");
    ASSERT_TRUE(back.has_value()) << size;
    EXPECT_EQ(*back, data) << size;
  }
}

TEST(ZREncrypt, WrongKeyOrDamageGivesNoneOrOtherText) {
  const auto& v4 = kVectors[3];
  const ZRBytes cipher = ZREncrypt::Encrypt(v4.plain, v4.key);
  const auto wrong = ZREncrypt::DecryptToString(cipher, "k3z");
  // The format has no checksum; a wrong key is noticed when the decrypted length word does not
  // fit. By chance it may fit, so other text is accepted here as well as none.
  EXPECT_TRUE(!wrong || *wrong != v4.plain);
  // Lengths that are no multiple of four, and tiny inputs, never throw.
  for (std::size_t size = 1; size <= 13; ++size) {
    EXPECT_NO_THROW(ZREncrypt::Decrypt(ZRBytes(size, 0xA5), "key")) << size;
  }
}

TEST(ZREncrypt, LengthWordIsCheckedAgainstTheArraySize) {
  // Three words hold 8 bytes at most (the third is the length), and at least 5.
  for (std::uint32_t m = 0; m <= 12; ++m) {
    // The words are little-endian: 0x64636261 is the bytes 61 62 63 64, "abcd". A length of 4 or
    // less would have needed fewer words, so it is refused just like 9 and more.
    const std::vector<std::uint32_t> words = {0x64636261u, 0x68676665u, m};
    const auto bytes = ZREncrypt::ToByteArray(words, true);
    EXPECT_EQ(bytes.has_value(), m >= 5 && m <= 8) << m;
    if (bytes) {
      EXPECT_EQ(std::string(bytes->begin(), bytes->end()), std::string("abcdefgh", m));
    }
  }
  // A lone length word of 0 holds no bytes (and copies none).
  const std::vector<std::uint32_t> empty = {0u};
  const auto none = ZREncrypt::ToByteArray(empty, true);
  ASSERT_TRUE(none.has_value());
  EXPECT_TRUE(none->empty());
  EXPECT_EQ(ZREncrypt::FixKey(Bytes("")), (std::array<std::uint8_t, 16>{}));
  // "abcd" fills the first word, "e" stands alone in the second as 0x65 with zero padding, and the
  // third is the length 5.
  EXPECT_EQ(ZREncrypt::ToUInt32Array(Bytes("abcde"), true),
            (std::vector<std::uint32_t>{0x64636261u, 0x65u, 5u}));
}

TEST(ZREncrypt, WordLevelLeavesFewerThanTwoWordsAlone) {
  const std::array<std::uint32_t, 4> k = {1, 2, 3, 4};
  std::vector<std::uint32_t> one = {42};
  // The word-level calls work in place and mix each word with its neighbours; a single word has
  // none and stays as it is.
  ZREncrypt::Encrypt(one, k);
  EXPECT_EQ(one[0], 42u);
  ZREncrypt::Decrypt(one, k);
  EXPECT_EQ(one[0], 42u);
}

TEST(ZREncrypt, Base64IsStandardAndStrict) {
  const std::pair<std::string, std::string> good[] = {
      {"", ""}, {"A", "QQ=="}, {"AB", "QUI="}, {"ABC", "QUJD"}, {"\xff\xfe", "//4="}};
  for (const auto& [plain, text] : good) {
    EXPECT_EQ(ZREncrypt::ToBase64(Bytes(plain)), text);
    EXPECT_EQ(ZREncrypt::FromBase64(text), Bytes(plain)) << text;
  }
  // In turn: one pad missing, too many pads, data after the padding, a pad in the middle,
  // characters outside the alphabet, and a trailing newline.
  for (std::string_view bad : {"QQ=", "Q===", "QQ==QQ==", "QU=I", "@@@@", "QUJD\n"}) {
    EXPECT_FALSE(ZREncrypt::FromBase64(bad).has_value()) << bad;
    EXPECT_FALSE(ZREncrypt::DecryptBase64StringToString(bad, "key").has_value()) << bad;
  }
}
