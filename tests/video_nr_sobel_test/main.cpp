// video_nr_sobel_test: reads up to 120 frames of 1080p planar YUV 4:2:2 video,
// runs every frame through the chained noise reduction and Sobel edge filter
// in the programmable logic, timing each frame, and writes the filtered
// frames as a planar YUV 4:2:2 file.
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <new>

#include "harness.h"
#include "manr.h"
#include "sds_lib.h"
#include "sobel_filter.h"
#include "yuv_utils.h"

#define MAX_FRAMES 120
#define NAME_SIZE 2048
#define EXTENSION_SIZE 16

static uint16_t *in_frames[MAX_FRAMES];
static uint16_t *out_frames[MAX_FRAMES];
static uint16_t *yc_out_tmp;  // manr's output, sobel_filter's input
static uint16_t *yc_in_prev;  // a copy of frame 0: the previous frame of frame 0
// The input's file, so that an output that is the same file is known
// however it is named.
static dev_t input_device;
static ino_t input_inode;

int print_help(const char *program)
{
    printf("\nUsage: %s in_file #frames  nr_strength out_file\n\n", program);
    puts("       in_file        :  Path/name of the input file - must be .yuv 1080 YUV422 format.");
    puts("       frames         :  Number of frames in input file.");
    puts("       nr_strength    :  Noise reduction strength range 0-4:");
    puts("                            0: None");
    puts("                            1: Weak");
    puts("                            2: Medium");
    puts("                            3: Strong");
    puts("                            4: Aggressive");
    puts("       out_file        :  Path/name of the output file - written as yuv.");
    return 1;
}

// The one-frame working buffers between a planar file and the YC frames:
// 8-bit planes as the file holds them, and the video buffer of the same
// layout that the frames are packed from and unpacked into.
static void prepare_buffers(yuv_frame_buff *frame, video_buff *video, int rows, int cols, int format)
{
    *frame = yuv_frame_buff{};
    frame->frames = 1;
    frame->rows = rows;
    frame->cols = cols;
    frame->bits = 8;
    frame->format = format;
    *video = video_buff{};
    video->frames = 1;
    video->rows = rows;
    video->cols = cols;
    video->bits = 8;
    video->mode = format;
}

static uint16_t *alloc_frame()
{
    return (uint16_t *)malloc(FRAME_BYTES);
}

// A YC word holds the luma in its high byte, and U on even columns, V on odd
// columns in its low byte.
static void pack_frame(const video_buff *video, uint16_t *frame, uint16_t *copy)
{
    uint16_t **y = video->plane[0][0], **u = video->plane[1][0], **v = video->plane[2][0];
    for (int r = 0; r < video->rows; r++) {
        uint16_t *row = frame + r * FRAME_COLS;
        for (int c = 0; c < video->cols; c++) {
            uint16_t chroma = (c % 2 == 0 ? u : v)[r][c / 2] & 0xFF;
            row[c] = (uint16_t)(y[r][c] << 8 | chroma);
        }
        if (copy)
            memcpy(copy + r * FRAME_COLS, row, video->cols * sizeof(uint16_t));
    }
}

static void unpack_frame(const uint16_t *frame, video_buff *video)
{
    uint16_t **y = video->plane[0][0], **u = video->plane[1][0], **v = video->plane[2][0];
    for (int r = 0; r < video->rows; r++) {
        const uint16_t *row = frame + r * FRAME_COLS;
        for (int c = 0; c < video->cols; c++) {
            y[r][c] = row[c] >> 8;
            (c % 2 == 0 ? u : v)[r][c / 2] = row[c] & 0xFF;
        }
    }
}

