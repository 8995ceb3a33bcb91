// Source reader: line pieces, line numbers and line markers.
#include "vstup.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

FILE *Vstup = nullptr;
char Radek[MAX_RADEK + 2] = "";
char *Aktualni = Radek;
char *ZacatekRadku = Radek;
char JmenoSouboru[MAX_JMENO + 1] = "";
int CisloRadku = 0;

// End of the text in Radek; kept apart from the terminator so that a NUL byte
// in the source is delivered like any other character.
static char *KonecRadku = Radek;

void InitVstup(const char *name) {
    // Start from a clean state, also when a test opens several sources in
    // one process.
    if (Vstup && Vstup != stdin) std::fclose(Vstup);
    Vstup = nullptr;
    Radek[0] = '\0';
    Aktualni = KonecRadku = ZacatekRadku = Radek;
    CisloRadku = 0;
    if (name) {
        Vstup = std::fopen(name, "r");
        if (!Vstup) {
            std::fprintf(stderr, "input file %s not fined \n", name);
            std::exit(1);
        }
        // The name is only shown in diagnostics; a longer one is cut there,
        // the file itself was opened under its whole name.
        std::strncpy(JmenoSouboru, name, MAX_JMENO);
        JmenoSouboru[MAX_JMENO] = '\0';
    } else {
        Vstup = stdin;
        JmenoSouboru[0] = '\0';
    }
}

// Reads one piece of a line into Radek. False at the end of input.
static bool CtiRadekSouboru() {
    if (!Vstup) return false;
    int n = 0;
    int c = EOF;
    while (n < MAX_RADEK) {
        c = std::getc(Vstup);
        if (c == EOF) break;
        Radek[n++] = static_cast<char>(c);
        if (c == '\n') break;
    }
    if (n == 0) return false;  // end of input or read error
    if (Radek[n - 1] != '\n') Radek[n++] = '\n';
    Radek[n] = '\0';
    KonecRadku = Radek + n;
    return true;
}

// The number field of a line marker: blanks and a sign, then decimal digits
// up to the first other character; no digits give 0. Kept within int.
static int CisloZnacky(const char *from, const char *to) {
    while (from < to && (*from == ' ' || *from == '\t' || *from == '\n' || *from == '\r' ||
                         *from == '\v' || *from == '\f'))
        ++from;
    bool minus = false;
    if (from < to && (*from == '+' || *from == '-')) minus = *from++ == '-';
    long long v = 0;
    while (from < to && *from >= '0' && *from <= '9') {
        if (v <= INT_MAX) v = v * 10 + (*from - '0');
        ++from;
    }
    if (minus) v = -v;
    if (v > INT_MAX) v = INT_MAX;
    if (v < INT_MIN) v = INT_MIN;
    return static_cast<int>(v);
}

// A line "@name:number:rest" sets the file name and the line number; the rest
// of the line is source text.
static void ZpracujZnacku() {
    if (Radek[0] != '@') return;
    char *c1 = static_cast<char *>(std::memchr(Radek + 1, ':', KonecRadku - (Radek + 1)));
    if (!c1) return;
    char *c2 = static_cast<char *>(std::memchr(c1 + 1, ':', KonecRadku - (c1 + 1)));
    if (!c2) return;
    size_t len = static_cast<size_t>(c1 - (Radek + 1));
    if (len > static_cast<size_t>(MAX_JMENO)) len = MAX_JMENO;  // cannot happen with 511-char pieces
    std::memcpy(JmenoSouboru, Radek + 1, len);
    JmenoSouboru[len] = '\0';
    // A name with a NUL byte is shown up to it.
    CisloRadku = CisloZnacky(c1 + 1, c2);
    Aktualni = c2 + 1;
}

int CtiZnak() {
    if (Aktualni >= KonecRadku) {
        if (!CtiRadekSouboru()) return -1;
        Aktualni = Radek;
        // Wraps instead of overflowing after a marker near the largest int.
        CisloRadku = static_cast<int>(static_cast<unsigned>(CisloRadku) + 1u);
        ZpracujZnacku();
        ZacatekRadku = Aktualni;
    }
    return static_cast<unsigned char>(*Aktualni++);
}

char *CtiRadekVstupu() {
    Radek[0] = '\0';
    Aktualni = KonecRadku = ZacatekRadku = Radek;
    // At the end of input nothing is read into Radek: its text stays empty.
    if (CtiZnak() == -1) return Radek;
    return --Aktualni;
}
