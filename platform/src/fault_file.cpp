#include "fault_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>

namespace sds_sim {

namespace {

// What the word after a fault's keyword must be.
enum class Arg {
    None,
    GpioFile,    // export, direction, value or unexport
    Address,     // a page of the board's memory image
    Allocation,  // 1, 2, ... or all
    WordIndex,   // 0, 1, ...
    StreamName,  // the last component of a path
};

// What may follow that word.
enum class Extra {
    None,
    OptionalValue,  // a 32-bit value, or nothing
    Bytes,          // a number of bytes: 0, 1, ...
};

struct Syntax {
    const char *keyword;
    FaultKind kind;
    bool byRunner;
    Arg arg;
    Extra extra;
    const char *usage;
};

const Syntax kSyntax[] = {
    {"no-devmem", FaultKind::NoDevmem, true, Arg::None, Extra::None, "no-devmem"},
    {"no-driver", FaultKind::NoDriver, true, Arg::None, Extra::None, "no-driver"},
    {"no-handshake", FaultKind::NoHandshake, true, Arg::None, Extra::None, "no-handshake"},
    {"gpio-missing", FaultKind::GpioMissing, true, Arg::GpioFile, Extra::None,
     "gpio-missing export|direction|value|unexport"},
    {"no-mutex-config", FaultKind::NoMutexConfig, false, Arg::None, Extra::None, "no-mutex-config"},
    {"mutex-init-fail", FaultKind::MutexInitFail, false, Arg::None, Extra::None, "mutex-init-fail"},
    {"map-fail", FaultKind::MapFail, false, Arg::Address, Extra::None, "map-fail ADDR"},
    {"unmap-fail", FaultKind::UnmapFail, false, Arg::Address, Extra::None, "unmap-fail ADDR"},
    {"alloc-fail", FaultKind::AllocFail, false, Arg::Allocation, Extra::None, "alloc-fail N|all"},
    {"corrupt", FaultKind::Corrupt, false, Arg::WordIndex, Extra::OptionalValue, "corrupt INDEX [VALUE]"},
    {"fclose-fail", FaultKind::FcloseFail, false, Arg::StreamName, Extra::None, "fclose-fail NAME"},
    {"no-space", FaultKind::NoSpace, false, Arg::StreamName, Extra::Bytes, "no-space NAME BYTES"},
    {"stall", FaultKind::Stall, false, Arg::StreamName, Extra::Bytes, "stall NAME BYTES"},
    {"rename-fail", FaultKind::RenameFail, false, Arg::StreamName, Extra::None, "rename-fail NAME"},
    {"no-tmpfile", FaultKind::NoTmpfile, false, Arg::None, Extra::None, "no-tmpfile"},
    {"accel-segv", FaultKind::AccelSegv, false, Arg::None, Extra::None, "accel-segv"},
};

// A number as the fault file writes it: decimal, or hexadecimal after 0x;
// no sign, no blanks, nothing behind it, at most 64 bits.
bool parseNumber(const std::string &s, uint64_t *value) {
    std::size_t i = 0;
    uint64_t base = 10;
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        base = 16;
        i = 2;
    }
    if (i == s.size()) return false;
    uint64_t v = 0;
    for (; i < s.size(); ++i) {
        char c = s[i];
        uint64_t d = c >= '0' && c <= '9'   ? static_cast<uint64_t>(c - '0')
                     : c >= 'a' && c <= 'f' ? static_cast<uint64_t>(c - 'a' + 10)
                     : c >= 'A' && c <= 'F' ? static_cast<uint64_t>(c - 'A' + 10)
                                            : base;
        if (d >= base || v > (UINT64_MAX - d) / base) return false;
        v = v * base + d;
    }
    *value = v;
    return true;
}

// A 32-bit word: a number up to 0xFFFFFFFF, or a negative one down to
// -2147483648 in two's complement.
bool parseWord(const std::string &s, uint32_t *word) {
    bool negative = !s.empty() && s[0] == '-';
    uint64_t v;
    if (!parseNumber(negative ? s.substr(1) : s, &v) || v > (negative ? 0x80000000u : 0xFFFFFFFFu)) return false;
    *word = negative ? static_cast<uint32_t>(0u - static_cast<uint32_t>(v)) : static_cast<uint32_t>(v);
    return true;
}

// Reads the first word after the keyword into the fault; "" when it is
// right, else why not.
std::string parseArgument(Arg arg, const std::string &word, Fault *f) {
    switch (arg) {
    case Arg::None:
        break;
    case Arg::GpioFile:
        if (word != "export" && word != "direction" && word != "value" && word != "unexport")
            return "not a GPIO file of the board (export, direction, value, unexport)";
        f->name = word;
        break;
    case Arg::Address:
        // The program maps the image by page: any other address can never be
        // the start of a mapping.
        if (!parseNumber(word, &f->number)) return "not an address";
        if (f->number >= kBoardMemoryBytes || f->number % kBoardPageBytes != 0)
            return "not a page of the board's memory (4096-byte pages below 0x43601000)";
        break;
    case Arg::Allocation:
        if (word == "all") f->all = true;
        else if (!parseNumber(word, &f->number) || f->number == 0)
            return "not an allocation number (1, 2, ... or all)";
        break;
    case Arg::WordIndex:
        if (!parseNumber(word, &f->number)) return "not a word index (0, 1, ...)";
        break;
    case Arg::StreamName:
        if (word.find('/') != std::string::npos) return "not a file name (the last component of a path)";
        f->name = word;
        break;
    }
    return "";
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// The words of a line, and the line as messages show it: the words one blank
// apart, each made printable.
std::vector<std::string> wordsOf(const std::string &line, std::string *shown) {
    std::vector<std::string> words;
    std::string word;
    for (std::size_t i = 0; i <= line.size(); ++i) {
        if (i < line.size() && !isBlank(line[i])) {
            word += line[i];
        } else if (!word.empty()) {
            words.push_back(word);
            word.clear();
        }
    }
    shown->clear();
    for (const std::string &w : words) {
        if (!shown->empty()) *shown += ' ';
        *shown += printable(w);
    }
    return words;
}

std::string cannotRead(const std::string &path, int error) {
    return path + ": cannot read" + (error ? std::string(": ") + std::strerror(error) : std::string());
}

}  // namespace

bool read_bounded_file(const std::string &path, std::size_t maxBytes, std::string *text, bool *exists,
                       std::string *error) {
    *exists = true;
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) {
        int e = errno;
        struct stat link;
        if (e == ENOENT && ::lstat(path.c_str(), &link) != 0) {
            *exists = false;
            return true;
        }
        *error = cannotRead(path, e);  // a dangling or looping link, a path through a file, ...
        return false;
    }
    // Only a regular file is sure to end: a FIFO could block the run and a
    // device (a link to /dev/zero) need never end.
    if (S_ISDIR(st.st_mode)) {
        *error = path + ": is a directory";
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        *error = path + ": not a regular file";
        return false;
    }
    const std::string tooLarge = path + ": longer than " + std::to_string(maxBytes) + " bytes";
    if (static_cast<uint64_t>(st.st_size) > maxBytes) {
        *error = tooLarge;
        return false;
    }
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = cannotRead(path, errno);
        return false;
    }
    // Read in pieces, so that what is held grows with the file, not with
    // the bound (a runner short of memory still reads a short report); one
    // byte more than allowed tells a file that grew since stat.
    text->clear();
    char piece[4096];
    while (text->size() <= maxBytes && in.read(piece, sizeof piece).gcount() > 0)
        text->append(piece, static_cast<std::size_t>(in.gcount()));
    if (in.bad()) {
        *error = cannotRead(path, errno);
        return false;
    }
    if (text->size() > maxBytes) {
        *error = tooLarge;
        return false;
    }
    return true;
}