int read_frames(const char *name, int n, int rows, int cols, int format)
{
    uint64_t start = sds_clock_counter();
    yuv_frame_buff frame;
    video_buff video;
    prepare_buffers(&frame, &video, rows, cols, format);

    // Only read: a read-only file is a good input, and a FIFO must see its
    // writer's end when the frames run out instead of this program's own
    // write end keeping it open. Opened for reading, a directory would open
    // too; it is no input either.
    FILE *file = fopen(name, "rb");
    struct stat st;
    if (!file || fstat(fileno(file), &st) != 0 || S_ISDIR(st.st_mode)) {
        puts("Could not open input yuv file");
        exit(1);
    }
    input_device = st.st_dev;
    input_inode = st.st_ino;
    if (alloc_yuv8_frame_buff(&frame) > 0 || alloc_video_buff(&video) > 0)
        exit(1);

    for (int i = 0; i < n; i++) {
        printf("Alloc frame %d\n", i);
        if (!(in_frames[i] = alloc_frame())) {
            printf("unable to allocate frame %d\n", i);
            exit(1);
        }
    }
    for (int i = 0; i < n; i++) {
        printf("Alloc frame %d\n", i);
        if (!(out_frames[i] = alloc_frame())) {
            printf("unable to allocate out frame %d\n", i);
            exit(1);
        }
    }
    yc_out_tmp = alloc_frame();
    yc_in_prev = alloc_frame();
    if (!yc_out_tmp || !yc_in_prev) {
        puts("unable to allocate tmp frames");
        exit(1);
    }

    for (int k = 0; k < n; k++) {
        printf("Reading from disk: frame %d\n", k);
        if (read_yuv8(file, &frame) > 0)
            exit(1);
        puts("Copying to video");
        copy_yuv8_to_video(&frame, &video);
        puts("Converting to YC");
        pack_frame(&video, in_frames[k], k == 0 ? yc_in_prev : NULL);
    }

    puts("... finished reading frames.");
    // The input was only read: a failed close loses nothing.
    fclose(file);
    free_yuv_frame_buff(&frame);
    free_video_buff(&video);
    printf("elapsed time %lu \n", (unsigned long)(uint32_t)(sds_clock_counter() - start));
    return 1;
}

int process_frames(int n, int strength)
{
    printf("Processing %d frames\n", n);
    for (int i = 0; i < n; i++) {
        printf("Processing frame %d\n", i);
        uint16_t *current = in_frames[i];
        // Against the previous input frame, not the previous output.
        uint16_t *previous = i == 0 ? yc_in_prev : in_frames[i - 1];
        uint64_t start = sds_clock_counter();
        puts("Calling manr");
        _p0_manr_1_noasync((unsigned char)strength, current, previous, yc_out_tmp);
        _p0_sobel_filter_1_noasync(yc_out_tmp, out_frames[i]);
        printf("elapsed time %lu \n", (unsigned long)(uint32_t)(sds_clock_counter() - start));
    }
    puts("... processing done.");
    return 1;
}

// A regular output file is written as a new file beside it, which takes its
// place only at the very end of the run, once every frame is in it and on
// the disk and nothing of the program's own can fail any more: a run that
// fails leaves the output as it was, also when the output is the input (by
// its name, a symbolic link or a hard link). The new file lies in a
// directory made for the run next to the output, under the name that the
// output was given, so that its stream is known by the output's name.
static char new_dir[PATH_MAX];
static char new_file[PATH_MAX];
// Which of the two may exist, for the clean-up at exit and on a signal: each
// is set before its path is made and cleared once the path is gone.
static volatile sig_atomic_t new_dir_made, new_file_made;
// The path that the new file is to replace (a symbolic link resolved, so
// that the link stays a link and its target gets the frames); empty for an
// output written directly.
static char target[PATH_MAX];
// Why the output cannot be replaced by a new file, for the message that
// refuses an output that is the input.
static char refusal[256];
// The output is the input's file, which only a new file may replace.
static bool output_is_input;

// Removes the new file and its directory; at every exit of the program and
// on every signal that ends it, so that a run that does not end well leaves
// nothing behind. Safe in a signal handler.
static void remove_new_output(void)
{
    if (new_file_made && (unlink(new_file) == 0 || errno == ENOENT))
        new_file_made = 0;
    if (new_dir_made && !new_file_made && (rmdir(new_dir) == 0 || errno == ENOENT))
        new_dir_made = 0;
}

// The signals that end a process unless it handles them: a Ctrl-C, a
// hang-up, a kill, a limit of time or file size. While the new file exists,
// each of them removes it first and then ends the run as it would have; the
// runtime's own handler among them. One that was ignored stays ignored.
static const int ending_signals[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2, SIGALRM, SIGXCPU, SIGXFSZ};
static const int ENDING_SIGNALS = sizeof ending_signals / sizeof ending_signals[0];
static struct sigaction before_output[ENDING_SIGNALS];
static bool ending_signals_caught;

static void end_after_removing_new_output(int sig)
{
    int saved = errno;
    remove_new_output();
    for (int i = 0; i < ENDING_SIGNALS; i++)
        if (ending_signals[i] == sig)
            sigaction(sig, &before_output[i], NULL);
    // Blocked while this handler runs: it comes again once the handler is
    // left, to the action that was there before.
    raise(sig);
    errno = saved;
}

