#pragma once
// A real file system that records its calls and can fail one of them, or cut writes short.
#include <cerrno>
#include <string>
#include <vector>

#include "data/ZRFileOps.h"

namespace storetest {

class FaultyFileOps final : public Zarn::IZRFileOps {
public:
  std::vector<std::string> calls;  // operation names in call order
  int failAt = -1;                 // index into calls of the call that fails
  int failWith = EIO;
  std::size_t maxWrite = 0;  // > 0: no write takes more bytes than this

  int Open(const std::string& p, Zarn::ZROpenMode m, int& fd) override {
    const char* name = m == Zarn::ZROpenMode::Read      ? "open read"
                       : m == Zarn::ZROpenMode::Replace ? "open temp"
                                                        : "open folder";
    if (int e = Next(name)) return fd = -1, e;
    return real.Open(p, m, fd);
  }
  int Write(int fd, std::span<const std::uint8_t> d, std::size_t& w) override {
    if (int e = Next("write")) return w = 0, e;
    if (maxWrite > 0 && d.size() > maxWrite) d = d.first(maxWrite);
    return real.Write(fd, d, w);
  }
  int Read(int fd, std::span<std::uint8_t> b, std::size_t& g) override {
    if (int e = Next("read")) return g = 0, e;
    return real.Read(fd, b, g);
  }
  int Size(int fd, std::uint64_t& s) override {
    if (int e = Next("size")) return e;
    return real.Size(fd, s);
  }
  int Sync(int fd) override {
    if (int e = Next("sync")) return e;
    return real.Sync(fd);
  }
  int Close(int fd) override {
    // A failed close still releases the descriptor, as on Linux.
    const int r = real.Close(fd);
    if (int e = Next("close")) return e;
    return r;
  }
  int Rename(const std::string& a, const std::string& b) override {
    if (int e = Next("rename")) return e;
    return real.Rename(a, b);
  }
  int Link(const std::string& a, const std::string& b) override {
    if (int e = Next("link")) return e;
    return real.Link(a, b);
  }
  int Remove(const std::string& p) override {
    if (int e = Next("remove")) return e;
    return real.Remove(p);
  }
  int Exists(const std::string& p, bool& x) override {
    if (int e = Next("exists")) return e;
    return real.Exists(p, x);
  }
  int MakeDirs(const std::string& p) override {
    if (int e = Next("mkdirs")) return e;
    return real.MakeDirs(p);
  }

private:
  int Next(const char* name) {
    const bool fail = static_cast<int>(calls.size()) == failAt;
    calls.emplace_back(name);
    return fail ? failWith : 0;
  }
  Zarn::ZRPosixFileOps real;
};

}  // namespace storetest
