/*
 * Writes and reads the closing report. closing_report_text builds the text for a stage.
 * longest_closing_report sizes the largest text that a given fault list can produce.
 * parse_closing_report checks a text line by line against the order that closing_report_text
 * writes, and rebuilds the report from it. read_closing_report refuses a symbolic link, reads the
 * file within kMaxClosingReportBytes, then parses it.
 */
#include "closing_report.h"

#include <sys/stat.h>

#include <algorithm>
#include <climits>

#include "fault_file.h"

namespace sds_sim {

namespace {

const char kTookEffect[] = "took-effect ";
const char kFailed[] = "failed";
const char kClosed[] = "closed";
const char kWaiting[] = "waiting";
const char kTerminated[] = "terminated";
const char kNoRoom[] = "no-room";

// A line number as the writer writes it: decimal digits without a sign or a
// leading zero, from 1 to INT_MAX.
bool parseLineNumber(const std::string &s, int *line) {
    // Ten digits cover INT_MAX, so the size check keeps v far below overflow of long long; the
    // leading-zero test also refuses "0" and "07".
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

}  // namespace

std::string closing_report_text(const ClosingReport &report) {
    switch (report.stage) {
    // The single-line stages ignore tookEffect and failed entirely.
    case ReportStage::Waiting: return std::string(kWaiting) + "\n";
    case ReportStage::Terminated: return std::string(kTerminated) + "\n";
    case ReportStage::NoRoom: return std::string(kNoRoom) + "\n";
    case ReportStage::Open:
    case ReportStage::Closed: break;
    }
    std::string text;
    // The set iterates in ascending order, which is the order the parser requires: lines {3, 1}
    // become "took-effect 1" then "took-effect 3".
    for (int line : report.tookEffect) text += kTookEffect + std::to_string(line) + "\n";
    if (report.failed) text += std::string(kFailed) + "\n";
    if (report.stage == ReportStage::Closed) text += std::string(kClosed) + "\n";
    return text;
}

std::size_t longest_closing_report(const Faults &faults) {
    ClosingReport longest;
    // The default stage is Closed, so this is every fault line, then "failed", then "closed". With
    // no faults that is 14 bytes, which is still longer than "terminated\n" at 11.
    for (const Fault &f : faults.list) longest.tookEffect.insert(f.line);
    longest.failed = true;
    std::size_t bytes = closing_report_text(longest).size();
    for (ReportStage alone : {ReportStage::Waiting, ReportStage::Terminated, ReportStage::NoRoom}) {
        ClosingReport report;
        report.stage = alone;
        bytes = std::max(bytes, closing_report_text(report).size());
    }
    return bytes;
}

bool parse_closing_report(const std::string &text, const std::string &where, ClosingReport *report,
                          std::string *error) {
    *report = ClosingReport();
    // Empty text therefore parses as the stage open, and lines without a final "closed" leave the
    // stage Open.
    report->stage = ReportStage::Open;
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
        // A stage of a single line stands alone; nothing follows "closed".
        bool alone = report->stage == ReportStage::Waiting || report->stage == ReportStage::Terminated ||
                     report->stage == ReportStage::NoRoom;
        // A final piece with no newline is refused even when its words are valid.
        if (!ended) {
            why = "unfinished line";  // a write cut short
        } else if (line == kWaiting || line == kTerminated || line == kNoRoom) {
            ReportStage stage = line == kWaiting      ? ReportStage::Waiting
                                : line == kTerminated ? ReportStage::Terminated
                                                      : ReportStage::NoRoom;
            if (lineNo != 1) why = report->stage == stage ? "repeated line" : "line out of order";
            report->stage = stage;
        } else if (alone) {
            why = "line out of order";
        } else if (report->stage == ReportStage::Closed) {
            why = line == kClosed ? "repeated line" : "line out of order";
        } else if (line == kClosed) {
            report->stage = ReportStage::Closed;
        } else if (line == kFailed) {
            if (report->failed) why = "repeated line";
            report->failed = true;
        } else if (line.compare(0, sizeof kTookEffect - 1, kTookEffect) == 0 &&
                   parseLineNumber(line.substr(sizeof kTookEffect - 1), &number)) {
            // A failed insert means a duplicate. A new maximum that is not the number just added
            // means a smaller line followed a larger one, e.g. 3 then 1. After "failed", any
            // took-effect line is out of order.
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
    // Not followed: the runtime writes a plain file, and a link may lead
    // anywhere.
    struct stat link;
    // read_bounded_file uses stat, which follows links, so the link has to be caught here first.
    if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
        *present = true;
        *error = path + ": a symbolic link, not a closing report";
        return false;
    }
    std::string text;
    if (!read_bounded_file(path, kMaxClosingReportBytes, &text, present, error)) return false;
    // An absent file returns true with *report default-constructed, whose stage is Closed, so
    // callers must check *present first.
    return !*present || parse_closing_report(text, path, report, error);
}

}  // namespace sds_sim
