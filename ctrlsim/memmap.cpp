// What tests and the command-line tool know of a generated program: the
// memory map at its head, so that they can name variables instead of
// addresses, and where its data stack starts.
#include "ctrlsim.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <sstream>

namespace ctrlsim {

std::vector<Variable> readMemoryMap(const std::string &text, const Program &program) {
    std::vector<Variable> vars;
    std::istringstream in(text);
    std::string line;
    bool inMap = false;
    while (std::getline(in, line)) {
        size_t semi = line.find(';');
        if (semi == std::string::npos) continue;
        std::string comment = line.substr(semi + 1);
        if (comment.find("Memory usage:") != std::string::npos) {
            inMap = true;
            continue;
        }
        if (!inMap) continue;
        if (comment.find("-----") != std::string::npos) break;

        // "adr size typ name" or "adr size typ name - initvalue=N"
        std::istringstream fields(comment);
        Variable v;
        std::string typ;
        if (!(fields >> v.address >> v.size >> typ >> v.name)) continue;  // header and function lines
        try {
            size_t used = 0;
            v.typeWord = std::stoi(typ, &used, 16);
            if (used != typ.size()) continue;
        } catch (const std::exception &) {
            continue;
        }
        std::string dash, init;
        if (fields >> dash >> init && dash == "-" && init.rfind("initvalue=", 0) == 0) {
            v.hasInit = true;
            long value = std::strtol(init.c_str() + 10, nullptr, 10);
            v.initValue = static_cast<int>(std::max(-65536L, std::min(65535L, value)));
        }
        if (auto a = program.constant("_" + v.name)) v.address = *a;
        vars.push_back(v);
    }
    // Static storage is given out downwards in declaration order, so the
    // room of an array ends where the nearest variable above it begins.
    for (auto &v : vars) {
        if (!v.isArray() || v.size <= 0 || v.address < 0 || v.address >= kScratchpadSize) continue;
        int above = kScratchpadSize;
        for (const auto &w : vars)
            if (w.address > v.address && w.address < above) above = w.address;
        v.count = std::max(1, (above - v.address) / v.size);
    }
    return vars;
}

void loadInitialValues(Simulator &sim, const std::vector<Variable> &vars) {
    for (const auto &v : vars) {
        if (!v.hasInit) continue;
        sim.setScratch(v.address, static_cast<uint8_t>(v.initValue));
        if (v.size == 2) sim.setScratch(v.address + 1, static_cast<uint8_t>(v.initValue >> 8));
    }
}

int readVariable(const Simulator &sim, const Variable &var, int index) {
    // Addresses wrap within the scratchpad, as the controller's do.
    const int at = (var.address + (index & (kScratchpadSize - 1)) * var.size) & (kScratchpadSize - 1);
    int value = sim.scratch(at);
    if (var.size == 2) value |= sim.scratch(at + 1) << 8;
    if (var.isSigned()) {
        if (var.size == 1 && value >= 0x80) value -= 0x100;
        if (var.size == 2 && value >= 0x8000) value -= 0x10000;
    }
    return value;
}

const Variable *findVariable(const std::vector<Variable> &vars, const std::string &name) {
    auto it = std::find_if(vars.begin(), vars.end(), [&](const Variable &v) { return v.name == name; });
    return it == vars.end() ? nullptr : &*it;
}

namespace {

// The element index of "name[index]": decimal digits only, of any length.
// How far an index may go is the array's business (the elements that the
// memory map leaves it), so a number too large for an int saturates and is
// refused there as beyond the array, like any other.
bool parseIndex(const std::string &s, int &out) {
    if (s.empty()) return false;
    long long v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        v = std::min<long long>(v * 10 + (c - '0'), INT_MAX);
    }
    out = static_cast<int>(v);
    return true;
}

}  // namespace

std::optional<NamedValue> lookUpName(const std::string &word, const std::vector<Variable> &vars,
                                     const Program &program, std::string &refusal) {
    NamedValue named;
    named.shown = word;
    std::string base = word;
    const size_t br = word.find('[');
    if (br != std::string::npos) {
        base = word.substr(0, br);
        if (word.back() != ']' || !parseIndex(word.substr(br + 1, word.size() - br - 2), named.index)) {
            refusal = "bad element " + word + ": the index must be a decimal number";
            return std::nullopt;
        }
    }
    if (const Variable *found = findVariable(vars, base)) {
        named.variable = *found;
    } else if (auto address = program.constant("_" + base)) {
        named.variable.name = base;
        named.variable.address = *address;
        named.variable.size = 1;
        named.variable.typeWord = 0x800;  // unsigned
    } else {
        refusal = "no variable " + base + " in the memory map";
        return std::nullopt;
    }
    const int count = named.variable.count;
    if (named.index >= count) {
        refusal = word + " is beyond " + base + ", which has " + std::to_string(count) + " element" +
                  (count == 1 ? "" : "s");
        return std::nullopt;
    }
    return named;
}

std::optional<uint8_t> initialStackPointer(const Program &program) {
    const auto &first = program.code[0];
    if (first && first->op == Op::Load && first->x == 15 && first->mode == Operand::Constant) return first->y;
    return std::nullopt;
}

bool pushesAtOrAbove(const Simulator &sim, const Instruction &in, int start) {
    return in.op == Op::Store && in.mode == Operand::Indirect && in.y == 15 && sim.reg(15) >= start;
}

}  // namespace ctrlsim
