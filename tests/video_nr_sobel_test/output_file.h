// The program's output file, written so that a run that ends with status 0
// leaves the frames of the run in it, and a run that ends any other way (a
// failure, a signal of any kind, the program's own fault) leaves it, and the
// input when it is the same file, as it was, with nothing beside it.
//
// A regular output is written as a new file that has no name (O_TMPFILE in
// the output's directory), so that nothing of it outlives the process
// however the process ends. It takes the output's place only in
// place_output, the run's last step. On a filesystem without unnamed files
// the new file is a hidden file beside the output, which every ending but
// place_output removes: at exit, and on every signal that ends a process
// (ending_signals.h).
//
// FIFOs, devices and regular files that a new file cannot replace (a file
// mounted over its name, another user's file in a sticky directory, a file in
// a directory that the program may not write, a path with no room for a name
// beside it) are written in place, as the frames come; such a file that is
// also the input is refused before the first frame.
//
//     FILE *file = begin_output(name, &input);  // before the first frame
//     ... frames written to file ...
//     if (!end_output(file)) ... a failed write ...
//     ... the rest of the run ...
//     place_output();                            // the last step
#pragma once

#include <stdio.h>
#include <sys/stat.h>

// Opens the output `name` for the frames, in place or as a new file, after
// every check that can refuse it. The input's status (from fstat) tells an
// output that is the input by any name. Until end_output the SIGPIPE of a
// write of the program's own is let pass, so that a FIFO's reader that goes
// away makes the next write fail instead of ending the program; one that
// another process sends ends the run. Ends the process with status 1 after
// "Could not create file for writing", or "Output is the input file and
// cannot be replaced safely: REASON", when the output cannot be written.
FILE *begin_output(const char *name, const struct stat *input);

// Closes the stream that begin_output gave, with every frame in it and, for
// a new file, on the disk. False when any of it fails: the frames may not
// all be there, a failed write. SIGPIPE gets its action back.
bool end_output(FILE *file);

// The run's last step, once nothing else of it can fail: the new file takes
// the output's place whole (an output written in place is there already),
// and its name is sent to the disk. Ends the process with status 1 after a
// message when the new file cannot take the place (the output then is as it
// was and nothing is left beside it), or when the disk does not confirm it
// (the output is in place but may not be on the disk).
void place_output(void);

// Drops the new file: called at every exit before place_output (registered
// by begin_output) and, for a named new file, by every signal that ends the
// process. Safe in a signal handler; once the output is placed, it does
// nothing.
void abandon_output(void);
