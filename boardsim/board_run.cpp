// The simulated board and its runner (started by the script boardsim/board-run).
//
//   board-run [--arm] [--board DIR] PROGRAM [ARG...]
//   board-run --help
//
// Prepares a fresh board in DIR (or in a temporary directory removed
// afterwards), runs the board program on it in the current working
// directory with standard input, output and error passed through, acts as the
// board's soft processor while the program runs, and ends with the program's
// exit status (or its signal). A signal passed on to the program (see
// holdSignals) ends the runner by the same signal once the program has ended.
//
// The board directory:
//   driver            present while the accelerator driver is (the runtime
//                     refuses to start without it)
//   mem               the memory image: byte P is physical address P (sparse)
//   gpio/export, gpio/unexport, gpio/gpio960/direction, gpio/gpio960/value
//   closed            the runtime's closing report (closing_report.h), made
//                     by the runner before the program starts
//   faults            faults to inject, one a line; kept between runs
//   lock              locked by the run that uses the board (see lockBoard);
//                     kept between runs
// A board directory is reused only when what it holds under these names is
// what a run leaves (see prepareBoard); otherwise it is refused untouched.
// It serves one run at a time: a second run refuses it untouched.
// The program finds the board through the environment variable VARNIX_BOARD.
#include <dirent.h>
#include <fcntl.h>
#include <libgen.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <new>
#include <set>
#include <string>
#include <vector>

#include "board_room.h"
#include "closing_report.h"
#include "ending_signals.h"
#include "fault_file.h"

namespace fs = std::filesystem;

