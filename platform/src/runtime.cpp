// The accelerator platform's runtime for the simulated board.
//
// It opens before main: standard output becomes unbuffered, the runtime
// refuses to start without its driver (here: a simulated board prepared by
// boardsim/board-run), installs its handler for fatal signals, starts its
// interrupt-dispatch thread and opens its closing report. It closes when main
// returns or the program calls exit: it writes its trace to
// sds_trace_data.dat in the working directory, releases the buffers still
// allocated from it, joins its thread and writes the closing report.
#include "board.h"
#include "closing_report.h"
#include "sds_accel.h"
#include "sds_lib.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fstream>
#include <map>
#include <mutex>
#include <new>
#include <sstream>
#include <system_error>
#include <thread>

namespace sds_sim {

const Board &board() {
    static const Board b = [] {
        Board r;
        const char *dir = std::getenv("VARNIX_BOARD");
        if (!dir || !*dir) return r;
        r.dir = dir;
        struct stat st;
        r.present = ::stat((r.dir + "/driver").c_str(), &st) == 0;
        if (!r.present) return r;
        std::string error;
        if (!read_faults(r.dir + "/faults", &r.faults, &error)) {
            // The runner refuses such a file before it starts the program;
            // started on the board some other way, the program refuses it
            // just the same.
            std::string line = "ERROR: " + error + "\n";
            ssize_t ignored = ::write(2, line.data(), line.size());
            (void)ignored;
            _exit(2);
        }
        r.tookEffect = std::vector<std::atomic<bool>>(r.faults.list.size());
        return r;
    }();
    return b;
}

namespace {

class Runtime {
public:
    // The closing report is opened last: a runtime that refuses to start
    // leaves it as the runner made it, and the program's status (with the
    // runtime's message) stands. No exception leaves the start, nor ends
    // the program by an abort: one that cannot even be made for want of
    // memory ends it through refuseToStart as well.
    Runtime() {
        std::setvbuf(stdout, nullptr, _IONBF, 0);
        std::terminate_handler before = std::set_terminate(startWithoutMemory);
        try {
            if (!board().present) refuseToStart("unable to open the accelerator driver", nullptr);
            prepareReport();
            installSignalHandlers();
            dispatcher_ = std::thread([this] { dispatchInterrupts(); });
            openReport();
        } catch (const std::bad_alloc &) {
            refuseToStart("unable to start the runtime", "out of memory");
        } catch (const std::system_error &e) {
            refuseToStart("unable to start the interrupt-dispatch thread", std::strerror(e.code().value()));
        } catch (const std::exception &e) {
            refuseToStart("unable to start the runtime", e.what());
        }
        std::set_terminate(before);
    }

    ~Runtime() {
        bool traced = writeTrace();
        releaseBuffers();
        {
            std::lock_guard<std::mutex> lock(mutex_);
            closing_ = true;
        }
        wake_.notify_all();
        if (dispatcher_.joinable()) dispatcher_.join();
        reportClosing(traced);
    }

    // The simulated board has no caches to bypass: a non-cacheable buffer is
    // an ordinary one.
    void *alloc(std::size_t size) {
        if (!take_allocation()) return nullptr;
        void *p = nullptr;
        // Page-aligned like the contiguous memory allocator's buffers.
        if (posix_memalign(&p, 4096, size ? size : 1) != 0) return nullptr;
        std::lock_guard<std::mutex> lock(mutex_);
        buffers_[reinterpret_cast<uintptr_t>(p)] = size;
        return p;
    }

    void release(void *p) {
        if (!p) return;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            auto it = buffers_.find(reinterpret_cast<uintptr_t>(p));
            if (it == buffers_.end()) {
                std::fprintf(stderr, "ERROR: sds_free of memory that sds_alloc did not give\n");
                std::abort();
            }
            buffers_.erase(it);
        }
        std::free(p);
    }

    void registerMapping(void *virt, std::size_t size) {
        std::lock_guard<std::mutex> lock(mutex_);
        mappings_[reinterpret_cast<uintptr_t>(virt)] = size;
    }

