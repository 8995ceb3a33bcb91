// Source reader: whole lines of any length, line numbers and line markers.
#include "vstup.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_set>

namespace {

FILE *Vstup = nullptr;
// Name for the read-error message: the command-line name; empty for standard
// input.
std::string NazevVstupu;

// Line buffer, grown to the longest line; it starts as an empty text so that
// the first read fetches the first line.
char PrazdnyRadek[1] = "";
char *Buffer = nullptr;
size_t Kapacita = 0;

}  // namespace

char *Radek = PrazdnyRadek;
char *KonecRadku = PrazdnyRadek;
char *Aktualni = PrazdnyRadek;
char *ZacatekRadku = PrazdnyRadek;
char JmenoSouboru[MAX_JMENO + 1] = "";
int CisloRadku = 0;

static void Vyprazdni() {
    Radek = Aktualni = KonecRadku = ZacatekRadku = Buffer ? Buffer : PrazdnyRadek;
    Radek[0] = '\0';
}

void InitVstup(const char *name) {
    // Start from a clean state, also when a test opens several sources in
    // one process.
    if (Vstup && Vstup != stdin) std::fclose(Vstup);
    Vstup = nullptr;
    Vyprazdni();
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
        NazevVstupu = name;
    } else {
        Vstup = stdin;
        JmenoSouboru[0] = '\0';
        NazevVstupu.clear();
    }
}

// A source that stops short of its end (a directory, a closed standard
// input, a device error) must not compile as the part that was read.
[[noreturn]] static void ChybaCteni(int err) {
    if (NazevVstupu.empty())
        std::fprintf(stderr, "standard input cannot be read: %s\n", std::strerror(err));
    else
        std::fprintf(stderr, "input file %s cannot be read: %s\n", NazevVstupu.c_str(),
                     std::strerror(err));
    std::exit(1);
}

// Reads the next whole line into the buffer, newline included; the last line
// of a source without a final newline gets one. False at the end of input.
static bool CtiRadekSouboru() {
    if (!Vstup) return false;
    size_t n = 0;
    for (;;) {
        // Room for one more character, the newline that may be added and
        // the terminator.
        if (n + 3 > Kapacita) {
            size_t nova = Kapacita ? Kapacita * 2 : 1024;
            char *b = static_cast<char *>(std::realloc(Buffer, nova));
            if (!b) {
                std::fprintf(stderr, "%s:%d: line is too long to be held in memory\n",
                             JmenoSouboru,
                             static_cast<int>(static_cast<unsigned>(CisloRadku) + 1u));
                std::exit(1);
            }
            Buffer = b;
            Kapacita = nova;
        }
        // One process, one thread: the unlocked read spares a lock per
        // character of a large source.
        int c = getc_unlocked(Vstup);
        if (c == EOF) break;
        Buffer[n++] = static_cast<char>(c);
        if (c == '\n') break;
    }
    if (std::ferror(Vstup)) ChybaCteni(errno);
    if (n == 0) return false;
    if (Buffer[n - 1] != '\n') Buffer[n++] = '\n';
    Buffer[n] = '\0';
    Radek = Buffer;
    KonecRadku = Buffer + n;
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
    // Diagnostics show at most MAX_JMENO characters of a name, as for a
    // name from the command line.
    size_t len = static_cast<size_t>(c1 - (Radek + 1));
    if (len > static_cast<size_t>(MAX_JMENO)) len = MAX_JMENO;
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
    Vyprazdni();
    // At the end of input nothing is read: the text stays empty.
    if (CtiZnak() == -1) return Radek;
    return --Aktualni;
}

const char *SdileneJmeno() {
    // Names change only at markers, so the last one is nearly always the
    // one asked for; the set keeps every name that a node may point at.
    static std::unordered_set<std::string> *jmena = new std::unordered_set<std::string>;
    static const char *posledni = nullptr;
    if (posledni && std::strcmp(posledni, JmenoSouboru) == 0) return posledni;
    posledni = jmena->insert(JmenoSouboru).first->c_str();
    return posledni;
}