namespace {

// The physical address space that the image covers: up to the end of the
// mutex register page.
const uint64_t kMutexPage = 0x43600000;
const uint64_t kImageSize = sds_sim::kBoardMemoryBytes;
// Mutex 0's user register, where the soft processor says that it runs.
const uint64_t kHandshakeWord = kMutexPage + 4;
const uint32_t kRunning = 1;
// The firmware banks that the programs' loader fills (tests/common/harness.h):
// with the mutex page, the pages of the image that a run writes.
const uint64_t kFirmwareBanks = 0x28000000;
const uint64_t kFirmwareBanksBytes = 4 * 0x4000;

// The GPIO files, and the bytes that a run writes into each: every text with
// its zero byte ("960", "out", the levels "0" and "1").
struct GpioFile {
    const char *name;
    uint64_t written;
};
const GpioFile kGpioFiles[] = {{"export", 4}, {"unexport", 4}, {"gpio960/direction", 4}, {"gpio960/value", 4}};

// The board's lock (see lockBoard).
const char kLockFile[] = "lock";

// A temporary board directory, removed however the runner ends.
fs::path temporaryBoard;

// What a run makes in a board, removed by name without taking any memory:
// the last resort of a runner that has run out of it (see giveUp), where the
// general removal cannot even make a path. Nothing is followed through a
// symbolic link. A board that holds more than this (the program may have
// made files in it) stays.
void removeBoardByName(const char *dir) noexcept {
    const int flags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    int board = open(dir, flags);
    if (board < 0) return;
    int gpio = openat(board, "gpio", flags);
    if (gpio >= 0) {
        int line = openat(gpio, "gpio960", flags);
        if (line >= 0) {
            unlinkat(line, "direction", 0);
            unlinkat(line, "value", 0);
            close(line);
        }
        unlinkat(gpio, "gpio960", AT_REMOVEDIR);
        unlinkat(gpio, "export", 0);
        unlinkat(gpio, "unexport", 0);
        close(gpio);
    }
    unlinkat(board, "gpio", AT_REMOVEDIR);
    for (const char *name : {"driver", "mem", sds_sim::kClosingReport, kLockFile, "faults"}) unlinkat(board, name, 0);
    close(board);
    rmdir(dir);
}

void removeTemporaryBoard() noexcept {
    if (temporaryBoard.empty()) return;
    try {
        std::error_code ec;
        fs::remove_all(temporaryBoard, ec);
        if (!ec) return;
    } catch (...) {  // no memory left to make its paths
    }
    removeBoardByName(temporaryBoard.c_str());
}

// The runner's last resort for an exception that nothing catches, or one
// that cannot even be made for want of memory: one line and status 2, as
// for its other failures, instead of an abort that leaves a temporary board
// behind (see giveUp). Installed here, before anything of the runner's
// takes memory; main hands it what escapes the run as well.
[[noreturn]] void onTerminate() noexcept;
struct TerminateHandler {
    TerminateHandler() { std::set_terminate(onTerminate); }
} terminateHandler;

// The signals that the runner passes on to the program (see main): every
// signal whose default action ends a process, from the list that the
// programs clean up on too, but the faults of the runner's own instructions
// and its own abort, which a handler that returns would only repeat.
// SIGKILL is not on the list: none can catch it.
std::vector<int> passedOn() {
    int all[MAX_ENDING_SIGNALS];
    int n = ending_signals(all, MAX_ENDING_SIGNALS);
    std::vector<int> sigs;
    for (int i = 0; i < n; ++i)
        if (!is_fault_signal(all[i])) sigs.push_back(all[i]);
    return sigs;
}
const std::vector<int> kPassedOn = passedOn();

// Those of them that the runner handles: all but any that it was started
// with ignored or blocked (see holdSignals).
sigset_t handled;

// The first of them that reached the runner; 0 when none has.
volatile sig_atomic_t signalled = 0;

// Ends the runner by SIG, as if it had not been caught.
[[noreturn]] void endBySignal(int sig) {
    fflush(nullptr);
    signal(sig, SIG_DFL);
    raise(sig);  // held back until the mask lets it through
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    _exit(128 + sig);  // only if the signal could not end the process
}

// The first of the signals passed on that reached the runner, or that waits,
// held back, to reach it; 0 for none.
int signalReceived() {
    if (signalled != 0) return signalled;
    sigset_t pending;
    if (sigpending(&pending) == 0)
        for (int sig : kPassedOn)
            if (sigismember(&handled, sig) && sigismember(&pending, sig)) return sig;
    return 0;
}

// Ends the runner with STATUS, or by the signal that reached it: a run that
// was interrupted never ends as if it had finished. A temporary board goes
// either way.
[[noreturn]] void endRunner(int status) {
    removeTemporaryBoard();
    if (int sig = signalReceived()) endBySignal(sig);
    exit(status);
}

// While the runner writes a file of its own (a file of the board, or its
// standard output or error sent to a file), a file size limit (ulimit -f)
// makes the write fail with EFBIG, said as a failure of that file: the
// signal that the system sends with it (SIGXFSZ) is ignored meanwhile, so
// that it neither ends the runner without a word nor counts as a signal from
// outside. Held back as it is then, the signal still waits once sent;
// ignoring it once more drops it. One from outside that already waits is
// noted first, since ignoring drops it too.
class FileSizeSignalIgnored {
public:
    FileSizeSignalIgnored() noexcept {
        sigset_t pending;
        if (signalled == 0 && sigismember(&handled, SIGXFSZ) && sigpending(&pending) == 0 &&
            sigismember(&pending, SIGXFSZ))
            signalled = SIGXFSZ;
        memset(&ignore_, 0, sizeof ignore_);
        ignore_.sa_handler = SIG_IGN;
        sigaction(SIGXFSZ, &ignore_, &before_);
    }
    ~FileSizeSignalIgnored() {
        sigaction(SIGXFSZ, &ignore_, nullptr);
        sigaction(SIGXFSZ, &before_, nullptr);
    }
    FileSizeSignalIgnored(const FileSizeSignalIgnored &) = delete;
    FileSizeSignalIgnored &operator=(const FileSizeSignalIgnored &) = delete;

private:
    struct sigaction ignore_, before_;
};

// The runner's own words on standard error. Where they cannot be written
// (a file size limit on a file there, a full disk), the runner goes on to
// its status all the same.
void writeError(const char *text, size_t size) noexcept {
    FileSizeSignalIgnored quiet;
    while (size > 0) {
        ssize_t n = write(2, text, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        text += n;
        size -= static_cast<size_t>(n);
    }
}

// One line of the runner's own on standard error.
void say(const std::string &message) {
    std::string line = "board-run: " + message + "\n";
    writeError(line.data(), line.size());
}

[[noreturn]] void fail(const std::string &message, int status = 2) {
    say(message);
    endRunner(status);
}

// The program's process once it is known, until it has ended; -1 before
// and after, when its process id may be another process's.
volatile sig_atomic_t child = -1;

// Whether main has begun: before it no signal is held back, and the list of
// those passed on may not even have been made.
bool mainBegun = false;

// The runner cannot go on: it has run out of memory (under an address
// space limit, ulimit -v), or met an error that it has no words for. It
// says so in one line that takes no memory to make, ends the program if it
// runs (the board is about to go), removes a temporary board and ends with
// status 2, or by the signal that reached it.
[[noreturn]] void giveUp(const char *reason, const char *detail = nullptr) noexcept {
    char line[512];
    int n = snprintf(line, sizeof line, "board-run: %s%s%s\n", reason, detail ? ": " : "", detail ? detail : "");
    size_t size = n < 0 ? 0 : std::min(static_cast<size_t>(n), sizeof line - 1);
    if (size > 0) line[size - 1] = '\n';  // also when cut short
    writeError(line, size);
    pid_t program = child;
    if (program > 0) {
        kill(program, SIGKILL);
        while (waitpid(program, nullptr, 0) < 0 && errno == EINTR) {
        }
        child = -1;
    }
    removeTemporaryBoard();
    if (mainBegun)
        if (int sig = signalReceived()) endBySignal(sig);
    _exit(2);
}

void onTerminate() noexcept {
    if (std::current_exception()) {
        try {
            throw;
        } catch (const std::bad_alloc &) {
            giveUp("out of memory");
        } catch (const std::exception &e) {
            giveUp("unexpected error", e.what());
        } catch (...) {
            giveUp("unexpected error");
        }
    }
    // Without an exception: the one thrown could not be made.
    giveUp("out of memory");
}

struct BoardFaults {
    bool noDevmem = false;
    bool noDriver = false;
    bool noHandshake = false;
    std::set<std::string> gpioMissing;
};

// The fault file is checked whole here, before the program starts, so that a
// fault that is misspelt or cannot apply never leaves a test without its
// fault.
sds_sim::Faults readFaults(const fs::path &file) {
    sds_sim::Faults faults;
    std::string error;
    if (!sds_sim::read_faults(file.string(), &faults, &error)) fail(error);
    return faults;
}

// The faults that the runner itself applies as it prepares the board.
BoardFaults runnerFaults(const sds_sim::Faults &faults) {
    BoardFaults f;
    for (const sds_sim::Fault &fault : faults.list) {
        switch (fault.kind) {
        case sds_sim::FaultKind::NoDevmem: f.noDevmem = true; break;
        case sds_sim::FaultKind::NoDriver: f.noDriver = true; break;
        case sds_sim::FaultKind::NoHandshake: f.noHandshake = true; break;
        case sds_sim::FaultKind::GpioMissing: f.gpioMissing.insert(fault.name); break;
        default: break;  // applied by the platform layer inside the program
        }
    }
    return f;
}

// After a program that ended with an exit status: the platform runtime, if
// the program has one, must have closed (see closing_report.h) without an
// error, and every fault of the program's side must have taken effect. A
// report still as the runner made it means a program without the platform
// layer (or one whose runtime refused to start, saying why): nothing to
// check; one that the runtime's signal handler wrote leaves the program's
// status as it is. False after saying what is wrong.
bool closedSoundly(const fs::path &dir, const fs::path &faultFile, const sds_sim::Faults &faults) {
    const std::string path = (dir / sds_sim::kClosingReport).string();
    sds_sim::ClosingReport report;
    bool present;
    std::string error;
    if (!sds_sim::read_closing_report(path, &report, &present, &error)) {
        say(error);
        return false;
    }
    if (!present) {
        say(path + ": no closing report: it was removed during the run");
        return false;
    }
    switch (report.stage) {
    case sds_sim::ReportStage::Waiting:
    case sds_sim::ReportStage::Terminated: return true;
    case sds_sim::ReportStage::NoRoom:
        say("the filesystem of the board " + dir.string() +
            " has no room left: its memory image could not grow during the run");
        return false;
    case sds_sim::ReportStage::Open:
        say(path + ": the runtime never closed: the program ended without its closing, or the report could not "
                   "be written whole");
        return false;
    case sds_sim::ReportStage::Closed: break;
    }
    bool sound = true;
    if (report.failed) {
        say("the runtime reported an error as it closed (its message is above)");
        sound = false;
    }
    for (const sds_sim::Fault &f : faults.list) {
        if (f.byRunner || report.tookEffect.count(f.line)) continue;
        say(sds_sim::never_took_effect(faultFile.string(), f));
        sound = false;
    }
    return sound;
}

// The one line for a board whose filesystem has no room for what a run
// writes there.
[[noreturn]] void noRoomForARun(const fs::path &dir, const std::string &why) {
    fail("the filesystem of the board " + dir.string() + " has no room for a run: " + why);
}

// A file of the board DIR.
void createFile(const fs::path &dir, const fs::path &p, const std::string &text = "") {
    bool made;
    int error;
    {
        FileSizeSignalIgnored quiet;
        std::ofstream out(p, std::ios::trunc | std::ios::binary);
        out << text;
        out.close();
        made = static_cast<bool>(out);
        error = errno;
    }
    if (made) return;
    if (boardsim::is_lack_of_room(error)) noRoomForARun(dir, strerror(error));
    fail("cannot create " + p.string() + ": " + strerror(error));
}

// What a run leaves in the board directory besides the fault file, which is
// the user's: the driver (an empty file), the memory image (a file of
// kImageSize bytes; empty when a runner was stopped while making it), the
// runtime's closing report, and gpio/ holding the GPIO files and nothing
// else. Before a run exactly these are removed, and only once every one of
// them has been found to be what a run leaves: anything else under these
// names (a directory or a symbolic link where a run leaves a file, a file of
// other contents, anything in gpio/ that no run makes) may be the user's, and
// the runner refuses the board untouched. Each entry is looked at and removed
// relative to its open parent, never through a symbolic link.
enum class Leftover { Driver, Image, Report, GpioFile, GpioDirectory };

[[noreturn]] void refuseLeftover(const fs::path &path, const std::string &why) {
    fail("will not remove " + path.string() + ": " + why);
}

[[noreturn]] void cannotRemove(const fs::path &path, int error) {
    fail("cannot remove " + path.string() + ": " + strerror(error));
}

std::string kindOf(mode_t mode) {
    return S_ISLNK(mode)   ? "a symbolic link"
           : S_ISDIR(mode) ? "a directory"
           : S_ISREG(mode) ? "a file"
                           : "a special file";
}

// A board serves one run at a time. A run holds an exclusive lock on the
// board's file `lock` from before it looks at anything else of the board
// until the runner ends, and the operating system drops the lock however the
// runner ends, killed outright too. The lock is the runner's alone (its
// descriptor is closed on exec), so that no process the program leaves
// behind keeps the board locked once the run is over. A run that finds the
// board locked refuses it at once and touches nothing of it. The file is
// made (empty) by the first run and kept; nothing is ever written into it.
int boardLock = -1;  // open, and locked, until the runner ends

void lockBoard(const fs::path &dir) {
    const fs::path path = dir / kLockFile;
    auto cannotLock = [&](int error) {
        fail("cannot lock the board " + dir.string() + ": " + path.string() + ": " + strerror(error));
    };
    auto refuseKind = [&](mode_t mode) {
        if (!S_ISREG(mode))
            fail("will not use " + path.string() + " as the board's lock: " + kindOf(mode) +
                 ", where a board run leaves a file");
    };
    int dirFd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) fail("cannot use " + dir.string() + " as the board directory: " + strerror(errno));
    struct stat st;
    // Looked at first so that a special file is not even opened, and again
    // once open, in case it was replaced in between.
    if (fstatat(dirFd, kLockFile, &st, AT_SYMLINK_NOFOLLOW) == 0) refuseKind(st.st_mode);
    boardLock = openat(dirFd, kLockFile, O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    int error = errno;
    close(dirFd);
    if (boardLock < 0) cannotLock(error);
    if (fstat(boardLock, &st) != 0) cannotLock(errno);
    refuseKind(st.st_mode);
    if (flock(boardLock, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) fail("board " + dir.string() + " is in use by another run");
        cannotLock(errno);
    }
}

// What a run makes at NAME below gpio/ ("export", "gpio960", "gpio960/value").
bool isGpioFile(const std::string &name) {
    for (const GpioFile &file : kGpioFiles)
        if (name == file.name) return true;
    return false;
}

bool isGpioDirectory(const std::string &name) {
    for (const GpioFile &file : kGpioFiles)
        if (std::string(file.name).rfind(name + "/", 0) == 0) return true;
    return false;
}

void clearLeftover(int parent, const fs::path &path, const std::string &name, Leftover what,
                   const std::string &gpioName, bool remove);

// Every entry of a GPIO directory, in the order of their names so that the
// one refused is always the same.
void clearGpioDirectory(int parent, const fs::path &path, const std::string &name, const std::string &gpioName,
                        bool remove) {
    int fd = openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) cannotRemove(path, errno);
    DIR *d = fdopendir(fd);
    if (!d) cannotRemove(path, errno);
    std::vector<std::string> names;
    errno = 0;
    while (struct dirent *e = readdir(d)) {
        std::string entry = e->d_name;
        if (entry != "." && entry != "..") names.push_back(entry);
    }
    if (errno != 0) cannotRemove(path, errno);
    std::sort(names.begin(), names.end());
    for (const std::string &entry : names) {
        std::string inGpio = gpioName.empty() ? entry : gpioName + "/" + entry;
        Leftover kind = Leftover::GpioFile;
        if (isGpioDirectory(inGpio)) kind = Leftover::GpioDirectory;
        else if (!isGpioFile(inGpio)) refuseLeftover(path / entry, "no board run makes it");
        clearLeftover(dirfd(d), path / entry, entry, kind, inGpio, remove);
    }
    if (closedir(d) != 0) cannotRemove(path, errno);
}

// Refuses the entry NAME of the directory open as PARENT unless it is what a
// run leaves there as WHAT (nothing at all is fine); with remove, removes it.
void clearLeftover(int parent, const fs::path &path, const std::string &name, Leftover what,
                   const std::string &gpioName, bool remove) {
    struct stat st;
    if (fstatat(parent, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT) return;
        cannotRemove(path, errno);
    }
    bool directory = what == Leftover::GpioDirectory;
    if (directory ? !S_ISDIR(st.st_mode) : !S_ISREG(st.st_mode))
        refuseLeftover(path,
                       kindOf(st.st_mode) + ", where a board run leaves " + (directory ? "a directory" : "a file"));
    switch (what) {
    case Leftover::Driver:
        if (st.st_size != 0) refuseLeftover(path, "not empty, where a board run leaves an empty file");
        break;
    case Leftover::Image:
        if (st.st_size != 0 && static_cast<uint64_t>(st.st_size) != kImageSize)
            refuseLeftover(path, std::to_string(st.st_size) + " bytes, where a board run leaves a memory image of " +
                                     std::to_string(kImageSize) + " bytes");
        break;
    case Leftover::Report: {
        sds_sim::ClosingReport report;
        bool present;
        std::string error;
        if (!sds_sim::read_closing_report(path.string(), &report, &present, &error))
            refuseLeftover(path, "not a closing report of the runtime");
        break;
    }
    case Leftover::GpioDirectory: clearGpioDirectory(parent, path, name, gpioName, remove); break;
    case Leftover::GpioFile: break;
    }
    if (remove && unlinkat(parent, name.c_str(), directory ? AT_REMOVEDIR : 0) != 0) cannotRemove(path, errno);
}

void clearLeftovers(const fs::path &dir, bool remove) {
    int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) fail("cannot use " + dir.string() + " as the board directory: " + strerror(errno));
    clearLeftover(fd, dir / "driver", "driver", Leftover::Driver, "", remove);
    clearLeftover(fd, dir / "mem", "mem", Leftover::Image, "", remove);
    clearLeftover(fd, dir / sds_sim::kClosingReport, sds_sim::kClosingReport, Leftover::Report, "", remove);
    clearLeftover(fd, dir / "gpio", "gpio", Leftover::GpioDirectory, "", remove);
    if (close(fd) != 0) fail("cannot use " + dir.string() + " as the board directory: " + strerror(errno));
}

