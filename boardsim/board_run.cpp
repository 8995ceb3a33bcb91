// The simulated board and its runner (started by the script boardsim/board-run).
//
//   board-run [--arm] [--board DIR] PROGRAM [ARG...]
//
// Prepares a fresh board in DIR (or in a temporary directory removed
// afterwards), runs the board program on it in the current working
// directory with standard input, output and error passed through, acts as the
// board's soft processor while the program runs, and ends with the program's
// exit status (or its signal).
//
// The board directory:
//   driver            present while the accelerator driver is (the runtime
//                     refuses to start without it)
//   mem               the memory image: byte P is physical address P (sparse)
//   gpio/export, gpio/unexport, gpio/gpio960/direction, gpio/gpio960/value
//   faults            faults to inject, one a line; kept between runs
// The program finds the board through the environment variable VARNIX_BOARD.
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The physical address space that the image covers: up to the end of the
// mutex register page.
const uint64_t kMutexPage = 0x43600000;
const uint64_t kImageSize = kMutexPage + 0x1000;
// Mutex 0's user register, where the soft processor says that it runs.
const uint64_t kHandshakeWord = kMutexPage + 4;
const uint32_t kRunning = 1;

const char *const kGpioFiles[] = {"export", "unexport", "gpio960/direction", "gpio960/value"};

[[noreturn]] void fail(const std::string &message, int status = 2) {
    fprintf(stderr, "board-run: %s\n", message.c_str());
    exit(status);
}

struct BoardFaults {
    bool noDevmem = false;
    bool noDriver = false;
    bool noHandshake = false;
    std::set<std::string> gpioMissing;
};

bool isNumber(const std::string &s) {
    if (s.empty()) return false;
    char *end = nullptr;
    errno = 0;
    strtoull(s.c_str(), &end, 0);
    return *end == '\0' && errno == 0;
}

// Reads the fault file; the runner checks every line, so that a misspelt
// fault cannot silently leave a test without its fault.
BoardFaults readFaults(const fs::path &file) {
    BoardFaults f;
    std::ifstream in(file);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        auto hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string s; words >> s;) w.push_back(s);
        if (w.empty()) continue;
        const std::string &k = w[0];
        size_t n = w.size();
        bool ok = true;
        if (k == "no-devmem" && n == 1) f.noDevmem = true;
        else if (k == "no-driver" && n == 1) f.noDriver = true;
        else if (k == "no-handshake" && n == 1) f.noHandshake = true;
        else if (k == "gpio-missing" && n == 2 &&
                 (w[1] == "export" || w[1] == "unexport" || w[1] == "direction" || w[1] == "value"))
            f.gpioMissing.insert(w[1]);
        else if ((k == "no-mutex-config" || k == "mutex-init-fail" || k == "accel-segv") && n == 1) {
        } else if ((k == "map-fail" || k == "unmap-fail") && n == 2 && isNumber(w[1])) {
        } else if (k == "alloc-fail" && n == 2 && (w[1] == "all" || isNumber(w[1]))) {
        } else if (k == "corrupt" && (n == 2 || n == 3) && isNumber(w[1]) && (n == 2 || isNumber(w[2]))) {
        } else if (k == "fclose-fail" && n == 2) {
        } else ok = false;
        if (!ok) fail(file.string() + ":" + std::to_string(lineNo) + ": unknown fault: " + line);
    }
    return f;
}

void createFile(const fs::path &p) {
    std::ofstream out(p, std::ios::trunc);
    if (!out) fail("cannot create " + p.string());
}

void prepareBoard(const fs::path &dir, const BoardFaults &f) {
    std::error_code ec;
    fs::remove(dir / "mem", ec);
    fs::remove(dir / "driver", ec);
    fs::remove_all(dir / "gpio", ec);
    fs::create_directories(dir / "gpio" / "gpio960");
    if (!f.noDriver) createFile(dir / "driver");
    if (!f.noDevmem) {
        int fd = open((dir / "mem").c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
        if (fd < 0 || ftruncate(fd, static_cast<off_t>(kImageSize)) != 0) fail("cannot create the memory image");
        close(fd);
    }
    for (const char *name : kGpioFiles) {
        std::string base = fs::path(name).filename().string();
        if (!f.gpioMissing.count(base)) createFile(dir / "gpio" / name);
    }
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
        if (pwrite(fd, word, 4, static_cast<off_t>(kHandshakeWord)) != 4) fprintf(stderr, "board-run: handshake write failed\n");
        close(fd);
    }

    fs::path dir_;
    bool stuck_;
    bool inReset_ = false;
    bool running_ = false;
};

