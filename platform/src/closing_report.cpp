#include "closing_report.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

#include "fault_file.h"

namespace sds_sim {

namespace {

const char kTookEffect[] = "took-effect ";
const char kFailed[] = "failed";

// A line number as the writer writes it: decimal digits without a sign or a
// leading zero, from 1 to INT_MAX.
bool parseLineNumber(const std::string &s, int *line) {
    if (s.empty() || s.size() > 10 || s[0] == '0') return false;
    long long v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    if (v > INT_MAX) return false;
    *line = static_cast<int>(v);
    return true;
}

std::string cannotRead(const std::string &path, int error) {
    return path + ": cannot read: " + std::strerror(error);
}

}  // namespace

std::string closing_report_text(const ClosingReport &report) {
    std::string text;
    for (int line : report.tookEffect) text += kTookEffect + std::to_string(line) + "\n";
    if (report.failed) text += std::string(kFailed) + "\n";
    return text;
}

bool parse_closing_report(const std::string &text, const std::string &where, ClosingReport *report,
                          std::string *error) {
    *report = ClosingReport();
    int lineNo = 0;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        bool ended = end != std::string::npos;
        if (!ended) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        ++lineNo;
        std::string why;
        int number = 0;
        if (!ended) {
            why = "unfinished line";  // a write cut short
        } else if (line == kFailed) {
            if (report->failed) why = "repeated line";
            report->failed = true;
        } else if (line.compare(0, sizeof kTookEffect - 1, kTookEffect) == 0 &&
                   parseLineNumber(line.substr(sizeof kTookEffect - 1), &number)) {
            if (!report->tookEffect.insert(number).second) why = "repeated line";
            else if (report->failed || *report->tookEffect.rbegin() != number) why = "line out of order";
        } else {
            why = "not a line of a closing report";
        }
        if (!why.empty()) {
            *error = where + ":" + std::to_string(lineNo) + ": " + why + ": " + printable(line);
            return false;
        }
    }
    return true;
}

bool read_closing_report(const std::string &path, ClosingReport *report, bool *present, std::string *error) {
    *report = ClosingReport();
    *present = false;
    // Not followed: the runtime writes a plain file, and a link could lead to
    // a FIFO that never ends or a device that never stops.
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return true;
        *error = errno == ELOOP ? path + ": a symbolic link, not a closing report" : cannotRead(path, errno);
        return false;
    }
    *present = true;
    struct stat st;
    std::string text;
    bool ok = true;
    if (::fstat(fd, &st) != 0) {
        *error = cannotRead(path, errno);
        ok = false;
    } else if (!S_ISREG(st.st_mode)) {
        *error = path + (S_ISDIR(st.st_mode) ? ": is a directory" : ": not a regular file");
        ok = false;
    }
    // One byte more than allowed tells a report that is too long.
    char buf[4096];
    while (ok && text.size() <= kMaxClosingReportBytes) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            *error = cannotRead(path, errno);
            ok = false;
        }
        if (n <= 0) break;
        text.append(buf, static_cast<std::size_t>(n));
    }
    if (ok && text.size() > kMaxClosingReportBytes) {
        *error = path + ": longer than " + std::to_string(kMaxClosingReportBytes) + " bytes";
        ok = false;
    }
    if (::close(fd) != 0 && ok) {
        *error = cannotRead(path, errno);
        ok = false;
    }
    return ok && parse_closing_report(text, path, report, error);
}

}  // namespace sds_sim
