// ZREncrypt's byte-level cipher beside a plain C transcription of the published Corrected
// Block TEA (Wheeler and Needham), doing the same work: pack the bytes into words with a
// trailing length word, run the cipher, unpack into a new buffer.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>

#include <benchmark/benchmark.h>

#include "data/ZREncrypt.h"

namespace {

#define DELTA 0x9e3779b9
// Reads y, z, sum, key, p and e from the scope where it is expanded, so the cipher below must keep
// these names and set e and p before each use.
#define MX (((z >> 5 ^ y << 2) + (y >> 3 ^ z << 4)) ^ ((sum ^ y) + (key[(p & 3) ^ e] ^ z)))

// n > 1 encrypts, n < -1 decrypts, as published.
void btea(uint32_t* v, int n, uint32_t const key[4]) {
  uint32_t y, z, sum;
  unsigned p, rounds, e;
  if (n > 1) {
    // Small blocks get more rounds: n = 2 gives 6 + 26 = 32, while any n above 52 gives 6.
    rounds = 6 + 52 / n;
    sum = 0;
    z = v[n - 1];
    do {
      sum += DELTA;
      e = (sum >> 2) & 3;
      for (p = 0; p < (unsigned)n - 1; p++) {
        y = v[p + 1];
        z = v[p] += MX;
      }
      // The last word's right-hand neighbour wraps round to v[0], already changed in this round.
      // The loop has left p at n - 1, which MX needs here.
      y = v[0];
      z = v[n - 1] += MX;
    } while (--rounds);
  } else if (n < -1) {
    n = -n;
    rounds = 6 + 52 / n;
    // Starts at the value sum reached in the last encryption round, wrapping modulo 2^32, and
    // steps back by DELTA so the rounds are undone in reverse.
    sum = rounds * DELTA;
    y = v[0];
    do {
      e = (sum >> 2) & 3;
      for (p = n - 1; p > 0; p--) {
        z = v[p - 1];
        y = v[p] -= MX;
      }
      z = v[n - 1];
      y = v[0] -= MX;
      sum -= DELTA;
    } while (--rounds);
  }
}

#undef MX
#undef DELTA

// Encrypts len bytes into a malloc'd buffer of 4 * (ceil(len / 4) + 1) bytes.
uint8_t* c_encrypt(const uint8_t* data, size_t len, const uint8_t key16[16], size_t* outLen) {
  const size_t n = (len + 3) / 4 + 1;
  // Zeroed memory gives the one to three padding bytes of the last data word a fixed value. For
  // len = 5, n is 3: two data words and the length word. The caller frees the buffer.
  uint32_t* v = (uint32_t*)calloc(n, 4);
  memcpy(v, data, len);
  v[n - 1] = (uint32_t)len;
  uint32_t k[4];
  memcpy(k, key16, 16);
  btea(v, (int)n, k);
  *outLen = n * 4;
  return (uint8_t*)v;
}

uint8_t* c_decrypt(const uint8_t* data, size_t len, const uint8_t key16[16], size_t* outLen) {
  const size_t n = len / 4;
  uint32_t* v = (uint32_t*)malloc(len);
  memcpy(v, data, len);
  uint32_t k[4];
  memcpy(k, key16, 16);
  btea(v, -(int)n, k);
  const uint32_t m = v[n - 1];
  // The length must be one that packs into exactly n - 1 data words. With n = 3 only 5 to 8 pass;
  // a wrong key or damaged data nearly always falls outside.
  if (m < 4 * n - 7 || m > 4 * n - 4) {
    free(v);
    return NULL;
  }
  uint8_t* out = (uint8_t*)malloc(m);
  memcpy(out, v, m);
  free(v);
  *outLen = m;
  return out;
}

const uint8_t kKey16[16] = {'c', 'o', 'm', '.', 'q', 'u', 'i', 'l', 'l', 'o', 'n', '.', 'p', 'u', 'z', 'z'};

Zarn::ZRBytes Data(std::int64_t size) {
  Zarn::ZRBytes data(static_cast<std::size_t>(size));
  // The fixed seed gives every benchmark the same bytes for a given size.
  std::mt19937 rng(1);
  for (auto& b : data) b = static_cast<std::uint8_t>(rng());
  return data;
}

void BM_ZREncrypt_Encrypt(benchmark::State& state) {
  const auto data = Data(state.range(0));
  for (auto _ : state) {
    auto out = Zarn::ZREncrypt::Encrypt(data, Zarn::ZREncrypt::Bytes(kKey16));
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_PlainC_Encrypt(benchmark::State& state) {
  const auto data = Data(state.range(0));
  for (auto _ : state) {
    size_t len = 0;
    uint8_t* out = c_encrypt(data.data(), data.size(), kKey16, &len);
    benchmark::DoNotOptimize(out);
    free(out);
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_ZREncrypt_Decrypt(benchmark::State& state) {
  const auto cipher = Zarn::ZREncrypt::Encrypt(Data(state.range(0)), Zarn::ZREncrypt::Bytes(kKey16));
  for (auto _ : state) {
    auto out = Zarn::ZREncrypt::Decrypt(cipher, Zarn::ZREncrypt::Bytes(kKey16));
    benchmark::DoNotOptimize(out->data());
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_PlainC_Decrypt(benchmark::State& state) {
  // The input comes from ZREncrypt, so c_decrypt must accept its exact layout and key handling.
  const auto cipher = Zarn::ZREncrypt::Encrypt(Data(state.range(0)), Zarn::ZREncrypt::Bytes(kKey16));
  for (auto _ : state) {
    size_t len = 0;
    uint8_t* out = c_decrypt(cipher.data(), cipher.size(), kKey16, &len);
    benchmark::DoNotOptimize(out);
    free(out);
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}

}  // namespace

// 4 KiB and 1 MiB; both are far above 52 words, so the plain C cipher runs 6 rounds on each.
BENCHMARK(BM_ZREncrypt_Encrypt)->Arg(4 << 10)->Arg(1 << 20);
BENCHMARK(BM_PlainC_Encrypt)->Arg(4 << 10)->Arg(1 << 20);
BENCHMARK(BM_ZREncrypt_Decrypt)->Arg(4 << 10)->Arg(1 << 20);
BENCHMARK(BM_PlainC_Decrypt)->Arg(4 << 10)->Arg(1 << 20);
