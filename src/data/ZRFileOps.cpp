/*
 * Wraps the POSIX file calls so that each answers 0 or an errno value, and builds whole-file
 * reading and atomic replacement on top of them. The free functions reach the disk only through
 * the IZRFileOps they are given, so another implementation can stand in. A replacement runs in a
 * fixed order: write a temporary file, sync it, close it, link the old file as backup, rename,
 * sync the folder. Whichever step fails first decides the error reported.
 */
#include "data/ZRFileOps.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Zarn {
namespace {

// Repeats a call that the kernel interrupted before it did anything.
template <typename Call>
auto RetryOnInterrupt(Call call) {
  for (;;) {
    auto result = call();
    // errno means something only after a negative result, so the result is tested first.
    if (result >= 0 || errno != EINTR) return result;
  }
}

std::string Join(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  // "saves/" and "a" give "saves/a"; an empty folder gives just "a", relative to the working
  // directory, where adding a slash would point at the root.
  if (folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

// Hard links are missing on some file systems (FAT cards, some FUSE mounts); the save then
// goes on without a backup rather than failing.
bool LinksUnsupported(int error) {
  return error == EPERM || error == ENOTSUP || error == EOPNOTSUPP || error == EXDEV ||
         error == EMLINK || error == ENOSYS;
}

}  // namespace

int ZRPosixFileOps::Open(const std::string& path, ZROpenMode mode, int& fd) {
  int flags = O_CLOEXEC;
  switch (mode) {
    case ZROpenMode::Read: flags |= O_RDONLY; break;
    case ZROpenMode::Replace: flags |= O_WRONLY | O_CREAT | O_TRUNC; break;
    case ZROpenMode::Directory: flags |= O_RDONLY | O_DIRECTORY; break;
  }
  // An empty folder means the working directory throughout, but open() rejects an empty path.
  // ZRWriteFileAtomic depends on this when it syncs such a folder.
  const char* p = path.empty() ? "." : path.c_str();
  fd = RetryOnInterrupt([&] { return ::open(p, flags, 0600); });
  return fd < 0 ? errno : 0;
}

int ZRPosixFileOps::Write(int fd, std::span<const std::uint8_t> data, std::size_t& written) {
  const ssize_t n = RetryOnInterrupt([&] { return ::write(fd, data.data(), data.size()); });
  // A failed call returns -1, which would become a huge count if converted to size_t.
  written = n > 0 ? static_cast<std::size_t>(n) : 0;
  return n < 0 ? errno : 0;
}

int ZRPosixFileOps::Read(int fd, std::span<std::uint8_t> buffer, std::size_t& got) {
  const ssize_t n = RetryOnInterrupt([&] { return ::read(fd, buffer.data(), buffer.size()); });
  got = n > 0 ? static_cast<std::size_t>(n) : 0;
  return n < 0 ? errno : 0;
}

int ZRPosixFileOps::Size(int fd, std::uint64_t& size) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return errno;
  size = static_cast<std::uint64_t>(st.st_size);
  return 0;
}

int ZRPosixFileOps::Sync(int fd) {
  return RetryOnInterrupt([&] { return ::fsync(fd); }) != 0 ? errno : 0;
}

int ZRPosixFileOps::Close(int fd) {
  // close() is not retried on EINTR: on Linux the descriptor is gone either way.
  return ::close(fd) != 0 ? errno : 0;
}

int ZRPosixFileOps::Rename(const std::string& from, const std::string& to) {
  return ::rename(from.c_str(), to.c_str()) != 0 ? errno : 0;
}

int ZRPosixFileOps::Link(const std::string& from, const std::string& to) {
  return ::link(from.c_str(), to.c_str()) != 0 ? errno : 0;
}

int ZRPosixFileOps::Remove(const std::string& path) {
  return ::unlink(path.c_str()) != 0 ? errno : 0;
}

int ZRPosixFileOps::Exists(const std::string& path, bool& exists) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) {
    exists = true;
    return 0;
  }
  exists = false;
  // A missing file or a missing parent folder is a normal answer, not an error. Other failures,
  // such as a denied search permission, leave the question open and are reported.
  return errno == ENOENT || errno == ENOTDIR ? 0 : errno;
}

int ZRPosixFileOps::MakeDirs(const std::string& path) {
  // The working directory needs no creating.
  if (path.empty()) return 0;
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  return ec ? ec.value() : 0;
}

IZRFileOps& ZRDefaultFileOps() {
  static ZRPosixFileOps ops;
  return ops;
}

