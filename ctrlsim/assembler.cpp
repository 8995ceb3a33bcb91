// Two-pass assembler for the controller's text. The first pass places every
// instruction and collects labels, constants and register names, so that
// jumps may name labels defined further down; the second pass decodes the
// operands. Constants and NAMEREG names therefore hold for the whole text,
// wherever they are defined, and a renamed register keeps its own name too.
// A label may also stand after blanks (inline assembler blocks are copied as
// the programmer indented them).
#include "ctrlsim.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <set>
#include <sstream>

namespace ctrlsim {

// Looks up a label exactly as spelled, since label names are stored without case folding; the
// address comes from the first pass, and nullopt means the text never defined it below the end of
// program memory.
std::optional<uint16_t> Program::label(const std::string &name) const {
    auto it = labels.find(name);
    if (it == labels.end()) return std::nullopt;
    return it->second;
}

// Constant names are matched exactly as spelled; each stored value came from at most two
// hexadecimal digits, so it is 00 to FF.
std::optional<uint8_t> Program::constant(const std::string &name) const {
    auto it = constants.find(name);
    if (it == constants.end()) return std::nullopt;
    return it->second;
}

// Writes one "line N: message" line per error, in the order of errors; after run that is by line.
// No errors give an empty string.
std::string AsmResult::errorText() const {
    std::string s;
    for (const auto &e : errors) s += "line " + std::to_string(e.line) + ": " + e.message + "\n";
    return s;
}

namespace {

// The cast to unsigned char keeps toupper away from negative char values.
std::string upper(std::string s) {
    for (char &c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Removes blanks at both ends; an all-blank text becomes empty.
std::string trim(const std::string &s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

bool isNameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool isNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// A letter or underscore first, then letters, digits or underscores: "_x1" is a name, while "1x"
// and the empty text are not.
bool isName(const std::string &s) {
    if (s.empty() || !isNameStart(s[0])) return false;
    for (char c : s)
        if (!isNameChar(c)) return false;
    return true;
}

// A hexadecimal number of at most maxDigits digits.
std::optional<int> parseHex(const std::string &s, size_t maxDigits) {
    // No prefix or sign is accepted. For example, "3FF" with maxDigits 3 gives 3*256 + 15*16 + 15
    // = 1023, and "100" with maxDigits 2 is refused by its length.
    if (s.empty() || s.size() > maxDigits) return std::nullopt;
    int v = 0;
    for (char c : s) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
        v = v * 16 + (std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::toupper(c) - 'A' + 10);
    }
    return v;
}

// "s" or "S" followed by exactly one hexadecimal digit, so only s0 to sF exist: "sA" gives 10, and
// "s0F" is refused.
std::optional<int> registerNumber(const std::string &s) {
    if (s.size() != 2 || (s[0] != 's' && s[0] != 'S')) return std::nullopt;
    return parseHex(s.substr(1), 1);
}

// An instruction line that the first pass has already placed; its operands are split at commas and
// trimmed but are not yet interpreted.
struct Statement {
    int line;
    uint16_t address;
    std::string mnemonic;  // upper case
    std::vector<std::string> operands;
};

// kind selects the operand shape that secondPass checks and decodes.
struct OpInfo {
    Op op;
    enum Kind { RegOp, Shift, Memory, Port, Flow, Ret, RetI, Interrupt } kind;
};

// Built once on first use. ADDRESS, CONSTANT and NAMEREG are absent because the first pass handles
// them itself and never stores them as statements.
const std::map<std::string, OpInfo> &opTable() {
    static const std::map<std::string, OpInfo> table = {
        {"LOAD", {Op::Load, OpInfo::RegOp}},       {"AND", {Op::And, OpInfo::RegOp}},
        {"OR", {Op::Or, OpInfo::RegOp}},           {"XOR", {Op::Xor, OpInfo::RegOp}},
        {"TEST", {Op::Test, OpInfo::RegOp}},       {"ADD", {Op::Add, OpInfo::RegOp}},
        {"ADDCY", {Op::AddCy, OpInfo::RegOp}},     {"SUB", {Op::Sub, OpInfo::RegOp}},
        {"SUBCY", {Op::SubCy, OpInfo::RegOp}},     {"COMPARE", {Op::Compare, OpInfo::RegOp}},
        {"SR0", {Op::Sr0, OpInfo::Shift}},         {"SR1", {Op::Sr1, OpInfo::Shift}},
        {"SRX", {Op::Srx, OpInfo::Shift}},         {"SRA", {Op::Sra, OpInfo::Shift}},
        {"RR", {Op::Rr, OpInfo::Shift}},           {"SL0", {Op::Sl0, OpInfo::Shift}},
        {"SL1", {Op::Sl1, OpInfo::Shift}},         {"SLX", {Op::Slx, OpInfo::Shift}},
        {"SLA", {Op::Sla, OpInfo::Shift}},         {"RL", {Op::Rl, OpInfo::Shift}},
        {"STORE", {Op::Store, OpInfo::Memory}},    {"FETCH", {Op::Fetch, OpInfo::Memory}},
        {"INPUT", {Op::Input, OpInfo::Port}},      {"OUTPUT", {Op::Output, OpInfo::Port}},
        {"JUMP", {Op::Jump, OpInfo::Flow}},        {"CALL", {Op::Call, OpInfo::Flow}},
        {"RETURN", {Op::Return, OpInfo::Ret}},     {"RETURNI", {Op::ReturnI, OpInfo::RetI}},
        {"ENABLE", {Op::EnableInterrupt, OpInfo::Interrupt}},
        {"DISABLE", {Op::DisableInterrupt, OpInfo::Interrupt}},
    };
    return table;
}

// Matches the condition in any letter case.
std::optional<Cond> condition(const std::string &s) {
    std::string u = upper(s);
    if (u == "Z") return Cond::Z;
    if (u == "NZ") return Cond::NZ;
    if (u == "C") return Cond::C;
    if (u == "NC") return Cond::NC;
    return std::nullopt;
}

// Each instance holds the state of one text; assemble creates a new one for each call.
class Assembler {
public:
    // Every label, constant and register name is collected before any operand is decoded. Errors
    // from both passes are then sorted by line, and the stable sort keeps errors on the same line
    // in the order they were found.
    AsmResult run(const std::string &text) {
        firstPass(text);
        reportOverflow();
        for (const auto &st : statements_) secondPass(st);
        std::stable_sort(result_.errors.begin(), result_.errors.end(),
                         [](const AsmError &a, const AsmError &b) { return a.line < b.line; });
        return std::move(result_);
    }

private:
    void error(int line, const std::string &msg) { result_.errors.push_back({line, msg}); }

    void firstPass(const std::string &text) {
        std::istringstream in(text);
        std::string raw;
        int line = 0;
        int address = 0;
        // Holds, for each address, the line whose instruction sits there. Lines count from 1, so 0
        // marks a free address; ADDRESS can lead back over addresses already used.
        std::array<int, kProgramSize> usedBy{};
        while (std::getline(in, raw)) {
            ++line;
            // Everything from the first semicolon on is dropped.
            std::string s = raw.substr(0, raw.find(';'));
            // Label: a name and a colon at the start of the line.
            size_t p = 0;
            while (p < s.size() && std::isspace(static_cast<unsigned char>(s[p]))) ++p;
            size_t q = p;
            while (q < s.size() && isNameChar(s[q])) ++q;
            size_t colon = q;
            while (colon < s.size() && (s[colon] == ' ' || s[colon] == '\t')) ++colon;
            // For example, "  loop :  JUMP loop" yields the label "loop" and leaves "  JUMP loop"
            // as the statement. "1x:" is scanned as a label too, but it is then refused because it
            // does not start with a letter or underscore.
            if (q > p && colon < s.size() && s[colon] == ':') {
                std::string name = s.substr(p, q - p);
                if (!isNameStart(name[0]))
                    error(line, "bad label \"" + name + "\"");
                else if (result_.program.labels.count(name))
                    error(line, "duplicate label \"" + name + "\"");
                else if (address < kProgramSize)
                    result_.program.labels[name] = static_cast<uint16_t>(address);
                else if (beyondNames_.insert(name).second)
                    beyond_.push_back({line, "label \"" + name + "\" lies beyond the program memory"});
                else
                    error(line, "duplicate label \"" + name + "\"");
                // The text after the colon is still read as a statement on the same line.
                s = s.substr(colon + 1);
            }
            s = trim(s);
            if (s.empty()) continue;
            size_t sp = 0;
            while (sp < s.size() && !std::isspace(static_cast<unsigned char>(s[sp]))) ++sp;
            // The mnemonic is upper-cased so that any letter case works; the unknown-mnemonic
            // message shows it as written.
            Statement st{line, 0, upper(s.substr(0, sp)), {}};
            std::string rest = trim(s.substr(sp));
            if (!rest.empty()) {
                std::string item;
                std::istringstream ops(rest);
                while (std::getline(ops, item, ',')) st.operands.push_back(trim(item));
                // getline yields no empty item after a trailing comma, so one is added here. "LOAD
                // s0," thus has two operands, and the second fails as a bad operand.
                if (rest.back() == ',') st.operands.push_back("");
            }

            // ADDRESS only moves the placement counter; it places nothing.
            if (st.mnemonic == "ADDRESS") {
                auto a = st.operands.size() == 1 ? parseHex(st.operands[0], 3) : std::nullopt;
                if (!a)
                    error(line, "ADDRESS needs an address of up to three hexadecimal digits");
                else if (*a >= kProgramSize)
                    error(line, "ADDRESS " + st.operands[0] + " lies beyond the program memory (000 to 3FF)");
                else
                    address = *a;
                continue;
            }
            // The value must be hexadecimal and cannot name another constant. On a duplicate, the
            // first definition stays in force.
            if (st.mnemonic == "CONSTANT") {
                if (st.operands.size() != 2 || !isName(st.operands[0])) {
                    error(line, "CONSTANT needs a name and a value");
                    continue;
                }
                auto v = parseHex(st.operands[1], 2);
                if (!v)
                    error(line, "bad constant value \"" + st.operands[1] + "\"");
                else if (result_.program.constants.count(st.operands[0]))
                    error(line, "duplicate constant \"" + st.operands[0] + "\"");
                else
                    result_.program.constants[st.operands[0]] = static_cast<uint8_t>(*v);
                continue;
            }
            // The register may be given as sN or as an earlier NAMEREG name. Names are stored
            // upper-cased, so they match in any case, and a later NAMEREG of the same name
            // replaces the earlier one for the whole text. Because lookupRegister tries sN first,
            // a name such as "s5" still means register 5.
            if (st.mnemonic == "NAMEREG") {
                auto r = st.operands.size() == 2 ? lookupRegister(st.operands[0]) : std::nullopt;
                if (!r || !isName(st.operands[1]))
                    error(line, "NAMEREG needs a register and a name");
                else
                    regNames_[upper(st.operands[1])] = *r;
                continue;
            }
            // Such a line consumes no address.
            if (!opTable().count(st.mnemonic)) {
                error(line, "unknown mnemonic \"" + s.substr(0, sp) + "\"");
                continue;
            }
            // Instructions past the end are only counted; only the first of their lines is kept,
            // for reportOverflow.
            if (address >= kProgramSize) {
                if (overflowCount_++ == 0) overflowLine_ = line;
                continue;
            }
            // The later instruction is placed anyway. Since the second pass goes through
            // statements in text order, it overwrites the earlier one in code unless its own
            // operands fail.
            if (usedBy[address]) {
                char buf[80];
                std::snprintf(buf, sizeof buf, "address %03X already holds the instruction of line %d", address,
                              usedBy[address]);
                error(line, buf);
            }
            usedBy[address] = line;
            st.address = static_cast<uint16_t>(address++);
            statements_.push_back(std::move(st));
        }
    }

    // Everything that fell beyond address 3FF is one fault, reported once at
    // its first line; labels out there are part of it. A label alone past
    // the end (nothing placed after it) is reported for itself.
    void reportOverflow() {
        if (overflowCount_ == 0) {
            for (const auto &e : beyond_) result_.errors.push_back(e);
            return;
        }
        int first = overflowLine_;
        for (const auto &e : beyond_) first = std::min(first, e.line);
        error(first, "program does not fit in the program memory of " + std::to_string(kProgramSize) +
                         " instructions: " + std::to_string(overflowCount_) + " more from here on");
    }

    // A literal sN is tried before the NAMEREG names, and names are compared upper-cased.
    std::optional<int> lookupRegister(const std::string &s) const {
        if (auto r = registerNumber(s)) return r;
        auto it = regNames_.find(upper(s));
        if (it != regNames_.end()) return it->second;
        return std::nullopt;
    }

    // A constant, scratchpad address or port: a CONSTANT name or up to two
    // hexadecimal digits.
    std::optional<int> lookupValue(const std::string &s) const {
        // A constant name takes precedence over reading the text as a number: a CONSTANT named FF
        // makes "FF" mean its value, not 255.
        if (auto c = result_.program.constant(s)) return *c;
        return parseHex(s, 2);
    }

    // The bounds are inclusive.
    bool wantCount(const Statement &st, size_t lo, size_t hi) {
        if (st.operands.size() >= lo && st.operands.size() <= hi) return true;
        error(st.line, st.mnemonic + ": wrong number of operands");
        return false;
    }

    // out is written only when the register is recognised.
    bool registerOperand(const Statement &st, const std::string &s, uint8_t &out) {
        auto r = lookupRegister(s);
        if (!r) {
            error(st.line, st.mnemonic + ": bad register \"" + s + "\"");
            return false;
        }
        out = static_cast<uint8_t>(*r);
        return true;
    }

    void secondPass(const Statement &st) {
        // at cannot fail here, because the first pass stores only mnemonics that are in opTable.
        // Each error below returns early, which leaves code at st.address untouched.
        const OpInfo info = opTable().at(st.mnemonic);
        Instruction ins;
        ins.op = info.op;
        ins.line = st.line;
        switch (info.kind) {
        case OpInfo::RegOp: {
            if (!wantCount(st, 2, 2) || !registerOperand(st, st.operands[0], ins.x)) return;
            // Registers are tried before values, so sN or a NAMEREG name selects Register mode.
            // For example, "ADD s0, 1F" gives Constant mode with y = 31.
            if (auto r = lookupRegister(st.operands[1])) {
                ins.mode = Operand::Register;
                ins.y = static_cast<uint8_t>(*r);
            } else if (auto v = lookupValue(st.operands[1])) {
                ins.mode = Operand::Constant;
                ins.y = static_cast<uint8_t>(*v);
            } else {
                error(st.line, st.mnemonic + ": bad operand \"" + st.operands[1] + "\"");
                return;
            }
            break;
        }
        case OpInfo::Shift:
            if (!wantCount(st, 1, 1) || !registerOperand(st, st.operands[0], ins.x)) return;
            break;
        case OpInfo::Memory:
        case OpInfo::Port: {
            if (!wantCount(st, 2, 2) || !registerOperand(st, st.operands[0], ins.x)) return;
            const std::string &o = st.operands[1];
            // Parentheses select Indirect mode through a register, with blanks inside them
            // trimmed: "FETCH s0, ( s1 )" gives y = 1.
            if (o.size() >= 2 && o.front() == '(' && o.back() == ')') {
                if (!registerOperand(st, trim(o.substr(1, o.size() - 2)), ins.y)) return;
                ins.mode = Operand::Indirect;
            } else if (auto v = lookupValue(o)) {
                ins.mode = Operand::Constant;
                ins.y = static_cast<uint8_t>(*v);
            } else {
                error(st.line, st.mnemonic + ": bad " + (info.kind == OpInfo::Memory ? "address" : "port") +
                                   " \"" + o + "\"");
                return;
            }
            break;
        }
        case OpInfo::Flow: {
            // With two operands the condition comes first; the target is always the last operand.
            if (!wantCount(st, 1, 2)) return;
            if (st.operands.size() == 2) {
                auto c = condition(st.operands[0]);
                if (!c) {
                    error(st.line, st.mnemonic + ": bad condition \"" + st.operands[0] + "\"");
                    return;
                }
                ins.cond = *c;
            }
            const std::string &t = st.operands.back();
            // A label takes precedence over a three-digit hexadecimal address, so a label named
            // ABC is never read as the number ABC.
            if (auto a = result_.program.label(t)) {
                ins.target = *a;
            } else if (auto h = parseHex(t, 3)) {
                if (*h >= kProgramSize) {
                    error(st.line, st.mnemonic + ": address " + t + " lies beyond the program memory (000 to 3FF)");
                    return;
                }
                ins.target = static_cast<uint16_t>(*h);
            } else {
                // When instructions overflowed, jumps to labels past the end are already covered
                // by the single overflow error. Without overflow, such a jump is reported as
                // undefined, in addition to the label's own message.
                if (overflowCount_ == 0 || !beyondNames_.count(t))
                    error(st.line, st.mnemonic + ": undefined label \"" + t + "\"");
                return;
            }
            break;
        }
        case OpInfo::Ret:
            // RETURN takes an optional condition; with none, cond keeps whatever value the new
            // Instruction holds.
            if (!wantCount(st, 0, 1)) return;
            if (st.operands.size() == 1) {
                auto c = condition(st.operands[0]);
                if (!c) {
                    error(st.line, "RETURN: bad condition \"" + st.operands[0] + "\"");
                    return;
                }
                ins.cond = *c;
            }
            break;
        case OpInfo::RetI: {
            // Exactly one operand, ENABLE or DISABLE in any case; anything else, including no
            // operand, is refused.
            std::string u = st.operands.size() == 1 ? upper(st.operands[0]) : "";
            if (u != "ENABLE" && u != "DISABLE") {
                error(st.line, "RETURNI needs ENABLE or DISABLE");
                return;
            }
            ins.enable = u == "ENABLE";
            break;
        }
        case OpInfo::Interrupt:
            // ENABLE and DISABLE accept only the word INTERRUPT, in any case.
            if (st.operands.size() != 1 || upper(st.operands[0]) != "INTERRUPT") {
                error(st.line, st.mnemonic + " needs the operand INTERRUPT");
                return;
            }
            break;
        }
        // This is reached only when every operand has decoded.
        result_.program.code[st.address] = ins;
    }

    AsmResult result_;
    std::vector<Statement> statements_;
    std::vector<AsmError> beyond_;  // labels past the program memory
    std::set<std::string> beyondNames_;
    int overflowCount_ = 0;         // instructions past the program memory
    int overflowLine_ = 0;          // the first of them
    // Upper-cased register names mapped to register numbers. The first pass fills the map, and
    // both passes read it: a later NAMEREG can name a register through an earlier name, and
    // operands are decoded against it.
    std::map<std::string, int> regNames_;
};

}  // namespace

// A fresh Assembler for each call, so nothing carries over from one text to the next.
AsmResult assemble(const std::string &text) { return Assembler().run(text); }

}  // namespace ctrlsim
