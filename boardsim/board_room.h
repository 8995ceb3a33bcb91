// Room on the board's filesystem for everything that a run writes into the
// board directory, made sure of before the program starts.
//
// The memory image is sparse and the other files start empty, so a run
// takes room as it goes: on a filesystem that is full, or fills up, a write
// of the program's would fail halfway (a GPIO level lost, a page of the
// image that cannot be backed). The runner therefore takes that room first,
// with fallocate, for each stretch of a file that a run writes: inside the
// file for pages of the image, past its end for a text that is appended (the
// file keeps its size). Room so taken is the file's until it is removed, so
// no other writer on the filesystem can take it during the run. A
// filesystem that cannot take room ahead (fallocate not supported: ext2 and
// ext3, NFS before 4.2, many FUSE filesystems) is checked instead for as much
// free room, each stretch rounded up to whole blocks and one block more for
// the file's own bookkeeping; one that reports no size at all (ramfs) is
// taken as it is.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace boardsim {

// BYTES of the file PATH from OFFSET, written by a run: inside the file,
// or past its end when pastEnd.
struct RoomNeed {
    std::string path;
    uint64_t offset;
    uint64_t bytes;
    bool pastEnd;
};

struct RoomCheck {
    bool ok = true;
    // Not ok: the filesystem has no room (why: the system's reason, or the
    // free and needed bytes), or else a file could not be given its room
    // (why: "PATH: REASON").
    bool noRoom = false;
    std::string why;
};

// Takes the room for every need (all files on the filesystem of the board
// directory dir), or finds it free where it cannot be taken.
RoomCheck keep_room(const std::string &dir, const std::vector<RoomNeed> &needs);

// Whether an error number says that a filesystem has no room (ENOSPC, or
// EDQUOT: the user's quota on it is used up).
bool is_lack_of_room(int error);

}  // namespace boardsim