static void catch_ending_signals(void)
{
    struct sigaction removing;
    memset(&removing, 0, sizeof removing);
    removing.sa_handler = end_after_removing_new_output;
    sigfillset(&removing.sa_mask);
    for (int i = 0; i < ENDING_SIGNALS; i++)
        if (sigaction(ending_signals[i], NULL, &before_output[i]) == 0 && before_output[i].sa_handler != SIG_IGN)
            sigaction(ending_signals[i], &removing, NULL);
    ending_signals_caught = true;
}

static void release_ending_signals(void)
{
    if (!ending_signals_caught)
        return;
    for (int i = 0; i < ENDING_SIGNALS; i++)
        if (before_output[i].sa_handler != SIG_IGN)
            sigaction(ending_signals[i], &before_output[i], NULL);
    ending_signals_caught = false;
}

// Gives the open file fd the owner and group of the file `was`, or the group
// at least, as far as the program may give them away.
static void keep_owner(int fd, const struct stat *was)
{
    struct stat now;
    if (fstat(fd, &now) != 0 || (now.st_uid == was->st_uid && now.st_gid == was->st_gid))
        return;
    if (fchown(fd, was->st_uid, was->st_gid) != 0 && now.st_gid != was->st_gid)
        (void)!fchown(fd, (uid_t)-1, was->st_gid);
}

static void cannot_create(void)
{
    puts("Could not create file for writing");
    exit(1);
}

// The output written in place, as a FIFO, a device or a file that cannot be
// replaced is.
static FILE *open_directly(const char *name)
{
    FILE *file = fopen(name, "wb");
    if (!file)
        cannot_create();
    return file;
}

// The directory that holds path.
static void directory_of(const char *path, char *dir)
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
static bool mount_id(const char *path, uint64_t *id)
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
static bool replaceable(const struct stat *st)
{
    char dir[PATH_MAX];
    directory_of(target, dir);
    struct stat dir_st;
    uint64_t file_mount, dir_mount;
    if (stat(dir, &dir_st) != 0) {
        snprintf(refusal, sizeof refusal, "its directory cannot be looked at (%s)", strerror(errno));
        return false;
    }
    if (st->st_dev != dir_st.st_dev ||
        (mount_id(target, &file_mount) && mount_id(dir, &dir_mount) && file_mount != dir_mount)) {
        snprintf(refusal, sizeof refusal, "it is a mount point");
        return false;
    }
    if ((dir_st.st_mode & S_ISVTX) && st->st_uid != geteuid() && dir_st.st_uid != geteuid()) {
        snprintf(refusal, sizeof refusal, "it belongs to another user in a sticky directory");
        return false;
    }
    return true;
}

// A name for the run's directory that no other run is likely to take.
static void name_new_dir(int dir_length)
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static uint32_t state;
    if (state == 0) {
        struct timespec now;
        clock_gettime(CLOCK_REALTIME, &now);
        state = (uint32_t)getpid() * 2654435761u ^ (uint32_t)now.tv_nsec ^ (uint32_t)now.tv_sec;
    }
    char suffix[7];
    for (int i = 0; i < 6; i++) {
        state = state * 1103515245u + 12345u;
        suffix[i] = letters[(state >> 16) % (sizeof letters - 1)];
    }
    suffix[6] = '\0';
    snprintf(new_dir, sizeof new_dir, "%.*s.video_nr_sobel_test.%s", dir_length, target, suffix);
}

// Makes the run's directory beside target and the new file in it, under
// the output's last name component base; false, with nothing made and
// `refusal` saying why, when it cannot.
static FILE *make_new_file(const char *base)
{
    const char *target_slash = strrchr(target, '/');
    int dir_length = target_slash ? (int)(target_slash - target + 1) : 0;
    if ((size_t)dir_length + strlen(".video_nr_sobel_test.XXXXXX/") + strlen(base) >= sizeof new_file) {
        snprintf(refusal, sizeof refusal, "its path is too long for a new file beside it");
        return NULL;
    }
    catch_ending_signals();
    for (int tries = 0;; tries++) {
        name_new_dir(dir_length);
        new_dir_made = 1;
        if (mkdir(new_dir, 0700) == 0)
            break;
        int error = errno;
        new_dir_made = 0;
        if (error != EEXIST || tries == 100) {
            snprintf(refusal, sizeof refusal, "no new file can be made beside it (%s)", strerror(error));
            release_ending_signals();
            return NULL;
        }
    }
    // Fits: the length was looked at above.
    if (snprintf(new_file, sizeof new_file, "%s/%s", new_dir, base) >= (int)sizeof new_file)
        cannot_create();
    new_file_made = 1;
    FILE *file = fopen(new_file, "wb");
    if (!file) {
        int error = errno;
        new_file_made = 0;
        remove_new_output();
        snprintf(refusal, sizeof refusal, "no new file can be made beside it (%s)", strerror(error));
        release_ending_signals();
    }
    return file;
}