// The memory image, sparse; a file size limit below its size fails it.
void createImage(const fs::path &path) {
    bool made;
    int error;
    {
        FileSizeSignalIgnored quiet;
        int fd = open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        made = fd >= 0 && ftruncate(fd, static_cast<off_t>(kImageSize)) == 0;
        error = errno;
        if (fd >= 0 && close(fd) != 0 && made) {
            made = false;
            error = errno;
        }
    }
    if (!made) fail("cannot create the memory image " + path.string() + ": " + strerror(error));
}

// Everything but the fault file is made fresh for every run, and with it
// the room on the board's filesystem for all that the run writes there (see
// board_room.h): the pages of the image that the bring-up writes, the GPIO
// files' texts and the closing report at its longest. A board without that
// room is refused before the program runs, in one line.
void prepareBoard(const fs::path &dir, const BoardFaults &f, const sds_sim::Faults &faults) {
    clearLeftovers(dir, false);  // a board refused is left as it is
    clearLeftovers(dir, true);
    std::error_code ec;
    fs::create_directories(dir / "gpio" / "gpio960", ec);
    if (ec && boardsim::is_lack_of_room(ec.value())) noRoomForARun(dir, ec.message());
    if (ec) fail("cannot create " + (dir / "gpio" / "gpio960").string() + ": " + ec.message());
    std::vector<boardsim::RoomNeed> needs;
    if (!f.noDriver) createFile(dir, dir / "driver");
    if (!f.noDevmem) {
        createImage(dir / "mem");
        needs.push_back({(dir / "mem").string(), kMutexPage, sds_sim::kBoardPageBytes, false});
        needs.push_back({(dir / "mem").string(), kFirmwareBanks, kFirmwareBanksBytes, false});
    }
    for (const GpioFile &file : kGpioFiles) {
        std::string base = fs::path(file.name).filename().string();
        if (f.gpioMissing.count(base)) continue;
        createFile(dir, dir / "gpio" / file.name);
        needs.push_back({(dir / "gpio" / file.name).string(), 0, file.written, true});
    }
    // Made here, so that the runtime needs no room for a new file to report
    // in.
    sds_sim::ClosingReport waiting;
    waiting.stage = sds_sim::ReportStage::Waiting;
    const fs::path report = dir / sds_sim::kClosingReport;
    createFile(dir, report, sds_sim::closing_report_text(waiting));
    needs.push_back({report.string(), 0, sds_sim::longest_closing_report(faults), true});
    boardsim::RoomCheck room = boardsim::keep_room(dir.string(), needs);
    if (room.noRoom) noRoomForARun(dir, room.why);
    if (!room.ok) fail("cannot keep room for a run: " + room.why);
}

