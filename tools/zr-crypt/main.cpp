// zr-crypt enc|dec KEY IN OUT: encrypts or decrypts a file with a text key, in the game's
// XXTEA format (the bare ciphertext, no header). The content pipeline uses it for the
// encrypted configuration texts. Exits 1 with a message when the input cannot be read, the
// output cannot be written, or the input does not decrypt under the key.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include <CLI/CLI.hpp>

#include "data/ZREncrypt.h"
#include "data/ZRFileOps.h"

namespace {

int Fail(const std::string& message) {
  std::fprintf(stderr, "zr-crypt: %s\n", message.c_str());
  return 1;
}

std::string ErrorText(int error) { return std::generic_category().message(error); }

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Encrypts or decrypts a file with the game's XXTEA cipher."};
  std::string mode;
  std::string key;
  std::string input;
  std::string output;
  app.add_option("mode", mode, "enc or dec")->required()->check(CLI::IsMember({"enc", "dec"}));
  app.add_option("key", key, "the key text (UTF-8; fitted to 16 bytes)")->required();
  app.add_option("in", input, "the file to read")->required();
  app.add_option("out", output, "the file to write")->required();
  CLI11_PARSE(app, argc, argv);

  auto& ops = Zarn::ZRDefaultFileOps();
  Zarn::ZRBytes data;
  // Configuration texts are small; a gigabyte is certainly a mistake.
  if (int error = Zarn::ZRReadFile(ops, input, 1ull << 30, data)) {
    return Fail("cannot read " + input + ": " + ErrorText(error));
  }

  Zarn::ZRBytes result;
  if (mode == "enc") {
    result = Zarn::ZREncrypt::Encrypt(data, key);
  } else {
    auto plain = Zarn::ZREncrypt::Decrypt(data, key);
    if (!plain) return Fail("cannot decrypt " + input + ": wrong key or damaged data");
    result = std::move(*plain);
  }

  const std::filesystem::path out(output);
  const auto written = Zarn::ZRWriteFileAtomic(ops, out.parent_path().string(),
                                               out.filename().string(), result);
  if (!written) {
    return Fail("cannot write " + output + " (" + written.step + "): " + ErrorText(written.error));
  }
  return 0;
}
