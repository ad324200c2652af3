// A new file made beside a target and committed by a rename, so that the
// target is never seen in part.
#pragma once

#include <string>

#include "os/file.h"

namespace windload::os {

class NewFile {
 public:
  // The mode the target gets: 0666 less the umask, or the mode of the file it
  // replaces when that is a regular file.
  enum class Mode { New, Kept };

  NewFile() = default;
  // A new file not committed is removed.
  ~NewFile();
  NewFile(const NewFile&) = delete;
  NewFile& operator=(const NewFile&) = delete;

  // Makes ".NAME.XXXXXX" in the directory of `target` (NAME its last part).
  // Until it is committed or discarded, an interruption that ends the
  // program removes it too.
  Result<> create(const std::string& target, Mode mode);

  const Stream& stream() const { return file_.stream(); }

  // Synchronised, closed and renamed over the target (a symbolic link there
  // is replaced, not followed); removed when any of that fails.
  Result<> commit();
  void discard();

 private:
  std::string target_;
  std::string path_;
  File file_;
};

}  // namespace windload::os