// The soft processor: held in reset while GPIO line 960 is 0; once the line
// goes from 0 to 1 it runs and writes a non-zero word into mutex 0's user
// register. The sysfs value file takes each write whole; the simulated one
// collects them one after the other, each ended by its zero byte, so the
// sequence of levels can be read back from it.
class SoftProcessor {
public:
    SoftProcessor(const fs::path &dir, bool stuck) : dir_(dir), stuck_(stuck) {}

    void step() {
        if (running_) return;
        std::ifstream in(dir_ / "gpio" / "gpio960" / "value", std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string level;
        for (size_t i = 0; i <= text.size(); ++i) {
            char c = i < text.size() ? text[i] : '\0';
            if (c == '\0' || c == '\n' || c == ' ') {
                if (level == "0") inReset_ = true;
                else if (level == "1" && inReset_) release();
                level.clear();
                if (running_) return;
            } else {
                level += c;
            }
        }
    }

private:
    void release() {
        running_ = true;
        if (stuck_) return;  // the injected fault: it never announces itself
        int fd = open((dir_ / "mem").c_str(), O_RDWR);
        if (fd < 0) return;
        unsigned char word[4] = {kRunning & 0xFF, (kRunning >> 8) & 0xFF, (kRunning >> 16) & 0xFF, kRunning >> 24};
        bool written = pwrite(fd, word, 4, static_cast<off_t>(kHandshakeWord)) == 4;
        int error = errno;
        if (close(fd) != 0 && written) {
            written = false;
            error = errno;
        }
        if (!written) say(std::string("handshake write failed: ") + strerror(error));
    }

    fs::path dir_;
    bool stuck_;
    bool inReset_ = false;
    bool running_ = false;
};

void forwardSignal(int sig) {
    if (signalled == 0) signalled = sig;
    pid_t program = child;
    if (program > 0) kill(program, sig);
}

// Descriptors 0 to 2 that are closed are opened on /dev/null, before the
// runner opens anything: a file that it opens later (the board's lock, the
// memory image) must never take a standard stream's number, or a message
// meant for standard error would be written into it.
void openClosedStandardStreams() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        int null = open("/dev/null", O_RDWR);
        if (null != fd) _exit(2);  // nowhere to say why; opens the lowest free number
    }
}

