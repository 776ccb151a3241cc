// A library the fault tests preload into the program (LD_PRELOAD) to make
// the system fail where real machines fail rarely and at random:
//   CANOPYPS_FAIL_READ_FILE=name CANOPYPS_FAIL_READ_AFTER=n
//     read() of a file whose path ends with `name` fails with EIO once n
//     bytes of it have been read;
//   CANOPYPS_SLOW_WRITE=1
//     the first write() to a temporary output file (".tmp." in its path)
//     is followed by a pause of two seconds, so that a test can send a
//     signal while the partial file exists.

#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The path of an open file descriptor, or "" when it has none.
const char* pathOf(int fd, char* buffer, std::size_t size) {
  char link[64];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  const ssize_t n = readlink(link, buffer, size - 1);
  buffer[n > 0 ? n : 0] = '\0';
  return buffer;
}

bool endsWith(const char* text, const char* end) {
  const std::size_t t = std::strlen(text), e = std::strlen(end);
  return t >= e && std::strcmp(text + t - e, end) == 0;
}

long bytesRead = 0;
bool paused = false;

}  // namespace

extern "C" ssize_t read(int fd, void* buffer, size_t count) {
  using Read = ssize_t (*)(int, void*, size_t);
  static const Read realRead = reinterpret_cast<Read>(dlsym(RTLD_NEXT, "read"));
  const char* name = std::getenv("CANOPYPS_FAIL_READ_FILE");
  char path[4096];
  if (name == nullptr || !endsWith(pathOf(fd, path, sizeof path), name)) return realRead(fd, buffer, count);
  const long after = std::atol(std::getenv("CANOPYPS_FAIL_READ_AFTER") ? std::getenv("CANOPYPS_FAIL_READ_AFTER") : "0");
  if (bytesRead >= after) {
    errno = EIO;
    return -1;
  }
  if (static_cast<long>(count) > after - bytesRead) count = static_cast<size_t>(after - bytesRead);
  const ssize_t n = realRead(fd, buffer, count);
  if (n > 0) bytesRead += n;
  return n;
}

extern "C" ssize_t write(int fd, const void* buffer, size_t count) {
  using Write = ssize_t (*)(int, const void*, size_t);
  static const Write realWrite = reinterpret_cast<Write>(dlsym(RTLD_NEXT, "write"));
  const ssize_t n = realWrite(fd, buffer, count);
  char path[4096];
  if (!paused && std::getenv("CANOPYPS_SLOW_WRITE") != nullptr && std::strstr(pathOf(fd, path, sizeof path), ".tmp.")) {
    paused = true;
    sleep(2);
  }
  return n;
}