int ZRWriteAll(IZRFileOps& ops, int fd, std::span<const std::uint8_t> data) {
  // Empty data succeeds without a single Write call. Otherwise each pass drops what was taken: 10
  // bytes with 4 written leaves 6 for the next call.
  while (!data.empty()) {
    std::size_t written = 0;
    if (int error = ops.Write(fd, data, written)) return error;
    // A write that takes nothing would loop forever; the disk is as good as full.
    if (written == 0) return ENOSPC;
    // The min keeps subspan in range even if an implementation reports more bytes than it was
    // offered.
    data = data.subspan(std::min(written, data.size()));
  }
  return 0;
}

int ZRReadFile(IZRFileOps& ops, const std::string& path, std::uint64_t maxSize,
               std::vector<std::uint8_t>& out) {
  out.clear();
  int fd = -1;
  if (int error = ops.Open(path, ZROpenMode::Read, fd)) return error;
  std::uint64_t size = 0;
  int error = ops.Size(fd, size);
  // Checked before the buffer is allocated, so an oversized file costs no memory.
  if (error == 0 && size > maxSize) error = EFBIG;
  if (error == 0) {
    // Read to the end even if the size changed meanwhile, but never past the cap.
    out.resize(static_cast<std::size_t>(size) + 1);
    std::size_t total = 0;
    for (;;) {
      if (total == out.size()) {
        // The buffer never exceeds maxSize + 1 bytes, and filling that last byte proves the file
        // is too large. With maxSize 100, a 100-byte file leaves one byte free and ends on a read
        // of 0, while 101 bytes fill the buffer and give EFBIG.
        if (out.size() > maxSize) {
          error = EFBIG;
          break;
        }
        out.resize(std::min<std::uint64_t>(out.size() * 2, maxSize + 1));
      }
      std::size_t got = 0;
      error = ops.Read(fd, std::span(out).subspan(total), got);
      if (error != 0 || got == 0) break;
      total += got;
    }
    // Cuts off the spare room, or discards a partial read after an error.
    out.resize(error == 0 ? total : 0);
  }
  const int closeError = ops.Close(fd);
  return error != 0 ? error : closeError;
}

ZRWriteResult ZRWriteFileAtomic(IZRFileOps& ops, const std::string& folder,
                                const std::string& name, std::span<const std::uint8_t> data,
                                const std::string& backupName) {
  const std::string target = Join(folder, name);
  // Same folder means same file system, which rename() needs.
  const std::string temp = target + ".tmp";
  if (int error = ops.MakeDirs(folder)) return {error, "create folder"};

  int fd = -1;
  if (int error = ops.Open(temp, ZROpenMode::Replace, fd)) return {error, "open"};
  // The result of Remove is ignored so that the caller sees the error that caused the failure.
  auto abandon = [&](int error, const char* step) {
    ops.Remove(temp);
    return ZRWriteResult{error, step};
  };
  if (int error = ZRWriteAll(ops, fd, data)) {
    ops.Close(fd);
    return abandon(error, "write");
  }
  // The bytes must be on disk before the rename; otherwise a crash could leave the new name on a
  // file with missing content.
  if (int error = ops.Sync(fd)) {
    ops.Close(fd);
    return abandon(error, "sync");
  }
  if (int error = ops.Close(fd)) return abandon(error, "close");

  if (!backupName.empty()) {
    bool exists = false;
    if (int error = ops.Exists(target, exists)) return abandon(error, "backup");
    if (exists) {
      const std::string backup = Join(folder, backupName);
      // link() fails with EEXIST on a taken name, so the old backup goes first. ENOENT only means
      // there was none.
      int error = ops.Remove(backup);
      if (error != 0 && error != ENOENT) return abandon(error, "backup");
      error = ops.Link(target, backup);
      if (error != 0 && !LinksUnsupported(error)) return abandon(error, "backup");
    }
  }

  // The backup link still refers to the old file's content, since rename changes only what the
  // target name points to.
  if (int error = ops.Rename(temp, target)) return abandon(error, "rename");

  // The rename is only durable once the folder's entry is on disk.
  ZRWriteResult result;
  result.replaced = true;
  int dir = -1;
  if (int error = ops.Open(folder, ZROpenMode::Directory, dir)) {
    result.error = error;
  } else {
    result.error = ops.Sync(dir);
    // The directory is closed even when its sync failed, but a close error counts only if the sync
    // worked.
    if (int closeError = ops.Close(dir); result.error == 0) result.error = closeError;
  }
  if (result.error != 0) result.step = "sync folder";
  return result;
}

}  // namespace Zarn