    bool contiguous(const void *data, std::size_t bytes) {
        uintptr_t start = reinterpret_cast<uintptr_t>(data);
        // Inside the block of `blocks` (start -> size) that begins last at or
        // before start.
        auto inside = [&](const std::map<uintptr_t, std::size_t> &blocks) {
            auto next = blocks.upper_bound(start);
            if (next == blocks.begin()) return false;
            auto [base, size] = *std::prev(next);
            return bytes <= size && start - base <= size - bytes;
        };
        std::lock_guard<std::mutex> lock(mutex_);
        return inside(buffers_) || inside(mappings_);
    }

    void trace(const std::string &line) {
        std::lock_guard<std::mutex> lock(mutex_);
        trace_ += line;
        trace_ += '\n';
    }

    unsigned long nextCall() { return ++calls_; }

private:
    // A SIGBUS in the program's mapping of the board's memory image is no
    // illegal access: the image is sparse, and its filesystem had no room
    // for the page written. The report says so, and the runner says it in
    // its own words (status 2); only when the report cannot take it does
    // the runtime say it itself. Otherwise the report says that the handler
    // ended the program, which then keeps its status: the runtime has said
    // why.
    static void onSignal(int sig, siginfo_t *info, void *) {
        static const char user[] = "Application Terminated by User\n";
        static const char illegal[] = "ERROR: application performed illegal memory access and is being terminated\n";
        static const char noRoom[] =
            "ERROR: no room left on the board's filesystem: the memory image could not grow\n";
        const bool imageFull = sig == SIGBUS && info && in_memory_image(info->si_addr);
        const bool fault = sig == SIGSEGV || sig == SIGBUS;
        const std::string &text = imageFull ? noRoomText_ : terminatedText_;
        bool reported = false;
        ssize_t ignored;
        if (!imageFull)
            ignored = ::write(2, fault ? illegal : user, fault ? sizeof illegal - 1 : sizeof user - 1);
        // Written over the empty report before it is cut to its length, so
        // that the room kept for it (see openReport) is not given up first.
        int fd = reportFd_;
        if (fd >= 0)
            reported = ::pwrite(fd, text.data(), text.size(), 0) == static_cast<ssize_t>(text.size()) &&
                       ::ftruncate(fd, static_cast<off_t>(text.size())) == 0;
        if (imageFull && !reported) ignored = ::write(2, noRoom, sizeof noRoom - 1);
        (void)ignored;
        _exit(imageFull ? 2 : -1);
    }

