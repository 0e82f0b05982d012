// XXTEA and Base64: decrypting any bytes or text answers a plain text or none, never more;
// whatever is encrypted decrypts back; Base64 and the word packing round-trip.
// Input: one byte of key length (mod 32), the key, then the data.
#include <string>

#include "FuzzCheck.h"
#include "data/ZREncrypt.h"

using Zarn::ZRBytes;
using Zarn::ZREncrypt;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t keyLength = std::min<std::size_t>(data[0] % 32, size - 1);
  const ZREncrypt::Bytes key(data + 1, keyLength);
  const ZREncrypt::Bytes body(data + 1 + keyLength, size - 1 - keyLength);

  if (auto plain = ZREncrypt::Decrypt(body, key)) fuzz::Check(plain->size() <= body.size(), "a plain text longer than its cipher");
  const ZRBytes cipher = ZREncrypt::Encrypt(body, key);
  const auto back = ZREncrypt::Decrypt(cipher, key);
  fuzz::Check(back && ZRBytes(body.begin(), body.end()) == *back, "Decrypt(Encrypt(x)) != x");

  const std::string text = ZREncrypt::ToBase64(body);
  const auto decoded = ZREncrypt::FromBase64(text);
  fuzz::Check(decoded && ZRBytes(body.begin(), body.end()) == *decoded, "FromBase64(ToBase64(x)) != x");
  ZREncrypt::DecryptBase64String(fuzz::Text(body.data(), body.size()), key);
  ZREncrypt::FromBase64(fuzz::Text(body.data(), body.size()));

  const auto words = ZREncrypt::ToUInt32Array(body, true);
  const auto bytes = ZREncrypt::ToByteArray(words, true);
  fuzz::Check(bytes && ZRBytes(body.begin(), body.end()) == *bytes, "ToByteArray(ToUInt32Array(x)) != x");
  ZREncrypt::ToByteArray(ZREncrypt::ToUInt32Array(body, false), true);
  return 0;
}
