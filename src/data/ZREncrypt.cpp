/*
 * Encrypts and decrypts byte arrays with XXTEA and converts them to and from Base64. The two
 * cipher loops are templates over a view, so the same code works on 32-bit words or directly on a
 * byte buffer. Encryption appends the byte count as a last word before the cipher runs; decryption
 * uses that word both to test the result and to cut off the padding. The text and Base64 overloads
 * only convert and then call the byte forms.
 */
#include "data/ZREncrypt.h"

#include <bit>
#include <cstring>
#include <stdexcept>

namespace Zarn {
namespace {

constexpr bool kLittleEndian = std::endian::native == std::endian::little;

// Words to bytes and back, little-endian whatever the host's order.
// memcpy wants valid pointers even for no bytes, and an empty array has none.
void StoreWords(const std::uint32_t* words, std::size_t count, std::uint8_t* out) {
  if (count == 0) return;
  if constexpr (kLittleEndian) {
    std::memcpy(out, words, count * 4);
  } else {
    for (std::size_t i = 0; i < count; ++i) {
      // Lowest byte first: 0x04030201 becomes 01 02 03 04, the same as the memcpy branch gives.
      for (int b = 0; b < 4; ++b) out[i * 4 + b] = static_cast<std::uint8_t>(words[i] >> (8 * b));
    }
  }
}

// The target words must be zero beforehand. Five bytes fill words[0] and only the low byte of
// words[1]; one branch leaves the other three bytes alone and the other ORs into them.
void LoadBytes(const std::uint8_t* bytes, std::size_t size, std::uint32_t* words) {
  if (size == 0) return;
  if constexpr (kLittleEndian) {
    std::memcpy(words, bytes, size);
  } else {
    for (std::size_t i = 0; i < size; ++i) {
      words[i / 4] |= static_cast<std::uint32_t>(bytes[i]) << (8 * (i % 4));
    }
  }
}

constexpr char kBase64Alphabet[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<std::int8_t, 256> MakeBase64Lookup() {
  std::array<std::int8_t, 256> table{};
  // Zero is the digit 'A', so characters outside the alphabet need another mark. '=' gets -1 as
  // well, which is how FromBase64 refuses it in a digit's place.
  for (auto& v : table) v = -1;
  for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(kBase64Alphabet[i])] = static_cast<std::int8_t>(i);
  return table;
}
constexpr auto kBase64Lookup = MakeBase64Lookup();

// The cipher runs either on a word array or directly on a little-endian byte buffer, so that
// the byte-level forms need a single buffer and no packing pass. Both views load and store
// one 32-bit word at a time.
struct WordView {
  // Borrowed: the views own nothing, and their const Set still changes the caller's data.
  std::uint32_t* w;
  std::uint32_t Get(std::size_t i) const { return w[i]; }
  void Set(std::size_t i, std::uint32_t v) const { w[i] = v; }
};

struct ByteView {
  std::uint8_t* b;
  std::uint32_t Get(std::size_t i) const {
    std::uint32_t v = 0;
    if constexpr (kLittleEndian) {
      // Copying avoids reading the byte buffer through a word pointer, which would break aliasing
      // and possibly alignment rules. The buffer must hold whole words, as four bytes are always
      // touched.
      std::memcpy(&v, b + 4 * i, 4);
    } else {
      for (int j = 0; j < 4; ++j) v |= static_cast<std::uint32_t>(b[4 * i + j]) << (8 * j);
    }
    return v;
  }
  void Set(std::size_t i, std::uint32_t v) const {
    if constexpr (kLittleEndian) {
      std::memcpy(b + 4 * i, &v, 4);
    } else {
      for (int j = 0; j < 4; ++j) b[4 * i + j] = static_cast<std::uint8_t>(v >> (8 * j));
    }
  }
};

// The loops take the key by value: the caller's key words could alias the data, which would
// make the compiler reload them after every store.
template <typename View>
void EncryptWords(View v, std::size_t n, const std::array<std::uint32_t, 4> k) {
  // One word has no neighbour to mix with, and an empty array must not reach the subtraction and
  // division below.
  if (n < 2) return;
  const std::size_t last = n - 1;
  // Short data gets more rounds: 2 words take 6 + 26 = 32, 13 words take 10, and from 53 words on
  // it is 6.
  std::uint32_t q = 6 + 52 / static_cast<std::uint32_t>(n);
  std::uint32_t sum = 0;
  // The words form a ring, so the left neighbour of word 0 is the last word.
  std::uint32_t z = v.Get(last);
  while (q-- > 0) {
    sum += ZREncrypt::delta;
    const std::uint32_t e = (sum >> 2) & 3;
    std::size_t p = 0;
    for (; p < last; ++p) {
      const std::uint32_t y = v.Get(p + 1);
      // Word p is mixed with its right neighbour, not yet changed in this round, and its left one,
      // already changed. DecryptWords relies on exactly this order.
      z = v.Get(p) + ZREncrypt::MX(sum, y, z, static_cast<std::uint32_t>(p), e, k);
      v.Set(p, z);
    }
    // Closes the ring: the right neighbour is word 0 with its new value. p has stopped at last,
    // which the key choice in MX needs.
    const std::uint32_t y = v.Get(0);
    z = v.Get(last) + ZREncrypt::MX(sum, y, z, static_cast<std::uint32_t>(p), e, k);
    v.Set(last, z);
  }
}

// Undoes EncryptWords by running the rounds backwards and, within each round, the words from last
// to first. Each step then sees the same two neighbours as the step it reverses, so its
// subtraction cancels the addition.
template <typename View>
void DecryptWords(View v, std::size_t n, const std::array<std::uint32_t, 4> k) {
  if (n < 2) return;
  const std::size_t last = n - 1;
  const std::uint32_t q = 6 + 52 / static_cast<std::uint32_t>(n);
  // The value sum had in the final encryption round, wrapping at 32 bits in the same way.
  std::uint32_t sum = q * ZREncrypt::delta;
  std::uint32_t y = v.Get(0);
  // Reaches zero after exactly q rounds: delta is odd, so no smaller count of subtractions can
  // wrap to zero.
  while (sum != 0) {
    const std::uint32_t e = (sum >> 2) & 3;
    for (std::size_t p = last; p > 0; --p) {
      const std::uint32_t z = v.Get(p - 1);
      y = v.Get(p) - ZREncrypt::MX(sum, y, z, static_cast<std::uint32_t>(p), e, k);
      v.Set(p, y);
    }
    // Word 0 was changed first, so it is restored last, when the last word already has its value
    // from before the round.
    const std::uint32_t z = v.Get(last);
    y = v.Get(0) - ZREncrypt::MX(sum, y, z, 0, e, k);
    v.Set(0, y);
    sum -= ZREncrypt::delta;
  }
}

// n words (the last one the length) can hold from 4n - 7 to 4n - 4 bytes.
bool LengthFits(std::int64_t m, std::size_t n) {
  // Signed 64-bit arithmetic keeps the lower bound correct for one word, where it is -3. With
  // three words the length must be 5 to 8, since two data words hold at most 8 bytes and one would
  // do for 4.
  const std::int64_t n4 = static_cast<std::int64_t>(n) * 4;
  return m >= n4 - 7 && m <= n4 - 4;
}

}  // namespace

std::array<std::uint8_t, 16> ZREncrypt::FixKey(Bytes key) {
  std::array<std::uint8_t, 16> fixed{};
  // The zero-filled array supplies the padding. An empty key skips the copy because its pointer
  // may be null.
  if (!key.empty()) std::memcpy(fixed.data(), key.data(), std::min<std::size_t>(key.size(), fixed.size()));
  return fixed;
}

std::array<std::uint32_t, 4> ZREncrypt::KeyWords(Bytes key) {
  const auto fixed = FixKey(key);
  std::array<std::uint32_t, 4> words{};
  LoadBytes(fixed.data(), fixed.size(), words.data());
  return words;
}

std::vector<std::uint32_t> ZREncrypt::ToUInt32Array(Bytes data, bool includeLength) {
  // The length word is 32 bits wide, so larger data cannot be packed.
  if (data.size() > 0xFFFFFFF0u) throw std::length_error("XXTEA data larger than 4 GiB");
  // Rounds up, so 5 bytes take 2 words, or 3 with the length. Empty data with a length gives the
  // single word 0, which ToByteArray turns back into no bytes.
  const std::size_t n = (data.size() + 3) / 4;
  std::vector<std::uint32_t> words(n + (includeLength ? 1 : 0), 0u);
  if (!data.empty()) LoadBytes(data.data(), data.size(), words.data());
  if (includeLength) words[n] = static_cast<std::uint32_t>(data.size());
  return words;
}

std::optional<ZRBytes> ZREncrypt::ToByteArray(std::span<const std::uint32_t> data,
                                              bool includeLength) {
  std::size_t size = data.size() * 4;
  if (includeLength) {
    // Tested before the size is used, so a wrong length word can neither cause a huge allocation
    // nor make the copy read past the array.
    if (data.empty() || !LengthFits(data.back(), data.size())) return std::nullopt;
    size = data.back();
  }
  ZRBytes bytes(size);
  const std::size_t whole = size / 4;
  StoreWords(data.data(), whole, bytes.data());
  // Takes the last 1 to 3 bytes from the low end of the next word. For a size of 5, one whole word
  // is copied and byte 4 is the low byte of data[1].
  for (std::size_t i = whole * 4; i < size; ++i) {
    bytes[i] = static_cast<std::uint8_t>(data[i / 4] >> (8 * (i % 4)));
  }
  return bytes;
}

void ZREncrypt::Encrypt(std::span<std::uint32_t> v, const std::array<std::uint32_t, 4>& k) {
  EncryptWords(WordView{v.data()}, v.size(), k);
}

void ZREncrypt::Decrypt(std::span<std::uint32_t> v, const std::array<std::uint32_t, 4>& k) {
  DecryptWords(WordView{v.data()}, v.size(), k);
}

ZRBytes ZREncrypt::Encrypt(Bytes data, Bytes key) {
  // Empty input stays empty and gets no length word; Decrypt mirrors this. Any other input makes
  // at least two words, so the cipher does run.
  if (data.empty()) return {};
  if (data.size() > 0xFFFFFFF0u) throw std::length_error("XXTEA data larger than 4 GiB");
  // Same result as ToUInt32Array (with length), the word cipher and ToByteArray, in place.
  const std::size_t n = (data.size() + 3) / 4 + 1;
  // The zero fill provides the padding. For 5 bytes of data the buffer is 12 long: data in 0 to 4,
  // zeros in 5 to 7, the length in 8 to 11.
  ZRBytes out(n * 4);
  std::memcpy(out.data(), data.data(), data.size());
  const ByteView view{out.data()};
  // Must come before the cipher, because the length is encrypted along with the data.
  view.Set(n - 1, static_cast<std::uint32_t>(data.size()));
  EncryptWords(view, n, KeyWords(key));
  return out;
}

ZRBytes ZREncrypt::Encrypt(std::string_view data, Bytes key) {
  return Encrypt(ZRUtf8Bytes(data), key);
}
ZRBytes ZREncrypt::Encrypt(Bytes data, std::string_view key) {
  return Encrypt(data, ZRUtf8Bytes(key));
}
ZRBytes ZREncrypt::Encrypt(std::string_view data, std::string_view key) {
  return Encrypt(ZRUtf8Bytes(data), ZRUtf8Bytes(key));
}

std::string ZREncrypt::EncryptToBase64String(Bytes data, Bytes key) {
  return ToBase64(Encrypt(data, key));
}
std::string ZREncrypt::EncryptToBase64String(std::string_view data, Bytes key) {
  return ToBase64(Encrypt(data, key));
}
std::string ZREncrypt::EncryptToBase64String(Bytes data, std::string_view key) {
  return ToBase64(Encrypt(data, key));
}
std::string ZREncrypt::EncryptToBase64String(std::string_view data, std::string_view key) {
  return ToBase64(Encrypt(data, key));
}

std::optional<ZRBytes> ZREncrypt::Decrypt(Bytes data, Bytes key) {
  if (data.empty()) return ZRBytes{};
  // A length that is no multiple of 4 is zero-padded, as ToUInt32Array does.
  const std::size_t n = (data.size() + 3) / 4;
  ZRBytes out(n * 4);
  std::memcpy(out.data(), data.data(), data.size());
  const ByteView view{out.data()};
  DecryptWords(view, n, KeyWords(key));
  const std::uint32_t m = view.Get(n - 1);
  // After a wrong key this word is practically random and seldom falls into the four values
  // allowed for n words. The test also keeps the resize below from growing the buffer.
  if (!LengthFits(m, n)) return std::nullopt;
  // Drops the padding and the length word together.
  out.resize(m);
  return out;
}

std::optional<ZRBytes> ZREncrypt::Decrypt(Bytes data, std::string_view key) {
  return Decrypt(data, ZRUtf8Bytes(key));
}

std::optional<ZRBytes> ZREncrypt::DecryptBase64String(std::string_view data, Bytes key) {
  auto bytes = FromBase64(data);
  // Malformed Base64 and a failed decryption both come back as none, so the caller cannot tell
  // them apart.
  if (!bytes) return std::nullopt;
  return Decrypt(*bytes, key);
}
std::optional<ZRBytes> ZREncrypt::DecryptBase64String(std::string_view data,
                                                      std::string_view key) {
  return DecryptBase64String(data, ZRUtf8Bytes(key));
}

namespace {
// Passes none through and copies the bytes unchanged, without checking that they are valid UTF-8.
// An empty result is an empty string, not none.
std::optional<std::string> AsText(std::optional<ZRBytes> bytes) {
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}
}  // namespace

std::optional<std::string> ZREncrypt::DecryptToString(Bytes data, Bytes key) {
  return AsText(Decrypt(data, key));
}
std::optional<std::string> ZREncrypt::DecryptToString(Bytes data, std::string_view key) {
  return AsText(Decrypt(data, key));
}
std::optional<std::string> ZREncrypt::DecryptBase64StringToString(std::string_view data,
                                                                  Bytes key) {
  return AsText(DecryptBase64String(data, key));
}
std::optional<std::string> ZREncrypt::DecryptBase64StringToString(std::string_view data,
                                                                  std::string_view key) {
  return AsText(DecryptBase64String(data, key));
}

std::string ZREncrypt::ToBase64(Bytes data) {
  std::string out;
  out.reserve((data.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= data.size(); i += 3) {
    // Three bytes make 24 bits, read off as four 6-bit digits: 01 02 03 gives 0, 16, 8, 3, which
    // is "AQID".
    const std::uint32_t chunk = (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
    out += kBase64Alphabet[(chunk >> 18) & 63];
    out += kBase64Alphabet[(chunk >> 12) & 63];
    out += kBase64Alphabet[(chunk >> 6) & 63];
    out += kBase64Alphabet[chunk & 63];
  }
  const std::size_t rest = data.size() - i;
  // One or two bytes are left over. The missing ones count as zero bits and '=' fills the group:
  // 01 becomes "AQ==" and 01 02 becomes "AQI=".
  if (rest > 0) {
    std::uint32_t chunk = data[i] << 16;
    if (rest == 2) chunk |= data[i + 1] << 8;
    out += kBase64Alphabet[(chunk >> 18) & 63];
    out += kBase64Alphabet[(chunk >> 12) & 63];
    out += rest == 2 ? kBase64Alphabet[(chunk >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

std::optional<ZRBytes> ZREncrypt::FromBase64(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::size_t padding = 0;
  // The size is a multiple of 4 and not zero here, so the second character from the end exists.
  if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
  ZRBytes out;
  out.reserve(text.size() / 4 * 3);
  for (std::size_t i = 0; i < text.size(); i += 4) {
    const bool lastGroup = i + 4 == text.size();
    // Only the last group may be padded. In other groups all four characters must be digits, so an
    // early '=' fails the lookup.
    const std::size_t digits = lastGroup ? 4 - padding : 4;
    std::uint32_t chunk = 0;
    for (std::size_t j = 0; j < 4; ++j) {
      std::uint32_t value = 0;
      if (j < digits) {
        const std::int8_t v = kBase64Lookup[static_cast<unsigned char>(text[i + j])];
        if (v < 0) return std::nullopt;
        value = static_cast<std::uint32_t>(v);
      } else if (text[i + j] != '=') {
        return std::nullopt;
      }
      chunk = (chunk << 6) | value;
    }
    out.push_back(static_cast<std::uint8_t>(chunk >> 16));
    // Two digits carry one byte, three carry two and four carry three, so "AQ==" yields just 01.
    if (digits > 2) out.push_back(static_cast<std::uint8_t>(chunk >> 8));
    if (digits > 3) out.push_back(static_cast<std::uint8_t>(chunk));
  }
  return out;
}

}  // namespace Zarn
