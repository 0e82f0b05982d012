/*
 * Implements the store's file interface with maps, answering 0 or an errno value as system calls
 * do. A descriptor leads through m_open to a path, and Write, Read and Size look that path up in
 * files again on each call. A descriptor therefore follows the name, not the contents: after a
 * Rename it does not move along with the bytes.
 */
#pragma once
// A file system in memory for the store: files are byte strings by path; renames, links and
// removals work on the map. Nothing touches the disk, so a fuzz run is fast and leaves nothing.
#include <cerrno>
#include <map>
#include <string>
#include <vector>

#include "data/ZRFileOps.h"

namespace fuzz {

class MemoryFileOps final : public Zarn::IZRFileOps {
public:
  // Public so that a harness can plant files before a run and look at them after it.
  std::map<std::string, std::vector<std::uint8_t>> files;

  int Open(const std::string& path, Zarn::ZROpenMode mode, int& fd) override {
    if (mode == Zarn::ZROpenMode::Read && !files.contains(path)) return fd = -1, ENOENT;
    if (mode == Zarn::ZROpenMode::Replace) files[path].clear();
    fd = m_next++;
    m_open[fd] = {path, 0};
    return 0;
  }
  int Write(int fd, std::span<const std::uint8_t> data, std::size_t& written) override {
    auto it = m_open.find(fd);
    if (it == m_open.end()) return written = 0, EBADF;
    auto& file = files[it->second.path];
    // Data goes on the end whatever the descriptor's offset is; a Replace starts empty because
    // Open cleared the file.
    file.insert(file.end(), data.begin(), data.end());
    written = data.size();
    return 0;
  }
  int Read(int fd, std::span<std::uint8_t> buffer, std::size_t& got) override {
    auto it = m_open.find(fd);
    if (it == m_open.end()) return got = 0, EBADF;
    const auto& file = files[it->second.path];
    // Clamped to what is left: with 10 bytes, offset 8 and a buffer of 4, got is 2, and the next
    // call gets 0.
    got = std::min(buffer.size(), file.size() - std::min(file.size(), it->second.offset));
    std::copy_n(file.begin() + std::ptrdiff_t(it->second.offset), got, buffer.begin());
    it->second.offset += got;
    return 0;
  }
  int Size(int fd, std::uint64_t& size) override {
    auto it = m_open.find(fd);
    if (it == m_open.end()) return EBADF;
    size = files[it->second.path].size();
    return 0;
  }
  int Sync(int) override { return 0; }
  int Close(int fd) override { return m_open.erase(fd) ? 0 : EBADF; }
  int Rename(const std::string& from, const std::string& to) override {
    auto it = files.find(from);
    if (it == files.end()) return ENOENT;
    files[to] = std::move(it->second);
    files.erase(from);
    return 0;
  }
  int Link(const std::string& from, const std::string& to) override {
    if (!files.contains(from)) return ENOENT;
    if (files.contains(to)) return EEXIST;
    // A copy, not a shared file: later writes under one name do not show under the other.
    files[to] = files[from];
    return 0;
  }
  int Remove(const std::string& path) override { return files.erase(path) ? 0 : ENOENT; }
  int Exists(const std::string& path, bool& exists) override {
    exists = files.contains(path);
    return 0;
  }
  int MakeDirs(const std::string&) override { return 0; }

private:
  struct OpenFile {
    std::string path;
    std::size_t offset = 0;
  };
  std::map<int, OpenFile> m_open;
  int m_next = 3;
};

}  // namespace fuzz
