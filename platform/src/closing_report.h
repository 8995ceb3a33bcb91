// The closing report: how a run ended for the board, as the platform runtime
// tells the runner.
//
// When the program ends by returning from main or calling exit, the runtime
// writes the file kClosingReport into the board directory; the runner reads
// it once the program has ended, so that neither a fault that never took
// effect nor a lost trace lets the run pass. Both go through this module, so
// the name, the text written and the text accepted live in one place.
//
// The text, one item a line, each line ended by "\n":
//   took-effect LINE   a fault of the fault file's line LINE (from 1) took
//                      effect, once for each such line, in ascending order
//   failed             the runtime could not finish its own work (it said
//                      why on standard error)
// A run in which nothing took effect and nothing failed leaves an empty file.
#pragma once

#include <cstddef>
#include <set>
#include <string>

namespace sds_sim {

const char *const kClosingReport = "closed";

// Far beyond any report: one short line for each line of the longest fault
// file that the board reads.
const std::size_t kMaxClosingReportBytes = 1 << 20;

struct ClosingReport {
    std::set<int> tookEffect;  // fault file lines, from 1
    bool failed = false;
};

// The report's text (written by the runtime).
std::string closing_report_text(const ClosingReport &report);

// Reads a report's text into *report; false with the reason in *error
// ("WHERE:LINE: reason: the line", bytes a terminal does not show written
// \xNN) when the text is not one that closing_report_text writes.
bool parse_closing_report(const std::string &text, const std::string &where, ClosingReport *report,
                          std::string *error);

// Reads the report at path: *present false (and true returned) when there is
// none. A report that is not a regular file (a symbolic link among them),
// cannot be read, is longer than kMaxClosingReportBytes or does not parse
// gives false and the message in *error ("PATH: ..." or "PATH:LINE: ...").
bool read_closing_report(const std::string &path, ClosingReport *report, bool *present, std::string *error);

}  // namespace sds_sim
