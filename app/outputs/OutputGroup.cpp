#include "app/outputs/OutputGroup.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "app/settings/RunFailure.h"
#include "formats/outputs/TemporaryFiles.h"

namespace {

[[noreturn]] void fail(const char* verb, const std::string& what, const std::string& path, const std::string& why) {
  throw RunFailure(kExitBadFile, std::string("could not ") + verb + " " + what + " file '" + path + "': " + why);
}

// A second name for the target's present contents, so that they can come
// back should a later output fail to move; empty when the target does not
// exist yet (or is not a regular file).
std::string linkBackup(const std::string& target) {
  struct stat info;
  if (lstat(target.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::string();
  std::string name = target + ".bak.XXXXXX";
  const int fd = mkstemp(&name[0]);
  if (fd < 0) return std::string();
  close(fd);
  std::remove(name.c_str());
  if (link(target.c_str(), name.c_str()) != 0) return std::string();
  TemporaryFiles::add(name.c_str());
  return name;
}

void dropBackup(std::string& backup) {
  if (backup.empty()) return;
  std::remove(backup.c_str());
  TemporaryFiles::remove(backup.c_str());
  backup.clear();
}

}  // namespace

OutputGroup::~OutputGroup() {
  for (Output& o : outputs_) dropBackup(o.backup);
}

OutputFile& OutputGroup::open(const std::string& path, const char* what) {
  auto file = std::make_unique<OutputFile>(path);
  if (!file->is_open()) throw RunFailure(kExitBadFile, cannotOpenMessage(what, path, file->reason()));
  outputs_.push_back({std::move(file), what, false, std::string(), false});
  return *outputs_.back().file;
}

void OutputGroup::finishOne(Output& o) {
  if (o.finished) return;
  if (!o.file->finish()) fail("write", o.what, o.file->target(), o.file->reason());
  o.finished = true;
}

void OutputGroup::finish(OutputFile& file) {
  for (Output& o : outputs_) {
    if (o.file.get() == &file) finishOne(o);
  }
}

void OutputGroup::restore(std::size_t placed) {
  for (std::size_t k = 0; k < placed; ++k) {
    Output& o = outputs_[k];
    if (o.file->direct()) continue;
    if (!o.backup.empty()) {
      if (std::rename(o.backup.c_str(), o.file->target().c_str()) == 0) TemporaryFiles::remove(o.backup.c_str());
      o.backup.clear();
    } else if (!o.existed) {
      std::remove(o.file->target().c_str());  // it was not there before the run
    }
    // An earlier file no backup could be made of (a file system without
    // hard links) stays replaced: the new one is kept rather than neither.
  }
}

void OutputGroup::commitAll() {
  for (Output& o : outputs_) finishOne(o);
  for (Output& o : outputs_) {
    if (o.file->direct()) continue;
    struct stat info;
    o.existed = lstat(o.file->target().c_str(), &info) == 0;
    o.backup = linkBackup(o.file->target());
  }
  for (std::size_t k = 0; k < outputs_.size(); ++k) {
    Output& o = outputs_[k];
    if (o.file->place()) continue;
    const std::string why = o.file->reason();
    restore(k);
    fail("move", o.what, o.file->target(), why + " (the outputs moved before it were put back)");
  }
  for (Output& o : outputs_) dropBackup(o.backup);
}
