// A program's output file (see output_file.h).
#include "output_file.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <new>

#include "ending_signals.h"
#include "named_stream.h"

namespace {

enum OutputKind {
    NOT_BEGUN,
    IN_PLACE,   // the output itself, written as the bytes come
    UNNAMED,    // a new file without a name, linked in at the end
    NAMED,      // a new file under a hidden name beside the output
    ABANDONED,  // a new file dropped after a failed end_output
};
OutputKind kind = NOT_BEGUN;

// The path that the new file replaces (a symbolic link resolved, so that the
// link stays a link and its target gets the bytes), and its directory.
char target[PATH_MAX];
char directory[PATH_MAX];
// The new file, open until place_output has sent its name to the disk: the
// stream writes through a copy of the descriptor, so this one outlives the
// stream's close. Abandoning the new file empties it through this one, so
// that its room comes back even while a failed run's stream still holds it.
int new_fd = -1;
// Why no new file could be made beside the output: errno of the failed
// open, or 0 when none was tried (a path with no room for its name).
int new_file_error;
// The new file's name beside the output, while it has one: a named new
// file's from its making, an unnamed one's only inside place_output. It is
// ".PROGRAM.XXXXXX", after the running program's name, of which the first
// PROGRAM_NAME_MAX bytes will do.
const int PROGRAM_NAME_MAX = 64;
char hidden_prefix[1 + PROGRAM_NAME_MAX + 1 + 1];
const int HIDDEN_SUFFIX = 6;
// Room for the longest name made; only one that fits a path is used.
char hidden[PATH_MAX + sizeof hidden_prefix + HIDDEN_SUFFIX + 1];
volatile sig_atomic_t hidden_exists;
// Why the output cannot be replaced by a new file, for the refusal of an
// output that is the input.
char refusal[256];
bool refused_as_input;

// The actions that begin_output (SIGPIPE) and a named new file's handler
// took over, and which of them the latter took.
struct sigaction before[NSIG];
sigset_t caught;

// Removes a named new file, then ends the process by the signal as it would
// have ended without this handler.
void abandon_and_end(int sig)
{
    int saved = errno;
    abandon_output();
    sigaction(sig, &before[sig], NULL);
    // Blocked while this handler runs: it comes again once the handler is
    // left, to the action that was there before.
    raise(sig);
    errno = saved;
}

// SIGPIPE while the output is written. The kernel's own, for a write of
// this process to a pipe whose reader has gone (a FIFO output, the
// console), only lets that write fail with EPIPE, a failed write like any
// other. One that another process sent ends the run, as every ending
// signal does, with the new file dropped.
void on_pipe(int sig, siginfo_t *info, void *)
{
    if (info->si_code != SI_USER || info->si_pid != getpid())
        abandon_and_end(sig);
}

void take_over(int sig)
{
    struct sigaction abandoning;
    memset(&abandoning, 0, sizeof abandoning);
    abandoning.sa_handler = abandon_and_end;
    sigfillset(&abandoning.sa_mask);
    sigaction(sig, &abandoning, NULL);
    sigaddset(&caught, sig);
}

// Every signal that ends a process removes a named new file first. One
// that was ignored stays ignored. SIGPIPE has on_pipe instead while the
// output is written (let_own_pipe_pass).
void catch_ending_signals(void)
{
    int sigs[MAX_ENDING_SIGNALS];
    int n = ending_signals(sigs, MAX_ENDING_SIGNALS);
    sigemptyset(&caught);
    for (int i = 0; i < n; i++)
        if (sigaction(sigs[i], NULL, &before[sigs[i]]) == 0 && before[sigs[i]].sa_handler != SIG_IGN)
            take_over(sigs[i]);
}

// Only written: a FIFO's reader must see the end of the bytes, and one that
// goes away early must make the next write fail instead of this program's
// own read end keeping the FIFO open for ever. That write fails with EPIPE
// and is reported like any other failed write: the SIGPIPE that the kernel
// sends with it is let pass (on_pipe) until end_output, or, after a
// refusal, to the end of the process, whose flush of the output fails
// again. A SIGPIPE ignored at the start stays ignored; the action that a
// named new file's handler took over stays the one to go back to.
void let_own_pipe_pass(void)
{
    if (sigismember(&caught, SIGPIPE) != 1)
        sigaction(SIGPIPE, NULL, &before[SIGPIPE]);
    if (before[SIGPIPE].sa_handler != SIG_IGN) {
        struct sigaction own_pipe;
        memset(&own_pipe, 0, sizeof own_pipe);
        own_pipe.sa_sigaction = on_pipe;
        own_pipe.sa_flags = SA_SIGINFO;
        sigfillset(&own_pipe.sa_mask);
        sigaction(SIGPIPE, &own_pipe, NULL);
    }
}

void release_ending_signals(void)
{
    for (int sig = 1; sig < NSIG; sig++)
        if (sigismember(&caught, sig) == 1)
            sigaction(sig, &before[sig], NULL);
    sigemptyset(&caught);
}

// Gives the open file fd the owner and group of the file `was`, or the group
// at least, as far as the program may give them away.
void keep_owner(int fd, const struct stat *was)
{
    struct stat now;
    if (fstat(fd, &now) != 0 || (now.st_uid == was->st_uid && now.st_gid == was->st_gid))
        return;
    if (fchown(fd, was->st_uid, was->st_gid) != 0 && now.st_gid != was->st_gid)
        (void)!fchown(fd, (uid_t)-1, was->st_gid);
}

// The directory that holds path.
void directory_of(const char *path, char *dir)
{
    const char *slash = strrchr(path, '/');
    if (!slash) {
        strcpy(dir, ".");
    } else if (slash == path) {
        strcpy(dir, "/");
    } else {
        memcpy(dir, path, (size_t)(slash - path));
        dir[slash - path] = '\0';
    }
}

// The id of the mount that path lies on; false when the system does not
// tell (some report none through statx: user-mode emulators among them).
bool mount_id(const char *path, uint64_t *id)
{
    struct statx sx;
    if (statx(AT_FDCWD, path, 0, STATX_MNT_ID, &sx) == 0 && (sx.stx_mask & STATX_MNT_ID) && sx.stx_mnt_id != 0) {
        *id = sx.stx_mnt_id;
        return true;
    }
    alignas(struct file_handle) unsigned char storage[sizeof(struct file_handle) + MAX_HANDLE_SZ];
    struct file_handle *handle = new (storage) file_handle;
    handle->handle_bytes = MAX_HANDLE_SZ;
    int mount;
    if (name_to_handle_at(AT_FDCWD, path, handle, &mount, 0) != 0)
        return false;
    *id = (uint64_t)(unsigned)mount;
    return true;
}

// Whether the existing output at target (status *st) can be replaced by a
// new file renamed over it; if not, why not in `refusal`. A file mounted
// over its name (a bind mount, as a container's volume gives) cannot be
// renamed over, nor another user's file in a sticky directory that is not
// ours either.
bool replaceable(const struct stat *st)
{
    struct stat dir_st;
    uint64_t file_mount, dir_mount;
    if (stat(directory, &dir_st) != 0) {
        snprintf(refusal, sizeof refusal, "its directory cannot be looked at (%s)", strerror(errno));
        return false;
    }
    if (st->st_dev != dir_st.st_dev ||
        (mount_id(target, &file_mount) && mount_id(directory, &dir_mount) && file_mount != dir_mount)) {
        snprintf(refusal, sizeof refusal, "it is a mount point");
        return false;
    }
    if ((dir_st.st_mode & S_ISVTX) && st->st_uid != geteuid() && dir_st.st_uid != geteuid()) {
        snprintf(refusal, sizeof refusal, "it belongs to another user in a sticky directory");
        return false;
    }
    return true;
}

// A hidden name beside the output that no other run is likely to take.
void name_hidden(void)
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static uint32_t state;
    if (state == 0) {
        struct timespec now;
        clock_gettime(CLOCK_REALTIME, &now);
        state = (uint32_t)getpid() * 2654435761u ^ (uint32_t)now.tv_nsec ^ (uint32_t)now.tv_sec;
    }
    char suffix[HIDDEN_SUFFIX + 1];
    for (int i = 0; i < HIDDEN_SUFFIX; i++) {
        state = state * 1103515245u + 12345u;
        suffix[i] = letters[(state >> 16) % (sizeof letters - 1)];
    }
    suffix[HIDDEN_SUFFIX] = '\0';
    snprintf(hidden, sizeof hidden, "%s/%s%s", directory, hidden_prefix, suffix);
}

