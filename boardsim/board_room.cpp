/*
 * Reserves disk room in advance for each stretch of a file that a run writes, using fallocate
 * through take. Stretches the filesystem cannot reserve this way are collected and checked against
 * the free room that statvfs reports. Any other failure ends keep_room at once.
 */
#include "board_room.h"

#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace boardsim {

bool is_lack_of_room(int error) { return error == ENOSPC || error == EDQUOT; }

namespace {

// 0 when the room is taken, else the error.
int take(const RoomNeed &need) {
    int fd = open(need.path.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return errno;
    int error = 0;
    // pastEnd keeps the file's size, so room past its end is reserved without growing the file.
    while (fallocate(fd, need.pastEnd ? FALLOC_FL_KEEP_SIZE : 0, static_cast<off_t>(need.offset),
                     static_cast<off_t>(need.bytes)) != 0) {
        if (errno == EINTR) continue;
        error = errno;
        break;
    }
    // A close error counts only when fallocate succeeded and the error is not EINTR.
    if (close(fd) != 0 && error == 0 && errno != EINTR) error = errno;
    return error;
}

}  // namespace

RoomCheck keep_room(const std::string &dir, const std::vector<RoomNeed> &needs) {
    RoomCheck check;
    std::vector<const RoomNeed *> untaken;
    for (const RoomNeed &need : needs) {
        if (need.bytes == 0) continue;
        int error = take(need);
        // EOPNOTSUPP or ENOSYS: no room is taken ahead, so this stretch is checked as free room
        // below.
        if (error == EOPNOTSUPP || error == ENOSYS) {
            untaken.push_back(&need);
        } else if (error != 0) {
            check.ok = false;
            check.noRoom = is_lack_of_room(error);
            check.why = check.noRoom ? strerror(error) : need.path + ": " + strerror(error);
            return check;
        }
    }
    struct statvfs fs;
    // If statvfs fails or reports no blocks or no block size, the check stays ok.
    if (untaken.empty() || statvfs(dir.c_str(), &fs) != 0 || fs.f_blocks == 0 || fs.f_frsize == 0) return check;
    const uint64_t block = fs.f_frsize;
    uint64_t needed = 0;
    // Example: with 4096-byte blocks, a 4-byte need counts as 4096 plus one more block, 8192.
    for (const RoomNeed *need : untaken) needed += (need->bytes + block - 1) / block * block + block;
    const uint64_t free = static_cast<uint64_t>(fs.f_bavail) * block;
    if (free < needed) {
        check.ok = false;
        check.noRoom = true;
        check.why = std::to_string(free) + " bytes free, a run needs " + std::to_string(needed);
    }
    return check;
}

}  // namespace boardsim