// Opens the output for writing: a FIFO or a device as it is, any other name
// as a new file that place_output moves into place at the end of the run.
// An output that cannot be replaced (above) is written in place, as it was
// before there was a new file; but one that is the input is refused before
// anything is written to it, for a failed run would lose the input.
static FILE *open_output(const char *name)
{
    target[0] = '\0';
    struct stat st, link;
    bool exists = stat(name, &st) == 0;
    int stat_error = exists ? 0 : errno;
    bool is_link = lstat(name, &link) == 0 && S_ISLNK(link.st_mode);
    const char *slash = strrchr(name, '/');
    const char *base = slash ? slash + 1 : name;
    if (exists && S_ISDIR(st.st_mode))
        cannot_create();
    if (exists && !S_ISREG(st.st_mode))
        return open_directly(name);
    // A file that the program may not write stays as it is, as it would if
    // it were written in place. Only a name that leads nowhere at all is a
    // new file: a symbolic link to nothing, or a path through a file, is no
    // output.
    if (exists ? access(name, W_OK) != 0 : stat_error != ENOENT || is_link)
        cannot_create();
    if (!*base || atexit(remove_new_output) != 0)
        cannot_create();

    output_is_input = exists && st.st_dev == input_device && st.st_ino == input_inode;
    bool resolved = true;
    if (is_link) {
        char path[PATH_MAX];
        resolved = realpath(name, path) != NULL;
        if (resolved)
            strcpy(target, path);
        else
            snprintf(refusal, sizeof refusal, "its symbolic link cannot be followed (%s)", strerror(errno));
    } else {
        strcpy(target, name);
    }
    FILE *file = NULL;
    if (resolved && (!exists || replaceable(&st)))
        file = make_new_file(base);
    if (!file) {
        target[0] = '\0';
        if (output_is_input) {
            printf("Output is the input file and cannot be replaced safely: %s\n", refusal);
            exit(1);
        }
        return open_directly(name);
    }
    // A new output gets what creating it would give (0666 less the umask);
    // one replaced keeps its permissions, and its owner and group as far as
    // the program may give them away.
    if (exists) {
        // The frames matter more: a file that the program may write but not
        // give away becomes the program's.
        keep_owner(fileno(file), &st);
        if (fchmod(fileno(file), st.st_mode & 0777) != 0)
            cannot_create();
    }
    return file;
}

// Closes the output; a new file first goes to the disk whole. False when
// any of it fails: the last frames may still sit in the stream's buffer, so
// a failed close is a failed write.
static bool close_output(FILE *file)
{
    if (!target[0])
        return fclose(file) == 0;
    return fflush(file) == 0 && fsync(fileno(file)) == 0 && fclose(file) == 0;
}