// The path by which the kernel finds an open file, named or not.
void descriptor_path(int fd, char *path, size_t size)
{
    snprintf(path, size, "/proc/self/fd/%d", fd);
}

// Whether an unnamed file open at fd can be given a name later: only
// through its descriptor's path, which needs /proc.
bool linkable(int fd)
{
    char path[64];
    descriptor_path(fd, path, sizeof path);
    struct stat by_fd, by_path;
    return fstat(fd, &by_fd) == 0 && stat(path, &by_path) == 0 && by_fd.st_dev == by_path.st_dev &&
           by_fd.st_ino == by_path.st_ino;
}

// A named new file beside the output, with the handlers that remove it
// however the process ends. False, with the reason in `refusal`, when there
// can be none.
bool make_named_file(void)
{
    catch_ending_signals();
    sigset_t all, mask;
    sigfillset(&all);
    for (int tries = 0;; tries++) {
        name_hidden();
        // A name taken by someone else is never ours to remove: the name
        // counts as made only once the open has made it.
        sigprocmask(SIG_BLOCK, &all, &mask);
        new_fd = open(hidden, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        int error = errno;
        if (new_fd >= 0)
            hidden_exists = 1;
        sigprocmask(SIG_SETMASK, &mask, NULL);
        if (new_fd >= 0)
            break;
        if (error != EEXIST || tries == 100) {
            new_file_error = error;
            snprintf(refusal, sizeof refusal, "no new file can be made beside it (%s)", strerror(error));
            release_ending_signals();
            return false;
        }
    }
    kind = NAMED;
    return true;
}

// The new file in target's directory: unnamed where the filesystem has
// unnamed files, else named. False, with the reason in `refusal`, when
// there can be none.
bool make_new_file(void)
{
    new_file_error = 0;
    if (strlen(directory) + 1 + strlen(hidden_prefix) + HIDDEN_SUFFIX >= PATH_MAX) {
        snprintf(refusal, sizeof refusal, "its path is too long for a new file beside it");
        return false;
    }
    new_fd = open(directory, O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (new_fd >= 0 && linkable(new_fd)) {
        kind = UNNAMED;
        return true;
    }
    // A filesystem, or a kernel, without unnamed files tells so in one of
    // these ways.
    if (new_fd < 0 && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
        new_file_error = errno;
        snprintf(refusal, sizeof refusal, "no new file can be made beside it (%s)", strerror(errno));
        return false;
    }
    if (new_fd >= 0)
        close(new_fd);
    new_fd = -1;
    return make_named_file();
}

// The output's path as a new file replaces it, in `target`; false, with the
// reason in `refusal`, when a symbolic link cannot be followed.
bool resolve_target(const char *name, bool is_link)
{
    if (!is_link) {
        strcpy(target, name);
    } else if (!realpath(name, target)) {
        snprintf(refusal, sizeof refusal, "its symbolic link cannot be followed (%s)", strerror(errno));
        return false;
    }
    directory_of(target, directory);
    return true;
}

// Gives the unnamed new file a hidden name beside the output; 0, or why
// not. Signals are blocked: the name never outlives the process.
int link_new_file(void)
{
    char path[64];
    descriptor_path(new_fd, path, sizeof path);
    for (int tries = 0;; tries++) {
        name_hidden();
        if (linkat(AT_FDCWD, path, AT_FDCWD, hidden, AT_SYMLINK_FOLLOW) == 0) {
            hidden_exists = 1;
            return 0;
        }
        if (errno != EEXIST || tries == 100)
            return errno;
    }
}

// Sends the output's new name to the disk, so that it survives a power
// loss; 0, or why not. A directory that the program may write but not read
// goes through its filesystem as a whole. A filesystem that cannot sync a
// directory (EINVAL) keeps its names its own way.
int sync_new_name(void)
{
    int dir = open(directory, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        return syncfs(new_fd) == 0 ? 0 : errno;
    int error = fsync(dir) == 0 || errno == EINVAL ? 0 : errno;
    close(dir);
    return error;
}

// The hidden names' prefix, ".PROGRAM.", from the running program's name.
void name_prefix(void)
{
    snprintf(hidden_prefix, sizeof hidden_prefix, ".%.*s.", PROGRAM_NAME_MAX, program_invocation_short_name);
}

// Drops a new file made for an output that is then refused, with the
// handlers that would have removed it; errno is kept.
void drop_new_file(void)
{
    int saved = errno;
    if (new_fd >= 0)
        close(new_fd);
    new_fd = -1;
    abandon_output();
    release_ending_signals();
    kind = NOT_BEGUN;
    errno = saved;
}

// A refusal of the output with the reason in errno.
bool refuse(int error)
{
    drop_new_file();
    let_own_pipe_pass();
    errno = error;
    return false;
}

// A refusal of an output that is the input and would be written in place:
// why, when not in `refusal` already.
bool refuse_input(const char *why)
{
    if (why)
        snprintf(refusal, sizeof refusal, "%s", why);
    refused_as_input = true;
    return refuse(EEXIST);
}

// An output that is written in place, as the bytes come: left untouched
// until begin_output opens it, when the program may write it.
bool claim_in_place(const char *name)
{
    if (access(name, W_OK) != 0)
        return refuse(errno);
    kind = IN_PLACE;
    return true;
}

}  // namespace

bool claim_output(const char *name, const struct stat *input)
{
    if (kind != NOT_BEGUN)
        return true;
    refused_as_input = false;
    struct stat st, link;
    bool exists = stat(name, &st) == 0;
    int stat_error = exists ? 0 : errno;
    bool is_link = lstat(name, &link) == 0 && S_ISLNK(link.st_mode);
    const char *slash = strrchr(name, '/');
    const char *base = slash ? slash + 1 : name;
    bool is_input = exists && input && st.st_dev == input->st_dev && st.st_ino == input->st_ino;
    if (exists && S_ISDIR(st.st_mode))
        return refuse(EISDIR);
    // Written in place, an output that is the input would lose what has not
    // been read yet (a FIFO: its writer's bytes that the program's own write
    // end is waiting for).
    if (exists && !S_ISREG(st.st_mode)) {
        if (is_input)
            return refuse_input(S_ISFIFO(st.st_mode) ? "it is a FIFO" : "it is a device");
        return claim_in_place(name);
    }
    // A file that the program may not write stays as it is, as it would if
    // it were written in place. Only a name that leads nowhere at all is a
    // new file: a symbolic link to nothing, or a path through a file, is no
    // output.
    if (exists && access(name, W_OK) != 0)
        return refuse(errno);
    if (!exists && (stat_error != ENOENT || is_link))
        return refuse(stat_error);
    if (!*base)
        return refuse(EISDIR);
    static bool abandon_at_exit;
    if (!abandon_at_exit && atexit(abandon_output) != 0)
        return refuse(ENOMEM);
    abandon_at_exit = true;

    name_prefix();
    if (!resolve_target(name, is_link) || (exists && !replaceable(&st)) || !make_new_file()) {
        // Written in place, a failed run would lose the input.
        if (is_input)
            return refuse_input(NULL);
        // Where no new file can be made, the output itself cannot be made
        // either, for the same reason.
        if (!exists && new_file_error != 0)
            return refuse(new_file_error);
        kind = IN_PLACE;
        return true;
    }
    // A new output gets what creating it would give (0666 less the umask);
    // one replaced keeps its permissions, and its owner and group as far as
    // the program may give them away. The bytes matter more: a file that
    // the program may write but not give away becomes the program's.
    if (exists) {
        keep_owner(new_fd, &st);
        if (fchmod(new_fd, st.st_mode & 0777) != 0)
            return refuse(errno);
    }
    return true;
}

FILE *begin_output(const char *name, const struct stat *input)
{
    if (!claim_output(name, input))
        return NULL;
    let_own_pipe_pass();
    if (kind == IN_PLACE)
        return fopen(name, "wb");
    const char *slash = strrchr(name, '/');
    int stream_fd = fcntl(new_fd, F_DUPFD_CLOEXEC, 0);
    FILE *file = stream_fd >= 0 ? fdopen_as(stream_fd, "wb", slash ? slash + 1 : name) : NULL;
    if (!file) {
        int error = errno;
        if (stream_fd >= 0)
            close(stream_fd);
        refuse(error);
    }
    return file;
}

const char *input_refusal(void)
{
    return refused_as_input ? refusal : NULL;
}

bool end_output(FILE *file)
{
    // The first step that fails says why.
    int error = 0;
    if (kind != IN_PLACE) {
        // The last bytes may still sit in the stream's buffer: a failed
        // flush or close is a failed write.
        if (fflush(file) != 0 || fsync(fileno(file)) != 0)
            error = errno;
    }
    if (fclose(file) != 0 && error == 0)
        error = errno;
    sigaction(SIGPIPE, &before[SIGPIPE], NULL);
    if (error != 0 && (kind == UNNAMED || kind == NAMED)) {
        // A new file that will not take the output's place gives its room
        // back now, not at the end of the process: what the run still
        // writes (its report, its trace) may need it.
        abandon_output();
        release_ending_signals();
        kind = ABANDONED;
    } else if (kind == NAMED && before[SIGPIPE].sa_handler != SIG_IGN) {
        take_over(SIGPIPE);
    }
    errno = error;
    return error == 0;
}

OutputPlacement place_output(void)
{
    if (kind == ABANDONED) {
        errno = EIO;
        return OUTPUT_AS_IT_WAS;
    }
    if (kind != UNNAMED && kind != NAMED)
        return OUTPUT_PLACED;
    // The new file is whole and on the disk. From its hidden name to the
    // output's, no signal comes between: the rename replaces the output
    // whole or not at all, and a hidden name never stays behind.
    sigset_t all, mask;
    sigfillset(&all);
    sigprocmask(SIG_BLOCK, &all, &mask);
    int error = kind == UNNAMED ? link_new_file() : 0;
    if (error == 0 && rename(hidden, target) != 0)
        error = errno;
    if (error != 0) {
        abandon_output();
        sigprocmask(SIG_SETMASK, &mask, NULL);
        errno = error;
        return OUTPUT_AS_IT_WAS;
    }
    hidden_exists = 0;
    release_ending_signals();
    // A signal from here on ends the run by the signal, with the output in
    // place.
    sigprocmask(SIG_SETMASK, &mask, NULL);
    error = sync_new_name();
    close(new_fd);
    new_fd = -1;
    errno = error;
    return error == 0 ? OUTPUT_PLACED : OUTPUT_NOT_ON_DISK;
}

void abandon_output(void)
{
    // Emptied first: a failed run's stream may hold the file open until the
    // process ends, and the room is given back only when nothing does.
    if (new_fd >= 0) {
        (void)!ftruncate(new_fd, 0);
        close(new_fd);
        new_fd = -1;
    }
    if (hidden_exists && (unlink(hidden) == 0 || errno == ENOENT))
        hidden_exists = 0;
}