std::string printable(const std::string &bytes) {
    std::string shown;
    for (unsigned char c : bytes) {
        if (c < 0x20 || c == 0x7F) {
            static const char hex[] = "0123456789abcdef";
            shown += "\\x";
            shown += hex[c >> 4];
            shown += hex[c & 15];
        } else {
            shown += static_cast<char>(c);
        }
    }
    return shown;
}

bool Faults::has(FaultKind kind) const {
    for (const Fault &f : list)
        if (f.kind == kind) return true;
    return false;
}

bool read_faults(const std::string &path, Faults *faults, std::string *error) {
    faults->list.clear();
    std::string text;
    bool exists;
    if (!read_bounded_file(path, kMaxFaultFileBytes, &text, &exists, error)) return false;
    if (!exists) return true;

    int lineNo = 0;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        ++lineNo;

        std::size_t hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        std::string shown;
        std::vector<std::string> words = wordsOf(line, &shown);
        if (words.empty()) continue;
        std::string where = path + ":" + std::to_string(lineNo) + ": ";

        const Syntax *syntax = nullptr;
        for (const Syntax &s : kSyntax)
            if (words[0] == s.keyword) syntax = &s;
        if (!syntax) {
            *error = where + "unknown fault: " + shown;
            return false;
        }
        std::size_t wanted = (syntax->arg == Arg::None ? 1 : 2) + (syntax->extra == Extra::Bytes ? 1 : 0);
        if (words.size() < wanted || words.size() > wanted + (syntax->extra == Extra::OptionalValue ? 1 : 0)) {
            *error = where + "expected " + syntax->usage + ": " + shown;
            return false;
        }
        Fault f;
        f.kind = syntax->kind;
        f.byRunner = syntax->byRunner;
        f.line = lineNo;
        f.text = shown;
        std::string why = syntax->arg == Arg::None ? "" : parseArgument(syntax->arg, words[1], &f);
        if (why.empty() && words.size() == 3 && syntax->extra == Extra::Bytes) {
            if (!parseNumber(words[2], &f.number)) why = "not a number of bytes (0, 1, ...)";
        } else if (why.empty() && words.size() == 3) {
            f.valueGiven = true;
            if (!parseWord(words[2], &f.value)) why = "not a 32-bit value (-2147483648 to 0xFFFFFFFF)";
        }
        if (!why.empty()) {
            *error = where + why + ": " + shown;
            return false;
        }
        faults->list.push_back(f);
    }
    return true;
}

std::string never_took_effect(const std::string &path, const Fault &fault) {
    return path + ":" + std::to_string(fault.line) + ": fault never took effect: " + fault.text;
}

}  // namespace sds_sim
