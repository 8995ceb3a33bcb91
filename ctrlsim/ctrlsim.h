// Assembler and instruction-set simulator for the Varnix 8-bit controller.
//
// Test support only: the tests assemble what varnixcc writes and run it here,
// so that the compiler's output is proven by the values it computes and not
// just by its text.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace ctrlsim {

constexpr int kProgramSize = 1024;
constexpr int kScratchpadSize = 64;
constexpr int kCallStackDepth = 31;
constexpr uint16_t kInterruptVector = 0x3FF;

enum class Op : uint8_t {
    Load, And, Or, Xor, Test, Add, AddCy, Sub, SubCy, Compare,
    Sr0, Sr1, Srx, Sra, Rr, Sl0, Sl1, Slx, Sla, Rl,
    Store, Fetch, Input, Output,
    Jump, Call, Return, ReturnI, EnableInterrupt, DisableInterrupt,
};

enum class Cond : uint8_t { Always, Z, NZ, C, NC };

// How the second operand of an instruction is given.
enum class Operand : uint8_t { None, Register, Constant, Indirect };

struct Instruction {
    Op op = Op::Load;
    uint8_t x = 0;        // first register
    uint8_t y = 0;        // second register, constant, scratchpad address or port
    Operand mode = Operand::None;
    Cond cond = Cond::Always;
    uint16_t target = 0;  // jump and call target
    bool enable = false;  // RETURNI ENABLE
    int line = 0;         // source line, for messages
};

struct Program {
    std::array<std::optional<Instruction>, kProgramSize> code;
    std::map<std::string, uint16_t> labels;
    std::map<std::string, uint8_t> constants;

    std::optional<uint16_t> label(const std::string &name) const;
    std::optional<uint8_t> constant(const std::string &name) const;
};

struct AsmError {
    int line;
    std::string message;
};

struct AsmResult {
    Program program;
    std::vector<AsmError> errors;  // in line order; empty when the text assembled

    bool ok() const { return errors.empty(); }
    // "line N: message" for every error, one a line.
    std::string errorText() const;
};

AsmResult assemble(const std::string &text);

enum class Stop {
    Breakpoint,  // reached the stop address
    Limit,       // ran the allowed number of instructions
    Error,       // see Simulator::error()
};

class Simulator {
public:
    explicit Simulator(const Program &program);

    // The controller's reset: registers, flags, interrupt enable, call stack and
    // program counter go to zero. The scratchpad keeps its contents, as the
    // RAM does on the device.
    void reset();
    void clearScratchpad();

    // Executes one instruction and then enters the interrupt when it is enabled
    // and requested. Returns false, and sets error(), when the instruction
    // cannot run (the state is then as it was before it) or the interrupt
    // finds the call stack full.
    bool step();

    // Runs until the program counter reaches stopAt (checked before each
    // instruction), maxInstructions have run, or an error occurs.
    Stop run(uint64_t maxInstructions, std::optional<uint16_t> stopAt = std::nullopt);

    // Calls the subroutine at entry as if from an instruction before returnTo:
    // pushes returnTo and runs until the program counter gets back to it.
    Stop call(uint16_t entry, uint16_t returnTo, uint64_t maxInstructions);

    uint8_t reg(int r) const { return regs_[r & 15]; }
    void setReg(int r, uint8_t v) { regs_[r & 15] = v; }
    bool zero() const { return zero_; }
    bool carry() const { return carry_; }
    void setFlags(bool zero, bool carry) { zero_ = zero; carry_ = carry; }
    bool interruptEnabled() const { return ie_; }
    void setInterruptEnabled(bool on) { ie_ = on; }
    uint16_t pc() const { return pc_; }
    void setPc(uint16_t pc) { pc_ = pc & (kProgramSize - 1); }
    uint8_t scratch(int addr) const { return ram_[addr & (kScratchpadSize - 1)]; }
    void setScratch(int addr, uint8_t v) { ram_[addr & (kScratchpadSize - 1)] = v; }
    const std::vector<uint16_t> &callStack() const { return stack_; }

    // The interrupt input as a level: active while set.
    void setInterruptLine(bool active) { irqLine_ = active; }
    // A request that stays pending until the controller takes it.
    void requestInterrupt() { irqPending_ = true; }
    bool interruptPending() const { return irqPending_ || irqLine_; }

