// The closing report: how a run ended for the board, as the platform runtime
// tells the runner.
//
// The file kClosingReport in the board directory goes through these stages,
// so that the runner can tell a program without the platform layer from one
// whose runtime never closed:
//   waiting     made by the runner with the board: no runtime has opened
//               (a program without the platform layer leaves it so, and so
//               does a runtime that refused to start, saying why)
//   open        the runtime empties the file as it opens, before main, and
//               keeps it open; a file still empty when the program has ended
//               says that the runtime never closed (the program ended without
//               its closing, or the report could not be written)
//   closed      the report proper, written when the program ends by
//               returning from main or calling exit
//   terminated  the runtime's signal handler ended the program
//   no-room     the runtime's signal handler ended the program because its
//               memory image could not grow: the board's filesystem had no
//               room left for a page that the program wrote
// The runner reads it once the program has ended, so that neither a fault
// that never took effect nor a lost trace or report lets the run pass. All of
// it goes through this module, so the name, the text written and the text
// accepted live in one place.
//
// The text, one item a line, each line ended by "\n":
//   waiting            the whole text of the stage "waiting"
//   terminated         the whole text of the stage "terminated"
//   no-room            the whole text of the stage "no-room"
//   took-effect LINE   a fault of the fault file's line LINE (from 1) took
//                      effect, once for each such line, in ascending order
//   failed             the runtime could not finish its own work (it said
//                      why on standard error)
//   closed             the last line of a whole report
// The stage "open" is the empty file. The lines before "closed" without it
// are a report cut short (as a runtime of an earlier build wrote it, too).
#pragma once

#include <cstddef>
#include <set>
#include <string>

namespace sds_sim {

const char *const kClosingReport = "closed";

// Far beyond any report: one short line for each line of the longest fault
// file that the board reads.
const std::size_t kMaxClosingReportBytes = 1 << 20;

enum class ReportStage { Waiting, Open, Closed, Terminated, NoRoom };

struct ClosingReport {
    ReportStage stage = ReportStage::Closed;
    std::set<int> tookEffect;  // fault file lines, from 1
    bool failed = false;
};

// The report's text (written by the runner and the runtime).
std::string closing_report_text(const ClosingReport &report);

struct Faults;
// The bytes of the longest report that a run with these faults can leave
// (every fault taking effect, and a failure), for the room that the report
// needs on the board's filesystem.
std::size_t longest_closing_report(const Faults &faults);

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
