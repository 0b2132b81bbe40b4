/*
 * Forwards file operations to the system through a replaceable object. Callers fetch it with
 * file_calls() for each operation, so a replacement takes effect from the next call on.
 */
#include "platform/os/FileCalls.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>

namespace os {
namespace {

FileCalls g_real_calls;
FileCalls* g_calls = nullptr;

}  // namespace

// The leading :: matters in all these methods: without it the name would find the member itself
// and recurse.
int FileCalls::open(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }
ssize_t FileCalls::read(int fd, void* buffer, size_t size) { return ::read(fd, buffer, size); }
ssize_t FileCalls::write(int fd, const void* data, size_t size) { return ::write(fd, data, size); }
int FileCalls::fsync(int fd) { return ::fsync(fd); }
int FileCalls::close(int fd) { return ::close(fd); }
int FileCalls::rename(const char* from, const char* to) { return ::rename(from, to); }
int FileCalls::unlink(const char* path) { return ::unlink(path); }
int FileCalls::lstat(const char* path, struct stat* out) { return ::lstat(path, out); }
int FileCalls::fstat(int fd, struct stat* out) { return ::fstat(fd, out); }
int FileCalls::flock(int fd, int operation) { return ::flock(fd, operation); }

FileCalls& file_calls() { return g_calls != nullptr ? *g_calls : g_real_calls; }

// The pointer is kept as given, so the object must outlive its use here.
void set_file_calls(FileCalls* calls) { g_calls = calls; }

}  // namespace os
