// A program's output file, written so that a run that ends with status 0
// leaves the run's bytes in it, and a run that ends any other way (a
// failure, a signal of any kind, the program's own fault) leaves it, and an
// input that is the same file, as it was, with nothing beside it. The video
// programs write their output through it, and so does yuvgen.
//
// A regular output is written as a new file that has no name (O_TMPFILE in
// the output's directory), so that nothing of it outlives the process
// however the process ends. It takes the output's place only in
// place_output, the run's last step. On a filesystem without unnamed files
// the new file is a hidden file beside the output,
// ".PROGRAM.XXXXXX" after the running program's name, which every ending
// but place_output removes: at exit, and on every signal that ends a process
// (ending_signals.h).
//
// FIFOs, devices and regular files that a new file cannot replace (a file
// mounted over its name, another user's file in a sticky directory, a file in
// a directory that the program may not write, a path with no room for a name
// beside it) are written in place, as the bytes come; such a file that is
// also the input is refused before anything is written.
//
// A new file that will not take the output's place (a failed end_output,
// an exit before place_output) gives its room back at once, even while a
// failed run's stream still holds it open: what the run writes after it (a
// report, a trace) on a disk that it filled has that room.
//
// A process writes one such output. The unit writes no message: each
// program says in its own words what went wrong, from what the calls hand
// back.
//
//     if (!claim_output(name, &input)) ...     // before the input is read,
//         ... cannot be written (errno), or input_refusal() ...  // if wanted
//     FILE *file = begin_output(name, &input);  // before the first byte
//     if (!file) ... cannot be written (errno), or input_refusal() ...
//     ... the bytes written to file ...
//     if (!end_output(file)) ... a failed write (errno) ...
//     ... the rest of the run ...
//     if (place_output() != OUTPUT_PLACED) ... (errno) ...  // the last step
#pragma once

#include <stdio.h>
#include <sys/stat.h>

// Every check that can refuse the output `name`, made before the run does
// its work so that a run that could not write its output ends at once: a
// new file is made (it has no name yet, so nothing shows), an output
// written in place is left untouched until begin_output opens it. The
// input's status as for begin_output. False as begin_output's NULL, with
// errno or input_refusal(). begin_output claims the output itself when it
// has not been claimed.
bool claim_output(const char *name, const struct stat *input);

// Opens the output `name`, in place or as a new file, after every check that
// can refuse it (claim_output's, for the name claimed). The input's status
// (from fstat), when there is an input, tells an output that is the input
// by any name; NULL for none. From here the SIGPIPE of a write of the
// program's own is let pass, so that a FIFO's reader that goes away makes
// the next write fail instead of ending the program; one that another
// process sends ends the run. That lasts until end_output, or, after a
// refusal (claim_output's too), to the end of the process, so that the
// refusal's own message to a console that has gone still ends the run with
// the program's status for it.
//
// NULL when the output cannot be written, with nothing of it left and the
// output as it was: errno says why, or input_refusal() does for an output
// that is the input and that a new file cannot replace (written in place,
// a failed run would lose the input).
FILE *begin_output(const char *name, const struct stat *input);

// After claim_output or begin_output refused an output that is the input:
// why it would be written in place ("it is a mount point", "it is a FIFO",
// ...). NULL after any other refusal.
const char *input_refusal(void);

// Closes the stream that begin_output gave, with every byte in it and, for
// a new file, on the disk. False, with errno from the first step that
// failed, when any of it fails: the bytes may not all be there, a failed
// write; a new file is then dropped at once, its room given back, and
// place_output leaves the output as it was. SIGPIPE gets its action back.
bool end_output(FILE *file);

enum OutputPlacement {
    OUTPUT_PLACED,      // the output holds the run's bytes
    OUTPUT_AS_IT_WAS,   // the new file could not take the place: the output
                        // is as it was, nothing is left beside it
    OUTPUT_NOT_ON_DISK, // in place, but the disk did not confirm the new name
};

// The run's last step, once nothing else of it can fail: the new file takes
// the output's place whole (an output written in place is there already),
// and its name is sent to the disk. errno says why when it is not
// OUTPUT_PLACED. A signal that comes once the output is in place ends the
// run by the signal, with the output in place.
OutputPlacement place_output(void);

// Drops the new file and gives its room back, even while a stream still
// holds it open: called at every exit before place_output (registered by
// claim_output) and, for a named new file, by every signal that ends the
// process. Safe in a signal handler; once the output is placed, it does
// nothing.
void abandon_output(void);
