// Where the program's system calls meet the simulated board.
//
// The board programs open the literal paths "/dev/mem" and
// "/sys/class/gpio/..."; every board program is linked with --wrap for the
// calls below (see platform/CMakeLists.txt), so those paths reach the files of
// the simulated board named by VARNIX_BOARD: "/dev/mem" is the memory image
// DIR/mem, in which the byte at offset P is physical address P, and
// "/sys/class/gpio/X" is DIR/gpio/X. Without a simulated board the paths are
// refused, so that nothing here can touch a machine's real memory or GPIO.
//
// The same calls carry the faults that the board injects into the operating
// system: a failing mapping or unmapping of a physical address, the n-th
// buffer allocation failing, a failing close of a named file, a named file on
// a filesystem that fills up or on a disk that stops answering, a name that a
// rename cannot replace.
#include "board.h"

#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

using sds_sim::board;

namespace {

enum class Route { Plain, Board, Refused };

bool startsWithDir(const char *path, const char *dir) {
    std::size_t n = std::strlen(dir);
    return std::strncmp(path, dir, n) == 0 && (path[n] == '\0' || path[n] == '/');
}

// Decides where a path that the program opens really goes.
Route route(const char *path, std::string *target) {
    if (!path) return Route::Plain;
    bool devmem = std::strcmp(path, "/dev/mem") == 0;
    bool gpio = startsWithDir(path, "/sys/class/gpio");
    if (!devmem && !gpio) return Route::Plain;
    if (!board().present) return Route::Refused;
    *target = devmem ? board().dir + "/mem" : board().dir + "/gpio" + (path + std::strlen("/sys/class/gpio"));
    return Route::Board;
}

// The streams the program opened, for the injected close failure and the
// full filesystem: the name each was opened as, and the bytes written to it.
struct Stream {
    std::string name;
    uint64_t written = 0;
};
std::mutex streamsMutex;
std::map<FILE *, Stream> &streams() {
    static auto *m = new std::map<FILE *, Stream>;  // outlives every static destructor
    return *m;
}

// Mappings of the memory image: start address -> physical address.
std::mutex mappingsMutex;
std::map<uintptr_t, uint64_t> &mappings() {
    static auto *m = new std::map<uintptr_t, uint64_t>;
    return *m;
}

// The same mappings as the runtime's signal handler reads them, without a
// lock: the first and last+1 address of the part of each that lies inside
// the image (a page mapped past its end faults for that reason alone), both
// 0 when the slot is free. A program maps the image twice; a mapping beyond
// the slots goes unlisted, and a fault in it is taken for an illegal access.
struct ImageRange {
    std::atomic<uintptr_t> start{0}, end{0};
};
static_assert(std::atomic<uintptr_t>::is_always_lock_free, "read in a signal handler");
ImageRange imageRanges[16];

// Called with mappingsMutex held.
void listImageRange(void *p, size_t length, uint64_t offset) {
    uint64_t inside = offset < sds_sim::kBoardMemoryBytes ? sds_sim::kBoardMemoryBytes - offset : 0;
    uintptr_t start = reinterpret_cast<uintptr_t>(p);
    uintptr_t end = start + static_cast<uintptr_t>(std::min<uint64_t>(length, inside));
    if (end == start) return;
    for (ImageRange &r : imageRanges) {
        if (r.start.load() != 0) continue;
        r.end.store(end);
        r.start.store(start);
        return;
    }
}

// Called with mappingsMutex held.
void unlistImageRange(void *p) {
    for (ImageRange &r : imageRanges)
        if (r.start.load() == reinterpret_cast<uintptr_t>(p)) {
            r.start.store(0);
            r.end.store(0);
        }
}

bool isMemoryImage(int fd) {
    if (!board().present) return false;
    struct stat image, st;
    if (::stat((board().dir + "/mem").c_str(), &image) != 0 || ::fstat(fd, &st) != 0) return false;
    return image.st_dev == st.st_dev && image.st_ino == st.st_ino;
}

std::string hex(uint64_t v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "0x%llx", static_cast<unsigned long long>(v));
    return buf;
}

}  // namespace

bool sds_sim::in_memory_image(const void *address) noexcept {
    uintptr_t a = reinterpret_cast<uintptr_t>(address);
    for (const ImageRange &r : imageRanges) {
        uintptr_t start = r.start.load();
        if (start != 0 && a >= start && a < r.end.load()) return true;
    }
    return false;
}

