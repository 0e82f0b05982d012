#pragma once
// The frame's cipher toolbox: XXTEA (Corrected Block TEA) over byte arrays with a trailing
// length word, the key fitted to 16 bytes, plus text and Base64 forms. Text is UTF-8
// throughout (std::string holds UTF-8 bytes, no byte-order mark). Decryption answers none
// (std::nullopt) when the decrypted length word is impossible: a wrong key or damaged data.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Zarn {

using ZRBytes = std::vector<std::uint8_t>;

class ZREncrypt {
public:
  ZREncrypt() = delete;

  // The XXTEA round constant.
  static constexpr std::uint32_t delta = 0x9E3779B9u;

  using Bytes = std::span<const std::uint8_t>;

  static ZRBytes Encrypt(Bytes data, Bytes key);
  static ZRBytes Encrypt(std::string_view data, Bytes key);
  static ZRBytes Encrypt(Bytes data, std::string_view key);
  static ZRBytes Encrypt(std::string_view data, std::string_view key);

  static std::string EncryptToBase64String(Bytes data, Bytes key);
  static std::string EncryptToBase64String(std::string_view data, Bytes key);
  static std::string EncryptToBase64String(Bytes data, std::string_view key);
  static std::string EncryptToBase64String(std::string_view data, std::string_view key);

  static std::optional<ZRBytes> Decrypt(Bytes data, Bytes key);
  static std::optional<ZRBytes> Decrypt(Bytes data, std::string_view key);
  static std::optional<ZRBytes> DecryptBase64String(std::string_view data, Bytes key);
  static std::optional<ZRBytes> DecryptBase64String(std::string_view data, std::string_view key);
  static std::optional<std::string> DecryptToString(Bytes data, Bytes key);
  static std::optional<std::string> DecryptToString(Bytes data, std::string_view key);
  static std::optional<std::string> DecryptBase64StringToString(std::string_view data, Bytes key);
  static std::optional<std::string> DecryptBase64StringToString(std::string_view data,
                                                                std::string_view key);

  // Word level: v is transformed in place; fewer than two words are left unchanged.
  static void Encrypt(std::span<std::uint32_t> v, const std::array<std::uint32_t, 4>& k);
  static void Decrypt(std::span<std::uint32_t> v, const std::array<std::uint32_t, 4>& k);

  // A 16-byte key is used as is; a shorter one is zero-padded at the end, a longer one cut.
  static std::array<std::uint8_t, 16> FixKey(Bytes key);

  // Little-endian packing; with includeLength a last word holding the byte count is added.
  static std::vector<std::uint32_t> ToUInt32Array(Bytes data, bool includeLength);
  // With includeLength the last word is the byte count, checked against the array's size:
  // none when it cannot be right.
  static std::optional<ZRBytes> ToByteArray(std::span<const std::uint32_t> data,
                                            bool includeLength);

  static constexpr std::uint32_t MX(std::uint32_t sum, std::uint32_t y, std::uint32_t z,
                                    std::uint32_t p, std::uint32_t e,
                                    const std::array<std::uint32_t, 4>& k) {
    return (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^
           ((sum ^ y) + (k[(p & 3) ^ e] ^ z));
  }

  // Standard Base64 with padding. Decoding is strict: none on any character outside the
  // alphabet, a bad length or misplaced padding.
  static std::string ToBase64(Bytes data);
  static std::optional<ZRBytes> FromBase64(std::string_view text);

private:
  static std::array<std::uint32_t, 4> KeyWords(Bytes key);
};

// The bytes of a UTF-8 string, viewed without copying.
inline ZREncrypt::Bytes ZRUtf8Bytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace Zarn