// The signal mask that the runner was started with, which the program gets
// back, and SIGCHLD's action then.
sigset_t startMask;
struct sigaction startChild;

// A runner started with SIGCHLD ignored could not wait for its program (the
// system would reap it unasked): the runner takes the default action.
void defaultChildSignal() {
    struct sigaction dfl;
    memset(&dfl, 0, sizeof dfl);
    dfl.sa_handler = SIG_DFL;
    sigaction(SIGCHLD, &dfl, &startChild);
}

// Signals may come from the runner's first instruction on (a Ctrl-C goes to
// the runner and the program alike): from here on they are held back until
// the program's process is known, then passed on to it. One that comes
// before the program runs ends the run there, and the program never starts
// (see endRunner). One that the runner was started with ignored or blocked
// is left so, for the program too.
void holdSignals() {
    sigprocmask(SIG_SETMASK, nullptr, &startMask);
    sigemptyset(&handled);
    for (int sig : kPassedOn) {
        struct sigaction now;
        sigaction(sig, nullptr, &now);
        if (now.sa_handler != SIG_IGN && !sigismember(&startMask, sig)) sigaddset(&handled, sig);
    }
    sigprocmask(SIG_BLOCK, &handled, nullptr);
    struct sigaction forward;
    memset(&forward, 0, sizeof forward);
    forward.sa_handler = forwardSignal;
    sigfillset(&forward.sa_mask);
    for (int sig : kPassedOn)
        if (sigismember(&handled, sig)) sigaction(sig, &forward, nullptr);
}