    // A signal that the program was started with ignored (as a shell starts
    // a job in the background, or nohup) stays ignored, as in every program
    // that catches the keyboard's signals: a Ctrl-C meant for the foreground
    // must not end it. A fault's signal always reaches the handler.
    //
    // Every signal ignored at the start is also set to be ignored once more.
    // Natively that changes nothing. Under qemu-user (the ARM build on the
    // simulated board) it does: the emulator puts a handler of its own,
    // without SA_RESTART, beneath every signal that would end a process,
    // also one that the program was started with ignored, and drops such a
    // signal for the program only after it has interrupted the call that
    // the program was blocked in; a read of a FIFO, a sleep, then fails with
    // EINTR. Set to be ignored by the program, the emulator ignores it in
    // the kernel too, where it interrupts nothing.
    static void installSignalHandlers() {
        for (int sig = 1; sig < NSIG; sig++) {
            struct sigaction now;
            if (sigaction(sig, nullptr, &now) == 0 && now.sa_handler == SIG_IGN) sigaction(sig, &now, nullptr);
        }
        struct sigaction sa;
        std::memset(&sa, 0, sizeof sa);
        sa.sa_sigaction = onSignal;
        sa.sa_flags = SA_SIGINFO;
        sigemptyset(&sa.sa_mask);
        for (int sig : {SIGINT, SIGQUIT, SIGTERM}) {
            struct sigaction old;
            if (sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
            sigaction(sig, &sa, nullptr);
        }
        for (int sig : {SIGSEGV, SIGBUS}) sigaction(sig, &sa, nullptr);
    }

    // Ends the program before main with "ERROR: WHAT[: DETAIL]" and status
    // -1, as without the driver; the line takes no memory to make.
    [[noreturn]] static void refuseToStart(const char *what, const char *detail) noexcept {
        char line[256];
        int n = std::snprintf(line, sizeof line, "ERROR: %s%s%s\n", what, detail ? ": " : "", detail ? detail : "");
        std::size_t size = n < 0 ? 0 : std::min(static_cast<std::size_t>(n), sizeof line - 1);
        if (size > 0) line[size - 1] = '\n';  // also when cut short
        ssize_t ignored = ::write(2, line, size);
        (void)ignored;
        _exit(-1);
    }

    // An exception that leaves the start, or one that could not be made.
    [[noreturn]] static void startWithoutMemory() noexcept {
        refuseToStart("unable to start the runtime", "out of memory");
    }

    // The report's name and the handler's texts, made before the report is
    // opened (see Runtime()).
    static void prepareReport() {
        reportPath_ = board().dir + "/" + kClosingReport;
        ClosingReport terminated;
        terminated.stage = ReportStage::Terminated;
        terminatedText_ = closing_report_text(terminated);
        ClosingReport noRoom;
        noRoom.stage = ReportStage::NoRoom;
        noRoomText_ = closing_report_text(noRoom);
    }

    // The closing report is opened, and emptied, before main (see
    // closing_report.h): the runner then knows that a runtime opened, and
    // the report needs no new file when the program ends, where the
    // filesystem may have no room left for one. A runtime that cannot open
    // it could never tell how the run ended, so it does not start.
    // Emptying the file gives up the room that the runner kept for it past
    // its end; it is taken back at once, so that the report still has it
    // however full the filesystem gets during the run. A filesystem that
    // cannot keep room (no fallocate) has only what the runner found free.
    static void openReport() {
        int fd = ::open(reportPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0) {
            std::string line = "ERROR: cannot write " + reportPath_ + ": " + std::strerror(errno) + "\n";
            ssize_t ignored = ::write(2, line.data(), line.size());
            (void)ignored;
            _exit(2);
        }
        while (::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(longest_closing_report(board().faults))) != 0 &&
               errno == EINTR) {
        }
        reportFd_ = fd;
    }

    // The accelerators of the simulated board finish within the generated
    // call, so no interrupt ever arrives; the thread only waits for the close.
    void dispatchInterrupts() {
        sigset_t all;
        sigfillset(&all);
        pthread_sigmask(SIG_BLOCK, &all, nullptr);  // signals belong to the main thread
        std::unique_lock<std::mutex> lock(mutex_);
        wake_.wait(lock, [this] { return closing_; });
    }

    bool writeTrace() {
        std::string text;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            text = "SDS TRACE\n" + trace_;
            text += "RELEASE buffers " + std::to_string(buffers_.size()) + "\n";
        }
        return writeWhole("sds_trace_data.dat", text);
    }

    // Tells the runner how the run ended for the board (see
    // closing_report.h): which faults took effect, and whether the runtime
    // failed to close. A report that cannot be written whole stays cut
    // short, which the runner takes for a runtime that never closed.
    static void reportClosing(bool closed) {
        const Board &b = board();
        ClosingReport report;
        for (std::size_t i = 0; i < b.faults.list.size(); ++i)
            if (b.tookEffect[i].load()) report.tookEffect.insert(b.faults.list[i].line);
        report.failed = !closed;
        int fd = reportFd_;
        reportFd_ = -1;  // the handler no longer touches it
        writeAndClose(fd, reportPath_, closing_report_text(report));
    }