pid_t child = -1;

void forwardSignal(int sig) {
    if (child > 0) kill(child, sig);
}

}  // namespace

int main(int argc, char **argv) {
    std::string binDir, armBinDir, boardDir;
    bool arm = false;
    int i = 1;
    for (; i < argc && argv[i][0] == '-' && argv[i][1] == '-'; ++i) {
        std::string opt = argv[i];
        if (opt == "--arm") arm = true;
        else if ((opt == "--board" || opt == "--bin" || opt == "--arm-bin") && i + 1 < argc) {
            std::string value = argv[++i];
            (opt == "--board" ? boardDir : opt == "--bin" ? binDir : armBinDir) = value;
        } else fail("unknown option " + opt);
    }
    if (i >= argc) fail("usage: board-run [--arm] [--board DIR] PROGRAM [ARG...]");
    std::string program = argv[i];
    std::vector<std::string> args(argv + i + 1, argv + argc);

    if (program.find('/') == std::string::npos) {
        const std::string &dir = arm ? armBinDir : binDir;
        if (dir.empty()) fail(std::string("no ") + (arm ? "--arm-bin" : "--bin") + " directory given");
        program = dir + "/" + program;
    }
    if (access(program.c_str(), X_OK) != 0) fail("no program " + program, 127);

    bool temporary = boardDir.empty();
    fs::path dir;
    if (temporary) {
        std::string tmpl = (fs::temp_directory_path() / "varnix-board-XXXXXX").string();
        std::vector<char> buf(tmpl.begin(), tmpl.end());
        buf.push_back('\0');
        if (!mkdtemp(buf.data())) fail("cannot create a temporary board directory");
        dir = buf.data();
    } else {
        std::error_code ec;
        fs::create_directories(boardDir, ec);
        dir = fs::absolute(boardDir);
    }
    BoardFaults faults = readFaults(dir / "faults");
    prepareBoard(dir, faults);

    std::vector<std::string> command;
    if (arm) command = {"qemu-arm", "-L", "/usr/arm-linux-gnueabihf"};
    command.push_back(program);
    command.insert(command.end(), args.begin(), args.end());

    struct sigaction sa;
    memset(&sa, 0, sizeof sa);
    sa.sa_handler = forwardSignal;
    for (int sig : {SIGINT, SIGQUIT, SIGTERM, SIGHUP}) sigaction(sig, &sa, nullptr);

    pid_t parent = getpid();
    child = fork();
    if (child < 0) fail("fork failed");
    if (child == 0) {
        // The program must not outlive its board: killed without a chance to
        // pass the signal on, the runner takes the program with it (one
        // waiting for the handshake would otherwise spin for ever).
        if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent) _exit(127);
        setenv("VARNIX_BOARD", dir.c_str(), 1);
        std::vector<char *> cargv;
        for (auto &s : command) cargv.push_back(s.data());
        cargv.push_back(nullptr);
        execvp(cargv[0], cargv.data());
        fprintf(stderr, "board-run: cannot run %s: %s\n", cargv[0], strerror(errno));
        _exit(127);
    }

    SoftProcessor mb0(dir, faults.noHandshake);
    int status = 0;
    for (;;) {
        pid_t w = waitpid(child, &status, WNOHANG);
        if (w == child) break;
        if (w < 0 && errno != EINTR) fail("waitpid failed");
        mb0.step();
        usleep(1000);
    }

    if (temporary) {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    if (WIFSIGNALED(status)) {
        int sig = WTERMSIG(status);
        signal(sig, SIG_DFL);
        sigset_t set;
        sigemptyset(&set);
        sigaddset(&set, sig);
        sigprocmask(SIG_UNBLOCK, &set, nullptr);
        kill(getpid(), sig);
        return 128 + sig;
    }
    return WEXITSTATUS(status);
}