// Sends the directory that holds path to the disk, so that a name just
// given there survives a power loss. A filesystem that cannot sync a
// directory (EINVAL) keeps its names its own way.
static bool sync_directory_of(const char *path)
{
    char dir[PATH_MAX];
    directory_of(path, dir);
    int fd = open(dir, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool synced = fsync(fd) == 0 || errno == EINVAL;
    return close(fd) == 0 && synced;
}

// Copies the new file into the output, which is written in place as it
// would have been without a new file; false when any of it fails.
static bool copy_into_output(void)
{
    static char buffer[1 << 16];
    FILE *from = fopen(new_file, "rb");
    if (!from)
        return false;
    FILE *to = fopen(target, "wb");
    bool copied = to != NULL;
    size_t n;
    while (copied && (n = fread(buffer, 1, sizeof buffer, from)) > 0)
        copied = fwrite(buffer, 1, n, to) == n;
    copied = copied && !ferror(from);
    fclose(from);
    if (to) {
        bool flushed = fflush(to) == 0 && fsync(fileno(to)) == 0;
        copied = fclose(to) == 0 && flushed && copied;
    }
    return copied;
}

// The last step of a run: the new file, whole and on the disk, takes the
// output's place at once (the rename replaces the output whole or not at
// all), now that nothing of the run can fail any more. A rename that fails
// all the same (a mount or a rule that open_output could not see) leaves
// the output as it was: one that is not the input is then written in place
// from the new file.
static void place_output(void)
{
    if (!target[0])
        return;
    if (rename(new_file, target) == 0)
        new_file_made = 0;
    else if (output_is_input || !copy_into_output()) {
        puts("\n  Error writing to output yuv file!");
        exit(1);
    }
    // The output is in place: a directory that stays behind empty fails
    // nothing.
    remove_new_output();
    release_ending_signals();
    if (!sync_directory_of(target)) {
        puts("\n  Error writing to output yuv file!");
        exit(1);
    }
}

int write_frames(const char *name, int n, int rows, int cols, int format)
{
    yuv_frame_buff frame;
    video_buff video;
    prepare_buffers(&frame, &video, rows, cols, format);

    // Allocated before the output is opened: a failed allocation leaves no
    // trace of the output, and nothing that can fail comes between its
    // opening and the first frame written.
    if (alloc_yuv8_frame_buff(&frame) > 0 || alloc_video_buff(&video) > 0)
        exit(1);
    // Only written: a FIFO's reader must see the end of the frames, and one
    // that goes away early must make the next write fail instead of this
    // program's own read end keeping the FIFO open for ever. That write
    // fails with EPIPE and is reported like any other failed write: the
    // SIGPIPE that would end the program first is ignored while the output
    // is open, up to a failure's exit, whose flush of the output fails again
    // (standard output, a log, is left to the usual behaviour).
    struct sigaction ignore_pipe, pipe_action;
    memset(&ignore_pipe, 0, sizeof ignore_pipe);
    ignore_pipe.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore_pipe, &pipe_action);
    FILE *file = open_output(name);

    for (int i = 0; i < n; i++) {
        puts("Converting from YC");
        unpack_frame(out_frames[i], &video);
        copy_video_to_yuv8(&video, &frame);
        printf("Writing to disk: frame %d\n", i);
        if (write_yuv8(file, &frame) > 0)
            exit(1);
    }

    if (!close_output(file)) {
        puts("\n  Error writing to output yuv file!");
        exit(1);
    }
    sigaction(SIGPIPE, &pipe_action, NULL);
    free_yuv_frame_buff(&frame);
    free_video_buff(&video);
    return 1;
}

int free_frames(int n)
{
    puts("freeing all malloced memory");
    for (int i = 0; i < n; i++) {
        if (in_frames[i])
            free(in_frames[i]);
        if (out_frames[i])
            free(out_frames[i]);
    }
    if (yc_out_tmp)
        free(yc_out_tmp);
    if (yc_in_prev)
        free(yc_in_prev);
    return 1;
}

// A decimal argument as strtol reads it (no number reads as 0), held to the
// range of an int, so that a count far below zero stays below zero on every
// word size.
static int int_argument(const char *text)
{
    long value = strtol(text, NULL, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return (int)value;
}

// Copies a name into its buffer; false when it does not fit.
static bool copy_name(char *buffer, const char *name)
{
    size_t length = strlen(name);
    if (length >= NAME_SIZE)
        return false;
    memcpy(buffer, name, length + 1);
    return true;
}

int main(int argc, char *argv[])
{
    int mem_fd;
    mem_mapping Mutex_map, Mb_map;
    if (int status = bring_up(&mem_fd, &Mutex_map, &Mb_map))
        return status;
    if (int status = load_firmware(Mb_map.virt))
        return status;
    start_Microblaze();
    wait_Microblaze();

    char in_name[NAME_SIZE], out_name[NAME_SIZE], extension[EXTENSION_SIZE];
    memset(in_name, 0, sizeof in_name);
    memset(out_name, 0, sizeof out_name);
    if (argc != 5)
        exit(print_help(argc > 0 ? argv[0] : ""));

    // A name that does not fit its buffer cannot be opened or created here.
    if (!copy_name(in_name, argv[1])) {
        puts("Could not open input yuv file");
        exit(1);
    }
    if (!copy_name(out_name, argv[4])) {
        puts("Could not create file for writing");
        exit(1);
    }

    // An extension too long for its buffer is not "yuv" either.
    const char *dot = strrchr(in_name, '.');
    if (!dot || strlen(dot + 1) >= EXTENSION_SIZE) {
        puts("\nInput file format not recognized!");
        return 1;
    }
    strcpy(extension, dot + 1);
    if (strcmp(extension, "yuv") != 0) {
        puts("\nInput file format not recognized!");
        return 1;
    }

    int n = int_argument(argv[2]);
    int strength = int_argument(argv[3]);
    if (n >= MAX_FRAMES)
        n = MAX_FRAMES;

    read_frames(in_name, n, FRAME_ROWS, FRAME_COLS, 2);
    process_frames(n, strength);
    write_frames(out_name, n, FRAME_ROWS, FRAME_COLS, 2);
    free_frames(n);

    tear_down(mem_fd, &Mutex_map, &Mb_map);
    place_output();
    return 0;
}