    // Through the system calls, whose errors say what went wrong; the
    // program's stream faults are not the runtime's.
    static bool writeWhole(const std::string &path, const std::string &text) {
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) {
            std::fprintf(stderr, "ERROR: cannot write %s: %s\n", path.c_str(), std::strerror(errno));
            return false;
        }
        return writeAndClose(fd, path, text);
    }

    // The file FD, opened as PATH, gets TEXT whole and is closed; false
    // after saying why not. A board's no-space fault on the file's name
    // leaves room for only as many bytes as it says.
    static bool writeAndClose(int fd, const std::string &path, const std::string &text) {
        std::size_t room = roomFor(path, text.size());
        bool ok = true;
        for (std::size_t done = 0; ok && done < text.size();) {
            if (done == room) {
                errno = ENOSPC;
                ok = false;
                break;
            }
            ssize_t n = ::write(fd, text.data() + done, room - done);
            if (n < 0 && errno == EINTR) continue;
            ok = n > 0;
            if (ok) done += static_cast<std::size_t>(n);
        }
        int error = errno;
        if (::close(fd) != 0 && ok) {
            ok = false;
            error = errno;
        }
        if (!ok) std::fprintf(stderr, "ERROR: cannot write %s: %s\n", path.c_str(), std::strerror(error));
        return ok;
    }

    // How many of BYTES the file at PATH has room for: all of them unless
    // a no-space fault names the file (its last path component).
    static std::size_t roomFor(const std::string &path, std::size_t bytes) {
        const std::string name = base_name(path);
        std::size_t room = bytes;
        apply_faults(FaultKind::NoSpace, [&](const Fault &f) {
            if (f.name != name || f.number >= bytes) return false;
            room = std::min(room, static_cast<std::size_t>(f.number));
            return true;
        });
        return room;
    }

    void releaseBuffers() {
        std::lock_guard<std::mutex> lock(mutex_);
        for (auto &b : buffers_) std::free(reinterpret_cast<void *>(b.first));
        buffers_.clear();
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    bool closing_ = false;
    std::thread dispatcher_;
    std::map<uintptr_t, std::size_t> buffers_;   // sds_alloc'd: start -> size
    std::map<uintptr_t, std::size_t> mappings_;  // registered by sds_mmap: start -> size
    std::string trace_;
    unsigned long calls_ = 0;
    // The closing report, open from before main until the runtime closes;
    // the handler writes its text for "terminated" or "no-room", made
    // beforehand.
    static std::string reportPath_;
    static std::string terminatedText_;
    static std::string noRoomText_;
    static volatile sig_atomic_t reportFd_;
};

std::string Runtime::reportPath_;
std::string Runtime::terminatedText_;
std::string Runtime::noRoomText_;
volatile sig_atomic_t Runtime::reportFd_ = -1;

Runtime runtime;

std::atomic<uint64_t> lastCount{0};

}  // namespace

bool take_allocation() {
    static std::atomic<uint64_t> count{0};
    uint64_t n = ++count;
    return !apply_faults(FaultKind::AllocFail, [n](const Fault &f) { return f.all || f.number == n; });
}

bool is_contiguous(const void *data, std::size_t bytes) { return runtime.contiguous(data, bytes); }
void trace(const std::string &line) { runtime.trace(line); }
unsigned long next_call_number() { return runtime.nextCall(); }

}  // namespace sds_sim

using namespace sds_sim;

extern "C" {

void *sds_alloc(size_t size) { return runtime.alloc(size); }
void *sds_alloc_non_cacheable(size_t size) { return runtime.alloc(size); }
void sds_free(void *memory) { runtime.release(memory); }

void *sds_mmap(void *physical_addr, size_t size, void *virtual_addr) {
    char text[64];
    std::snprintf(text, sizeof text, "REGISTER 0x%llx %llu", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(physical_addr)),
                  static_cast<unsigned long long>(size));
    trace(text);
    runtime.registerMapping(virtual_addr, size);
    return virtual_addr;
}