// In the program's process before exec: the signals handled back at their
// default action (the others the runner never touched), and the mask that
// the runner was started with. A signal that came in between, held back so
// far, ends the process here, before the program starts.
void restoreSignals() {
    for (int sig : kPassedOn)
        if (sigismember(&handled, sig)) signal(sig, SIG_DFL);
    sigaction(SIGCHLD, &startChild, nullptr);
    sigprocmask(SIG_SETMASK, &startMask, nullptr);
}

void releaseSignals() {
    sigprocmask(SIG_UNBLOCK, &handled, nullptr);
}

const char kUsage[] =
    "usage: board-run [--arm] [--board DIR] PROGRAM [ARG...]\n"
    "Runs the board program PROGRAM on a fresh simulated board in the current\n"
    "directory and ends with its exit status (or by its signal).\n"
    "  --arm        the ARM build's program (build-arm/bin/PROGRAM) under qemu-arm,\n"
    "               instead of the host build's (build/bin/PROGRAM)\n"
    "  --board DIR  the board in DIR, kept for inspection (DIR is made when missing,\n"
    "               its parent must exist); without it, a temporary board\n"
    "  -h, --help   print this help\n"
    "A PROGRAM containing a / is taken as a path. The runner's own failures end\n"
    "it with status 2 and a line \"board-run: ...\" on standard error; 127: no such\n"
    "program. VARNIX_BUILD_DIR and VARNIX_ARM_BUILD_DIR select other builds.\n"
    "See boardsim/README.md.\n";

