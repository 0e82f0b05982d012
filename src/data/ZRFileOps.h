#pragma once
// The few file-system calls the store makes, behind an interface so that tests can make any
// one of them fail (no space, I/O error, short writes) and check what the store leaves behind.
// Every call answers 0 on success or an errno value; nothing reads or sets the global errno.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Zarn {

enum class ZROpenMode {
  Read,       // an existing file, read only
  Replace,    // write only, created with mode 0600 or truncated
  Directory,  // a directory, opened only to sync it
};

class IZRFileOps {
public:
  virtual ~IZRFileOps() = default;

  virtual int Open(const std::string& path, ZROpenMode mode, int& fd) = 0;
  // One write call: it may take fewer bytes than offered.
  virtual int Write(int fd, std::span<const std::uint8_t> data, std::size_t& written) = 0;
  // One read call: 0 bytes read means the end of the file.
  virtual int Read(int fd, std::span<std::uint8_t> buffer, std::size_t& got) = 0;
  virtual int Size(int fd, std::uint64_t& size) = 0;
  virtual int Sync(int fd) = 0;
  virtual int Close(int fd) = 0;
  virtual int Rename(const std::string& from, const std::string& to) = 0;
  // A second name for an existing file (a hard link).
  virtual int Link(const std::string& from, const std::string& to) = 0;
  virtual int Remove(const std::string& path) = 0;
  // 0 with exists set, or an error other than "not found".
  virtual int Exists(const std::string& path, bool& exists) = 0;
  // Creates the directory and its missing parents.
  virtual int MakeDirs(const std::string& path) = 0;
};

// The real file system (POSIX calls; EINTR is retried).
class ZRPosixFileOps final : public IZRFileOps {
public:
  int Open(const std::string& path, ZROpenMode mode, int& fd) override;
  int Write(int fd, std::span<const std::uint8_t> data, std::size_t& written) override;
  int Read(int fd, std::span<std::uint8_t> buffer, std::size_t& got) override;
  int Size(int fd, std::uint64_t& size) override;
  int Sync(int fd) override;
  int Close(int fd) override;
  int Rename(const std::string& from, const std::string& to) override;
  int Link(const std::string& from, const std::string& to) override;
  int Remove(const std::string& path) override;
  int Exists(const std::string& path, bool& exists) override;
  int MakeDirs(const std::string& path) override;
};

// The process-wide real file system.
IZRFileOps& ZRDefaultFileOps();

// Writes all of data, looping over short writes. Answers 0 or the errno of the failed call.
int ZRWriteAll(IZRFileOps& ops, int fd, std::span<const std::uint8_t> data);

// Reads a whole file of at most maxSize bytes. EFBIG when it is larger (nothing is read).
int ZRReadFile(IZRFileOps& ops, const std::string& path, std::uint64_t maxSize,
               std::vector<std::uint8_t>& out);

// Outcome of an atomic replacement: 0 or the errno, and the step that failed.
struct ZRWriteResult {
  int error = 0;
  const char* step = "";  // "open", "write", "sync", "close", "backup", "rename", "sync folder"
  bool replaced = false;  // the new content is in place (a later folder sync may still fail)
  explicit operator bool() const { return error == 0; }
};

// Replaces folder/name with data so that at every moment the file holds either its old or its
// new content: a temporary file in the same folder is written, synced and closed, then
// renamed over the target, and the folder is synced. With backupName, the old file is kept
// under that name first (as a hard link, so the target never goes missing). On any error
// before the rename the temporary file is removed and the target is left untouched.
ZRWriteResult ZRWriteFileAtomic(IZRFileOps& ops, const std::string& folder,
                                const std::string& name, std::span<const std::uint8_t> data,
                                const std::string& backupName = {});

}  // namespace Zarn
