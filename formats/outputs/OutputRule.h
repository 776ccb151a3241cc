#pragma once
// The rule every program's outputs follow (the model, the importer, the
// viewer and the Python module): an output may not be one of the command's
// inputs nor another of its outputs, told by the file a path names after its
// links are followed (device and inode), and an output that is no regular
// file of its own (a device, a pipe, /dev/stdout, /proc/self/fd/N) is
// written in place, never replaced by a rename and given no file beside it.

#include <string>
#include <sys/types.h>
#include <vector>

namespace formats {

// The file a path names: its device and inode when it exists (links
// followed), otherwise its resolved folder and name. Devices and pipes are
// no files a command could destroy: they name nothing (`known` false).
struct FileIdentity {
  bool known = false;
  dev_t device = 0;
  ino_t inode = 0;
  std::string resolved;  // a file yet to be made: "/resolved/folder/name"
};

FileIdentity fileIdentity(const std::string& path);

// The path a chain of symbolic links ends in (the path itself when it is no
// link): the file a write through a dangling link creates.
std::string linkedPath(const std::string& path);

// Whether both name one file; false when either names none.
bool sameFile(const FileIdentity& a, const FileIdentity& b);

// The index of the first of `paths` that names the file `path` names; -1
// when none does.
int sameFileAmong(const std::string& path, const std::vector<std::string>& paths);

// A file of a command, named as its messages name it ("the canopy file (-o)").
struct NamedPath {
  std::string path;
  std::string name;
};

// The first output that is one of the inputs or an earlier output, said as
// "<name> '<path>' is <input's name>: an output must not replace an input"
// or "... is also <output's name>: each output needs a file of its own";
// empty when every output has a file of its own.
std::string outputClash(const std::vector<NamedPath>& inputs, const std::vector<NamedPath>& outputs);

// Whether an output is written in place rather than through a temporary file
// renamed over it: a path that exists and is no regular file, or that
// reaches its file through /proc or /dev (/dev/stdout and /proc/self/fd/1
// name whatever standard output is, a log appended to among them: renaming
// over that would replace the log, not write into it).
bool writtenInPlace(const std::string& path);

// How an output reaches its file, decided once from the path alone. Renaming
// over a symbolic link would replace the link itself, and a pipe or a device
// cannot be renamed over at all: a link to a regular file is replaced
// through its target; devices, pipes, links to them and what writtenInPlace
// names are written in place. A folder is never an output, nor a name too
// long to take the temporary file's suffix.
struct OutputRoute {
  enum Kind { Refused, InPlace, ThroughTemporary };
  Kind kind = Refused;
  std::string target;  // the file a rename replaces: the path, or the file its link points to
  std::string reason;  // why it is refused
  bool appended = false;  // standard output by its name: added to as `>>` asked, never truncated
  std::string created;    // written in place on no file yet (a dangling link): the file the write creates
};

OutputRoute outputRoute(const std::string& path);

}  // namespace formats
