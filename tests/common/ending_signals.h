// The signals that end a process when it does not handle them: one list for
// every program that must clean up however it ends, and for the board runner
// that passes signals on to a program.
//
// Left out are SIGKILL and SIGSTOP, which no process can handle, the signals
// that stop a process (SIGTSTP, SIGTTIN, SIGTTOU) and those ignored by
// default (SIGCHLD, SIGCONT, SIGURG, SIGWINCH).
#pragma once

#include <signal.h>

// The fixed signals, faults of the process's own instructions last.
static const int kEndingSignalsFixed[] = {
    SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ, SIGPIPE,
    SIGIO,
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
    SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS, SIGABRT,
};

// Raised by the process's own instructions (a bad access, a bad
// instruction, a trap) or by its own abort. Another process may send them
// too, but a handler that returns from one its own code raised only meets
// it again.
inline bool is_fault_signal(int sig)
{
    return sig == SIGSEGV || sig == SIGBUS || sig == SIGFPE || sig == SIGILL || sig == SIGTRAP || sig == SIGSYS ||
           sig == SIGABRT;
}

// Writes every ending signal into sigs (the real-time signals, whose numbers
// the C library settles at run time, after the fixed ones) and returns how
// many there are; at most capacity are written. 64 is always room enough.
inline int ending_signals(int *sigs, int capacity)
{
    int n = 0;
    for (int sig : kEndingSignalsFixed)
        if (n < capacity) sigs[n++] = sig;
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; sig++)
        if (n < capacity) sigs[n++] = sig;
    return n;
}

const int MAX_ENDING_SIGNALS = 64;