std::string sds_sim::base_name(const std::string &path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

extern "C" {

int __real_open(const char *path, int flags, ...);
int __real_open64(const char *path, int flags, ...);
FILE *__real_fopen(const char *path, const char *mode);
FILE *__real_fopen64(const char *path, const char *mode);
int __real_fclose(FILE *stream);
size_t __real_fwrite(const void *data, size_t size, size_t count, FILE *stream);
// The build gives every program a 64-bit off_t, so the programs call the
// 64-bit forms (open64, mmap64, ...); the native forms are still wrapped for
// code built otherwise, and take the C library's native offset type, __off_t
// (32-bit on the board), not this file's off_t.
void *__real_mmap(void *addr, size_t length, int prot, int flags, int fd, __off_t offset);
void *__real_mmap64(void *addr, size_t length, int prot, int flags, int fd, off64_t offset);
int __real_munmap(void *addr, size_t length);
int __real_close(int fd);
int __real_rename(const char *from, const char *to);
void *__real_malloc(size_t size);
void *__real_calloc(size_t count, size_t size);

static mode_t modeArgument(int flags, va_list ap) {
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? static_cast<mode_t>(va_arg(ap, int)) : 0;
}

}  // extern "C"

template <typename Open>
static int openRouted(const char *path, int flags, mode_t mode, Open realOpen) {
    // A filesystem without unnamed files (FAT, some network filesystems).
    if ((flags & O_TMPFILE) == O_TMPFILE &&
        sds_sim::apply_faults(sds_sim::FaultKind::NoTmpfile, [](const sds_sim::Fault &) { return true; })) {
        errno = EOPNOTSUPP;
        return -1;
    }
    std::string target;
    switch (route(path, &target)) {
    case Route::Board: return realOpen(target.c_str(), flags, mode);
    case Route::Refused: errno = EACCES; return -1;
    default: return realOpen(path, flags, mode);
    }
}

extern "C" {

int __wrap_open(const char *path, int flags, ...) {
    va_list ap;
    va_start(ap, flags);
    mode_t mode = modeArgument(flags, ap);
    va_end(ap);
    return openRouted(path, flags, mode, [](const char *p, int f, mode_t m) { return __real_open(p, f, m); });
}

int __wrap_open64(const char *path, int flags, ...) {
    va_list ap;
    va_start(ap, flags);
    mode_t mode = modeArgument(flags, ap);
    va_end(ap);
    return openRouted(path, flags, mode, [](const char *p, int f, mode_t m) { return __real_open64(p, f, m); });
}

// The checked variants that fortified builds call when flags are not constant.
int __wrap___open_2(const char *path, int flags) { return __wrap_open(path, flags); }
int __wrap___open64_2(const char *path, int flags) { return __wrap_open64(path, flags); }

}  // extern "C"

template <typename Open>
static FILE *fopenRouted(const char *path, const char *mode, Open realOpen) {
    std::string target;
    FILE *f = nullptr;
    switch (route(path, &target)) {
    case Route::Board: f = realOpen(target.c_str(), mode); break;
    case Route::Refused: errno = EACCES; return nullptr;
    default: f = realOpen(path, mode); break;
    }
    if (f) {
        std::lock_guard<std::mutex> lock(streamsMutex);
        streams()[f] = Stream{sds_sim::base_name(path), 0};
    }
    return f;
}

extern "C" {

FILE *__wrap_fopen(const char *path, const char *mode) { return fopenRouted(path, mode, __real_fopen); }
FILE *__wrap_fopen64(const char *path, const char *mode) { return fopenRouted(path, mode, __real_fopen64); }

// A stream on a file that fopen did not open, known by the name it is given.
FILE *__real_fdopen_as(int fd, const char *mode, const char *name);
FILE *__wrap_fdopen_as(int fd, const char *mode, const char *name) {
    FILE *f = __real_fdopen_as(fd, mode, name);
    if (f && name) {
        std::lock_guard<std::mutex> lock(streamsMutex);
        streams()[f] = Stream{sds_sim::base_name(name), 0};
    }
    return f;
}

int __wrap_fclose(FILE *stream) {
    std::string name;
    {
        std::lock_guard<std::mutex> lock(streamsMutex);
        auto it = streams().find(stream);
        if (it != streams().end()) {
            name = it->second.name;
            streams().erase(it);
        }
    }
    int result = __real_fclose(stream);
    if (result == 0 && !name.empty() &&
        sds_sim::apply_faults(sds_sim::FaultKind::FcloseFail, [&](const sds_sim::Fault &f) { return f.name == name; })) {
        errno = EIO;
        return EOF;
    }
    return result;
}

// The items of this write that still fit below a fault's byte count on a
// stream that has had `written` bytes; count when all of them do.
static size_t itemsBelow(uint64_t bytes, uint64_t written, size_t size, size_t count) {
    uint64_t items = (bytes > written ? bytes - written : 0) / size;
    return items >= count ? count : static_cast<size_t>(items);
}

// A stream on a full filesystem: the write that goes beyond the room left
// writes the items that fit and fails with ENOSPC, and so does every later
// one (the stream's error indicator is not set). A stream on a disk that
// stops answering: the write that goes beyond its bytes writes the items
// that fit and then waits until a signal ends the program.
size_t __wrap_fwrite(const void *data, size_t size, size_t count, FILE *stream) {
    std::string name;
    uint64_t written = 0;
    {
        std::lock_guard<std::mutex> lock(streamsMutex);
        auto it = streams().find(stream);
        if (it != streams().end()) {
            name = it->second.name;
            written = it->second.written;
        }
    }
    if (name.empty() || size == 0 || count == 0) return __real_fwrite(data, size, count, stream);
    size_t fits = count;
    auto limits = [&](const sds_sim::Fault &f) {
        if (f.name != name || itemsBelow(f.number, written, size, count) == count) return false;
        fits = std::min(fits, itemsBelow(f.number, written, size, count));
        return true;
    };
    bool full = sds_sim::apply_faults(sds_sim::FaultKind::NoSpace, limits);
    bool stalls = sds_sim::apply_faults(sds_sim::FaultKind::Stall, limits);
    size_t done = fits ? __real_fwrite(data, size, fits, stream) : 0;
    {
        std::lock_guard<std::mutex> lock(streamsMutex);
        auto it = streams().find(stream);
        if (it != streams().end()) it->second.written += static_cast<uint64_t>(done) * size;
    }
    if (stalls)
        for (;;) pause();
    if (full) errno = ENOSPC;
    return done;
}

}  // extern "C"

template <typename Map, typename Offset>
static void *mmapRouted(void *addr, size_t length, int prot, int flags, int fd, Offset offset, Map realMap) {
    bool image = isMemoryImage(fd);
    if (image && sds_sim::apply_faults(sds_sim::FaultKind::MapFail, [offset](const sds_sim::Fault &f) {
            return f.number == static_cast<uint64_t>(offset);
        })) {
        errno = ENOMEM;
        return MAP_FAILED;
    }
    void *p = realMap(addr, length, prot, flags, fd, offset);
    if (image && p != MAP_FAILED) {
        {
            std::lock_guard<std::mutex> lock(mappingsMutex);
            mappings()[reinterpret_cast<uintptr_t>(p)] = static_cast<uint64_t>(offset);
            listImageRange(p, length, static_cast<uint64_t>(offset));
        }
        sds_sim::trace("MAP " + hex(static_cast<uint64_t>(offset)) + " " + std::to_string(length));
    }
    return p;
}

extern "C" {

void *__wrap_mmap(void *addr, size_t length, int prot, int flags, int fd, __off_t offset) {
    return mmapRouted(addr, length, prot, flags, fd, offset, __real_mmap);
}

void *__wrap_mmap64(void *addr, size_t length, int prot, int flags, int fd, off64_t offset) {
    return mmapRouted(addr, length, prot, flags, fd, offset, __real_mmap64);
}

int __wrap_munmap(void *addr, size_t length) {
    bool image = false;
    uint64_t physical = 0;
    {
        std::lock_guard<std::mutex> lock(mappingsMutex);
        auto it = mappings().find(reinterpret_cast<uintptr_t>(addr));
        if (it != mappings().end()) {
            image = true;
            physical = it->second;
        }
    }
    if (image && sds_sim::apply_faults(sds_sim::FaultKind::UnmapFail,
                                       [physical](const sds_sim::Fault &f) { return f.number == physical; })) {
        errno = EINVAL;
        return -1;
    }
    int result = __real_munmap(addr, length);
    if (image && result == 0) {
        {
            std::lock_guard<std::mutex> lock(mappingsMutex);
            mappings().erase(reinterpret_cast<uintptr_t>(addr));
            unlistImageRange(addr);
        }
        sds_sim::trace("UNMAP " + hex(physical) + " " + std::to_string(length));
    }
    return result;
}

// A rename onto a name that cannot be replaced (a mount point, another
// user's file in a sticky directory).
int __wrap_rename(const char *from, const char *to) {
    if (to && sds_sim::apply_faults(sds_sim::FaultKind::RenameFail,
                                    [to](const sds_sim::Fault &f) { return f.name == sds_sim::base_name(to); })) {
        errno = EBUSY;
        return -1;
    }
    return __real_rename(from, to);
}

int __wrap_close(int fd) {
    bool image = isMemoryImage(fd);
    int result = __real_close(fd);
    if (image) sds_sim::trace("CLOSE /dev/mem");
    return result;
}

void *__wrap_malloc(size_t size) {
    if (!sds_sim::take_allocation()) {
        errno = ENOMEM;
        return nullptr;
    }
    return __real_malloc(size);
}

void *__wrap_calloc(size_t count, size_t size) {
    if (!sds_sim::take_allocation()) {
        errno = ENOMEM;
        return nullptr;
    }
    return __real_calloc(count, size);
}

}  // extern "C"
