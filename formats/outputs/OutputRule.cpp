/*
 * Decides whether and how an output path can be written. One half gives paths an identity, so that
 * two spellings or links to one file are recognised, and uses it to find outputs that would fall
 * on an input or on each other. The other half picks a route for one path: refused with a reason,
 * written in place, or written through a temporary file. The code here only inspects the file
 * system and creates nothing, so an answer holds for the moment it was asked.
 */
#include "formats/outputs/OutputRule.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace formats {

namespace {

std::string folderOf(const std::string& path) {
  // "out/a.txt" gives "out", "a.txt" gives "." and "/a.txt" gives "/", so the result can always be
  // looked up as a folder.
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Empty when the path cannot be resolved, for one because it does not exist; callers test for
// that.
std::string realPath(const std::string& path) {
  char resolved[PATH_MAX];
  return realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : std::string();
}

// Whether a link's hop lands in the kernel's own trees, where a "file" is a
// descriptor or a device of the process.
bool inKernelTree(const std::string& absolute) {
  if (absolute.rfind("/proc/", 0) == 0) return true;
  // /dev/shm is left out because it holds ordinary files in memory, which can be replaced like
  // others.
  return absolute.rfind("/dev/", 0) == 0 && absolute.rfind("/dev/shm/", 0) != 0;
}

// Resolves the folder but keeps the last name as it is, so a link is judged by where it lies and
// not by where it points. If the folder cannot be resolved, the path comes back unchanged.
std::string absoluteOf(const std::string& path) {
  if (!path.empty() && path[0] == '/') return path;
  const std::string folder = realPath(folderOf(path));
  return folder.empty() ? path : (folder == "/" ? "" : folder) + "/" + nameOf(path);
}

}  // namespace

std::string linkedPath(const std::string& path) {
  std::string named = path;
  char target[PATH_MAX];
  // The limit ends the walk when links point at each other in a circle.
  for (int hop = 0; hop < 40; ++hop) {
    const ssize_t n = readlink(named.c_str(), target, sizeof target - 1);
    // readlink fails on a name that is no link, which is the normal end of the chain.
    if (n <= 0) break;
    // readlink writes no terminating zero, so the string is built from the count.
    const std::string next(target, static_cast<std::size_t>(n));
    // A relative target counts from the link's own folder: "out/a" pointing to "b" becomes
    // "out/b".
    named = next[0] == '/' ? next : folderOf(named) + "/" + next;
  }
  return named;
}

// An existing regular file is known by device and inode, which also catches hard links; a file
// still to be created is known by its resolved folder and its name. Devices, pipes and folders
// stay unknown and so match nothing, which lets several outputs go to /dev/null.
FileIdentity fileIdentity(const std::string& path) {
  FileIdentity id;
  if (path.empty()) return id;
  struct stat info;
  if (stat(path.c_str(), &info) == 0) {
    if (!S_ISREG(info.st_mode)) return id;
    id.known = true;
    id.device = info.st_dev;
    id.inode = info.st_ino;
    return id;
  }
  // A dangling link names the file it would create.
  const std::string named = linkedPath(path);
  const std::string folder = realPath(folderOf(named));
  if (folder.empty()) return id;
  id.known = true;
  id.resolved = (folder == "/" ? "" : folder) + "/" + nameOf(named);
  return id;
}

bool sameFile(const FileIdentity& a, const FileIdentity& b) {
  if (!a.known || !b.known) return false;
  // An existing file has no resolved name, so comparing it with a file still to come gives false
  // here.
  if (!a.resolved.empty() || !b.resolved.empty()) return a.resolved == b.resolved;
  return a.device == b.device && a.inode == b.inode;
}

int sameFileAmong(const std::string& path, const std::vector<std::string>& paths) {
  const FileIdentity id = fileIdentity(path);
  for (std::size_t k = 0; k < paths.size(); ++k) {
    if (sameFile(id, fileIdentity(paths[k]))) return static_cast<int>(k);
  }
  return -1;
}

// Returns the first clash as a message, or an empty string. Each output is held against the inputs
// and then against the outputs before it, so a pair of outputs is compared once and the later one
// is named first.
std::string outputClash(const std::vector<NamedPath>& inputs, const std::vector<NamedPath>& outputs) {
  for (std::size_t k = 0; k < outputs.size(); ++k) {
    const FileIdentity out = fileIdentity(outputs[k].path);
    const std::string said = outputs[k].name + " '" + outputs[k].path + "' is ";
    for (const NamedPath& in : inputs) {
      if (sameFile(out, fileIdentity(in.path))) return said + in.name + ": an output must not replace an input";
    }
    for (std::size_t j = 0; j < k; ++j) {
      if (sameFile(out, fileIdentity(outputs[j].path))) {
        return said + "also " + outputs[j].name + ": each output needs a file of its own";
      }
    }
  }
  return std::string();
}

// Follows the links one hop at a time instead of asking for the final target, since a hop through
// /proc or /dev matters even when the chain ends at a regular file. /dev/stdout sent to a log file
// is such a case.
bool writtenInPlace(const std::string& path) {
  struct stat info;
  if (lstat(path.c_str(), &info) != 0) return inKernelTree(absoluteOf(path));  // a new file; in /dev only as itself
  std::string hop = path;
  char target[PATH_MAX];
  for (int k = 0; k < 40 && S_ISLNK(info.st_mode); ++k) {
    if (inKernelTree(absoluteOf(hop))) return true;
    const ssize_t n = readlink(hop.c_str(), target, sizeof target - 1);
    if (n <= 0) return true;
    const std::string next(target, static_cast<std::size_t>(n));
    hop = next[0] == '/' ? next : folderOf(hop) + "/" + next;
    // The chain ends at a name that does not exist yet, so its place alone decides.
    if (lstat(hop.c_str(), &info) != 0) return inKernelTree(absoluteOf(hop));
  }
  if (inKernelTree(absoluteOf(hop))) return true;
  // What is left is judged by its kind: a pipe or device is written in place, a regular file is
  // not.
  return !S_ISREG(info.st_mode);
}

namespace {

OutputRoute refused(const std::string& path, int error) {
  OutputRoute route;
  route.target = path;
  route.reason = std::strerror(error);
  return route;
}

OutputRoute inPlace(const std::string& path, bool appended) {
  OutputRoute route;
  route.kind = OutputRoute::InPlace;
  route.target = path;
  route.appended = appended;
  struct stat info;
  // When nothing is there yet, opening the path would create a file, at the end of the links if
  // there are any; `created` keeps that name.
  if (stat(path.c_str(), &info) != 0) route.created = linkedPath(path);
  return route;
}

OutputRoute throughTemporary(const std::string& target) {
  OutputRoute route;
  route.kind = OutputRoute::ThroughTemporary;
  route.target = target;
  return route;
}

}  // namespace

OutputRoute outputRoute(const std::string& path) {
  if (path.empty()) {
    OutputRoute route;
    route.reason = "no file name given";
    return route;
  }
  // The temporary file's name is the output's and a suffix: both must fit
  // the file system's limit, or the final move would fail after the work.
  if (nameOf(path).size() > NAME_MAX) return refused(path, ENAMETOOLONG);
  // Asked before the tests below, because it sees the hops of a link that stat would pass over.
  const bool appended = writtenInPlace(path);
  struct stat info;
  if (lstat(path.c_str(), &info) != 0) return appended ? inPlace(path, appended) : throughTemporary(path);  // a new file
  // Standard output by its name (/dev/stdout, /proc/self/fd/1) may be a log
  // file: it is written into, not replaced.
  if (!S_ISDIR(info.st_mode) && appended && stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode)) {
    return inPlace(path, appended);
  }
  if (S_ISLNK(info.st_mode)) {
    struct stat pointed;
    if (stat(path.c_str(), &pointed) != 0) return inPlace(path, appended);  // a dangling link: the open creates its target
    if (S_ISDIR(pointed.st_mode)) return refused(path, EISDIR);
    if (!S_ISREG(pointed.st_mode)) return inPlace(path, appended);
    // The route takes the resolved target, so that the file behind the link is replaced and the
    // link itself stays.
    const std::string target = realPath(path);
    return target.empty() ? inPlace(path, appended) : throughTemporary(target);
  }
  if (S_ISDIR(info.st_mode)) return refused(path, EISDIR);
  if (!S_ISREG(info.st_mode)) return inPlace(path, appended);
  return throughTemporary(path);
}

}  // namespace formats