// The board directory given with --board: made when it is missing, but not
// its missing parents, so that a mistyped name makes no directories
// anywhere. Its absolute name, since the program may change its directory.
fs::path boardDirectory(const std::string &name) {
    auto refuse = [&](const std::string &why) { fail("cannot use " + name + " as the board directory: " + why); };
    if (mkdir(name.c_str(), 0777) != 0 && errno != EEXIST) {
        int error = errno;
        if (error == ENOENT) {
            std::vector<char> copy(name.begin(), name.end());
            copy.push_back('\0');
            std::string parent = dirname(copy.data());
            struct stat st;
            if (stat(parent.c_str(), &st) != 0 && errno == ENOENT) refuse(parent + " does not exist");
        }
        refuse(strerror(error));
    }
    struct stat st;
    if (stat(name.c_str(), &st) != 0) refuse(strerror(errno));
    if (!S_ISDIR(st.st_mode)) refuse(strerror(ENOTDIR));
    std::error_code ec;
    fs::path dir = fs::absolute(name, ec);
    if (ec) refuse(ec.message());
    return dir;
}

// The run itself; main catches what it throws.
int runBoard(int argc, char **argv) {
    mainBegun = true;
    openClosedStandardStreams();
    holdSignals();
    defaultChildSignal();
    std::string binDir, armBinDir, boardDir;
    bool arm = false, help = false;
    std::string mistake;  // the first option refused
    int i = 1;
    // Options come before the program; "--" ends them, so that a program
    // whose name starts with "-" can still be run. A request for help
    // anywhere among them is answered whatever else is there (a user who has
    // mistyped an option and asks for help gets it); otherwise the first
    // option refused ends the runner.
    for (; i < argc && argv[i][0] == '-' && argv[i][1] != '\0'; ++i) {
        std::string opt = argv[i];
        if (opt == "--") {
            ++i;
            break;
        } else if (opt == "--help" || opt == "-h") {
            help = true;
        } else if (opt == "--arm") {
            arm = true;
        } else if (opt == "--board" || opt == "--bin" || opt == "--arm-bin") {
            // An empty name is no directory: --board "" must not quietly
            // become a temporary board that is gone after the run.
            bool given = i + 1 < argc && *argv[i + 1];
            if (!given && mistake.empty()) mistake = "option " + opt + " needs a directory";
            if (i + 1 < argc) (opt == "--board" ? boardDir : opt == "--bin" ? binDir : armBinDir) = argv[++i];
        } else if (mistake.empty()) {
            mistake = "unknown option " + opt;
        }
    }
    if (help) {
        bool written;
        {
            FileSizeSignalIgnored quiet;
            written = fputs(kUsage, stdout) != EOF && fflush(stdout) == 0;
        }
        if (!written) fail(std::string("cannot write the usage: ") + strerror(errno));
        endRunner(0);
    }
    if (!mistake.empty()) fail(mistake);
    if (i >= argc) fail("usage: board-run [--arm] [--board DIR] PROGRAM [ARG...]");
    std::string program = argv[i];
    std::vector<std::string> args(argv + i + 1, argv + argc);

    // An empty name would become the program directory itself.
    if (program.empty()) fail("no program: its name is empty", 127);
    if (program.find('/') == std::string::npos) {
        const std::string &dir = arm ? armBinDir : binDir;
        if (dir.empty()) fail(std::string("no ") + (arm ? "--arm-bin" : "--bin") + " directory given");
        program = dir + "/" + program;
    }
    struct stat programStatus;
    if (access(program.c_str(), X_OK) != 0 || stat(program.c_str(), &programStatus) != 0)
        fail("no program " + program, 127);
    if (S_ISDIR(programStatus.st_mode)) fail("no program " + program + ": it is a directory", 127);

    fs::path dir;
    std::error_code ec;
    if (boardDir.empty()) {
        // As for mktemp: TMPDIR when it is set and not empty, else /tmp.
        const char *tmpdir = getenv("TMPDIR");
        fs::path tmp = tmpdir && *tmpdir ? tmpdir : "/tmp";
        std::string tmpl = (tmp / "varnix-board-XXXXXX").string();
        std::vector<char> buf(tmpl.begin(), tmpl.end());
        buf.push_back('\0');
        if (!mkdtemp(buf.data())) fail("cannot create a temporary board directory in " + tmp.string() + ": " + strerror(errno));
        dir = fs::absolute(buf.data(), ec);  // the program may change its directory
        temporaryBoard = buf.data();
        if (ec) fail("cannot use " + temporaryBoard.string() + " as the board directory: " + ec.message());
    } else {
        dir = boardDirectory(boardDir);
    }
    lockBoard(dir);
    fs::path faultFile = dir / "faults";
    sds_sim::Faults allFaults = readFaults(faultFile);
    BoardFaults faults = runnerFaults(allFaults);
    prepareBoard(dir, faults, allFaults);

    std::vector<std::string> command;
    if (arm) command = {"qemu-arm", "-L", "/usr/arm-linux-gnueabihf"};
    command.push_back(program);
    command.insert(command.end(), args.begin(), args.end());

    // Everything that the program's process needs is made here: between
    // the fork and the exec nothing may take memory, which could run out
    // there.
    std::vector<char *> cargv;
    for (auto &s : command) cargv.push_back(s.data());
    cargv.push_back(nullptr);
    if (setenv("VARNIX_BOARD", dir.c_str(), 1) != 0)
        fail("cannot pass the board to the program: " + std::string(strerror(errno)));

    // The signals are still held back: one that has come already ends the
    // run before the program starts.
    if (signalReceived()) endRunner(2);

    pid_t parent = getpid();
    pid_t pid = fork();
    if (pid < 0) fail(std::string("cannot start the program: ") + strerror(errno));
    if (pid == 0) {
        restoreSignals();
        // The program must not outlive its board: killed without a chance to
        // pass the signal on, the runner takes the program with it (one
        // waiting for the handshake would otherwise spin for ever).
        if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent) _exit(127);
        execvp(cargv[0], cargv.data());
        int error = errno;
        signal(SIGXFSZ, SIG_IGN);  // the message is the runner's, and so is its status
        fprintf(stderr, "board-run: cannot run %s: %s\n", cargv[0], strerror(error));
        _exit(127);
    }
    // From here a signal that reaches the runner goes on to the program,
    // also one that came since the check above.
    child = pid;
    releaseSignals();

    SoftProcessor mb0(dir, faults.noHandshake);
    auto cannotWait = [](int error) { fail(std::string("cannot wait for the program: ") + strerror(error)); };
    // Looked at without reaping it: until it is reaped below, the ended
    // program's process id stays its own, so that no signal passed on can
    // reach another process.
    for (;;) {
        siginfo_t info;
        memset(&info, 0, sizeof info);
        if (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0) {
            if (info.si_pid == pid) break;
        } else if (errno != EINTR) {
            cannotWait(errno);
        }
        mb0.step();
        usleep(1000);
    }
    child = -1;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) cannotWait(errno);

    bool sound = !WIFEXITED(status) || closedSoundly(dir, faultFile, allFaults);
    // The program's death by a signal is passed through as the runner's
    // own, unless the runner was signalled itself.
    if (WIFSIGNALED(status) && !signalReceived()) {
        removeTemporaryBoard();
        endBySignal(WTERMSIG(status));
    }
    endRunner(sound ? WEXITSTATUS(status) : 2);
}

}  // namespace

int main(int argc, char **argv) {
    try {
        return runBoard(argc, argv);
    } catch (...) {
        onTerminate();  // the exception caught is the current one
    }
}