// The board's processor runs at 666.67 MHz: two cycles every three
// nanoseconds. Readings never repeat, so a duration is never zero.
unsigned long long sds_clock_counter(void) {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    uint64_t ns = static_cast<uint64_t>(ts.tv_sec) * 1000000000u + static_cast<uint64_t>(ts.tv_nsec);
    uint64_t now = ns / 3 * 2;
    uint64_t last = lastCount.load();
    for (;;) {
        uint64_t next = now > last ? now : last + 1;
        if (lastCount.compare_exchange_weak(last, next)) return next;
    }
}

int cf_send_i(cf_port_send_t *port, const void *, size_t len, cf_request_handle_t *request) {
    trace("SEND " + std::string(port && port->name ? port->name : "?") + " " + std::to_string(len));
    if (request) *request = nullptr;
    return 0;
}

int cf_wait(cf_request_handle_t) { return 0; }

int switch_to_next_partition(int partition) {
    trace("PARTITION " + std::to_string(partition));
    return 0;
}

}  // extern "C"

namespace sds_sim {

accel_call::accel_call(const char *function) : function_(function), seq_(next_call_number()) {
    trace("HW " + std::string(function_) + " " + std::to_string(seq_) + " START " +
          std::to_string(sds_clock_counter()));
}

void accel_call::transfer(const char *kind, const char *arg, long long bytes) {
    trace("XFER " + std::string(function_) + " " + std::to_string(seq_) + " " + kind + " " + arg + " " +
          std::to_string(bytes < 0 ? 0 : bytes));
}

static void requireContiguous(const char *function, const char *arg, const void *data, long long bytes) {
    if (bytes <= 0) return;
    if (!is_contiguous(data, static_cast<std::size_t>(bytes))) {
        std::fprintf(stderr, "ERROR: %s: argument %s is not in physically contiguous memory\n", function, arg);
        std::abort();
    }
}

void accel_call::start_command(long long bytes) { transfer("start", "control", bytes); }
void accel_call::scalar(const char *arg, long long bytes) { transfer("scalar", arg, bytes); }

void accel_call::dma_to_accel(const char *arg, const void *data, long long bytes) {
    requireContiguous(function_, arg, data, bytes);
    transfer("dma_to_accel", arg, bytes);
}
void accel_call::dma_from_accel(const char *arg, void *data, long long bytes) {
    requireContiguous(function_, arg, data, bytes);
    transfer("dma_from_accel", arg, bytes);
    output(data, bytes);
}
void accel_call::zero_copy_in(const char *arg, const void *data, long long bytes) {
    requireContiguous(function_, arg, data, bytes);
    transfer("zero_copy", arg, bytes);
}
void accel_call::zero_copy_out(const char *arg, void *data, long long bytes) {
    requireContiguous(function_, arg, data, bytes);
    transfer("zero_copy", arg, bytes);
    output(data, bytes);
}
void accel_call::sg_dma_to_accel(const char *arg, const void *, long long bytes) {
    transfer("sg_dma_to_accel", arg, bytes);
}
void accel_call::sg_dma_from_accel(const char *arg, void *data, long long bytes) {
    transfer("sg_dma_from_accel", arg, bytes);
    output(data, bytes);
}
void accel_call::direct(const char *arg) { transfer("direct", arg, 0); }

void accel_call::output(void *data, long long bytes) {
    if (!out_) {
        out_ = data;
        outBytes_ = bytes;
    }
}

void accel_call::done() {
    if (apply_faults(FaultKind::AccelSegv, [](const Fault &) { return true; })) raise(SIGSEGV);
    apply_faults(FaultKind::Corrupt, [this](const Fault &c) {
        if (!out_ || outBytes_ <= 0 || c.number >= static_cast<uint64_t>(outBytes_) / 4) return false;
        unsigned char *word = static_cast<unsigned char *>(out_) + c.number * 4;
        uint32_t v;
        std::memcpy(&v, word, 4);
        v = c.valueGiven ? c.value : ~v;
        std::memcpy(word, &v, 4);
        return true;
    });
    trace("HW " + std::string(function_) + " " + std::to_string(seq_) + " STOP " +
          std::to_string(sds_clock_counter()));
}

}  // namespace sds_sim