    uint64_t cycles() const { return cycles_; }
    uint64_t instructions() const { return instructions_; }
    uint64_t interruptsTaken() const { return interruptsTaken_; }
    const std::string &error() const { return error_; }

    // With a start given, the data stack must stay below it: an instruction
    // that would set sF above the start, the stack pointer run down through
    // 00 by a push or a frame, is a run-time error, reported before it runs,
    // for what follows would store into the static storage (or, with
    // nothing static, into the stack's own first bytes). A generated
    // program's start is initialStackPointer; without one nothing is
    // checked.
    void setDataStackStart(std::optional<uint8_t> start) { stackStart_ = start; }

    // Port hooks; without them INPUT reads 00 and OUTPUT goes nowhere.
    std::function<uint8_t(uint8_t port)> onInput;
    std::function<void(uint8_t port, uint8_t value)> onOutput;
    // Called before each instruction with its address, for tracing.
    std::function<void(uint16_t pc, const Instruction &)> onTrace;

private:
    bool fail(const std::string &message);
    bool push(uint16_t address);
    bool stackOverflow(uint8_t sf);

    const Program &program_;
    std::array<uint8_t, 16> regs_{};
    std::array<uint8_t, kScratchpadSize> ram_{};
    std::vector<uint16_t> stack_;
    uint16_t pc_ = 0;
    bool zero_ = false, carry_ = false, ie_ = false;
    bool savedZero_ = false, savedCarry_ = false;
    bool irqLine_ = false, irqPending_ = false;
    std::optional<uint8_t> stackStart_;
    uint64_t cycles_ = 0, instructions_ = 0, interruptsTaken_ = 0;
    std::string error_;
};

// One file-level variable of a generated program, from its memory map: the
// comment line "; adr size typ name" for the size and type word, and the
// "CONSTANT _name, adr" line for the address.
struct Variable {
    std::string name;
    int address = 0;
    int size = 0;       // element size: 1 or 2 (0 for void)
    int typeWord = 0;
    bool hasInit = false;
    int initValue = 0;
    // Elements that fit between its address and the next variable of the map
    // above it (or the top of the scratchpad): an array's length, unless a
    // static local, which the map does not list, lies in between; 1 for a
    // plain variable.
    int count = 1;

    bool isSigned() const { return !(typeWord & 0x800) && !(typeWord & 0x80); }
    bool isArray() const { return typeWord & 0x200; }
};

// The variables of a generated program, in the order of its map; an entry
// whose CONSTANT line is missing keeps the address of its comment line.
std::vector<Variable> readMemoryMap(const std::string &text, const Program &program);

// The value of element index of a variable, sign-extended when the type is
// signed.
int readVariable(const Simulator &sim, const Variable &var, int index = 0);

// Stores the initial values that the map lists into the scratchpad, as the
// loader of the device does: the generated code itself never stores them.
void loadInitialValues(Simulator &sim, const std::vector<Variable> &vars);

// The variable of that name; nullptr when the map has none.
const Variable *findVariable(const std::vector<Variable> &vars, const std::string &name);

// A variable or an element that a user names to be printed after a run.
struct NamedValue {
    std::string shown;  // as the user wrote it: "name" or "name[index]"
    Variable variable;
    int index = 0;
};

// What NAME or NAME[INDEX] (a decimal index) names in a program. A name
// without a map line is read as one unsigned byte through its "CONSTANT
// _name" line, as hand-written code has it. Nothing, with the reason in one
// line in refusal, when the word is not of that form, the program has no
// such name, or the index lies at or beyond the elements that the map
// leaves the variable. Asked before the program runs, so that a mistyped
// name costs no run.
std::optional<NamedValue> lookUpName(const std::string &word, const std::vector<Variable> &vars,
                                     const Program &program, std::string &refusal);

// The data-stack pointer that the start-up code of a generated program loads
// into sF with its first instruction; nothing when the program starts
// otherwise.
std::optional<uint8_t> initialStackPointer(const Program &program);

// Whether the instruction about to run pushes onto the data stack (a STORE
// through sF) at or above start. The stack grows down from the initial
// pointer and the static variables lie above it, so such a push has run the
// stack through address 00 into them.
bool pushesAtOrAbove(const Simulator &sim, const Instruction &in, int start);

}  // namespace ctrlsim
