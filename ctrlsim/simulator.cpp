// The controller's instruction semantics: one instruction per step, two clock
// cycles each, the interrupt entered between instructions.
#include "ctrlsim.h"

#include <cstdio>

namespace ctrlsim {

Simulator::Simulator(const Program &program) : program_(program) { reset(); }

void Simulator::reset() {
    regs_.fill(0);
    stack_.clear();
    stack_.reserve(kCallStackDepth);
    pc_ = 0;
    zero_ = carry_ = ie_ = false;
    savedZero_ = savedCarry_ = false;
    irqLine_ = irqPending_ = false;
    cycles_ = instructions_ = interruptsTaken_ = 0;
    error_.clear();
}

void Simulator::clearScratchpad() { ram_.fill(0); }

bool Simulator::fail(const std::string &message) {
    char where[32];
    std::snprintf(where, sizeof where, "at %03X: ", pc_);
    error_ = where + message;
    return false;
}

bool Simulator::stackOverflow(uint8_t sf) {
    char what[96];
    if (*stackStart_ == 0)
        std::snprintf(what, sizeof what, "data stack overflow: sF = %02X, there is no room for the data stack", sf);
    else
        std::snprintf(what, sizeof what, "data stack overflow: sF = %02X is outside the data stack 00 to %02X", sf,
                      *stackStart_ - 1);
    return fail(what);
}

bool Simulator::push(uint16_t address) {
    if (stack_.size() >= static_cast<size_t>(kCallStackDepth)) return fail("call stack overflow");
    stack_.push_back(address);
    return true;
}

namespace {

bool parity(uint8_t v) {
    v ^= v >> 4;
    v ^= v >> 2;
    v ^= v >> 1;
    return v & 1;
}

}  // namespace

bool Simulator::step() {
    const auto &slot = program_.code[pc_];
    if (!slot) return fail("no instruction at this address");
    const Instruction &in = *slot;
    if (onTrace) onTrace(pc_, in);
    // An instruction that moves sF above the start has run it down through
    // 00: a push or a frame that does not fit, caught before anything is
    // stored there (the code moves sF first and stores through it after).
    // sF starts at 00, at or below any start, so only a move gets it there.
    const uint8_t sfBefore = regs_[15];
    const bool zeroBefore = zero_, carryBefore = carry_;

    const uint16_t next = (pc_ + 1) & (kProgramSize - 1);
    uint16_t newPc = next;
    uint8_t &rx = regs_[in.x];
    const uint8_t op = in.mode == Operand::Register || in.mode == Operand::Indirect ? regs_[in.y] : in.y;
    auto taken = [&]() {
        switch (in.cond) {
        case Cond::Always: return true;
        case Cond::Z: return zero_;
        case Cond::NZ: return !zero_;
        case Cond::C: return carry_;
        case Cond::NC: return !carry_;
        }
        return false;
    };

    switch (in.op) {
    case Op::Load: rx = op; break;
    case Op::And: rx &= op; zero_ = rx == 0; carry_ = false; break;
    case Op::Or: rx |= op; zero_ = rx == 0; carry_ = false; break;
    case Op::Xor: rx ^= op; zero_ = rx == 0; carry_ = false; break;
    case Op::Test: {
        uint8_t t = rx & op;
        zero_ = t == 0;
        carry_ = parity(t);
        break;
    }
    case Op::Add:
    case Op::AddCy: {
        unsigned sum = rx + op + (in.op == Op::AddCy && carry_ ? 1u : 0u);
        rx = static_cast<uint8_t>(sum);
        carry_ = sum > 0xFF;
        zero_ = rx == 0;
        break;
    }
    case Op::Sub:
    case Op::SubCy:
    case Op::Compare: {
        int diff = rx - op - (in.op == Op::SubCy && carry_ ? 1 : 0);
        carry_ = diff < 0;
        uint8_t r = static_cast<uint8_t>(diff & 0xFF);
        zero_ = r == 0;
        if (in.op != Op::Compare) rx = r;
        break;
    }
    case Op::Sr0:
    case Op::Sr1:
    case Op::Srx:
    case Op::Sra:
    case Op::Rr: {
        uint8_t top = 0;
        if (in.op == Op::Sr1) top = 0x80;
        if (in.op == Op::Srx) top = rx & 0x80;
        if (in.op == Op::Sra) top = carry_ ? 0x80 : 0;
        if (in.op == Op::Rr) top = static_cast<uint8_t>(rx << 7);
        carry_ = rx & 1;
        rx = static_cast<uint8_t>((rx >> 1) | top);
        zero_ = rx == 0;
        break;
    }
    case Op::Sl0:
    case Op::Sl1:
    case Op::Slx:
    case Op::Sla:
    case Op::Rl: {
        uint8_t low = 0;
        if (in.op == Op::Sl1) low = 1;
        if (in.op == Op::Slx) low = rx & 1;
        if (in.op == Op::Sla) low = carry_ ? 1 : 0;
        if (in.op == Op::Rl) low = rx >> 7;
        carry_ = rx & 0x80;
        rx = static_cast<uint8_t>((rx << 1) | low);
        zero_ = rx == 0;
        break;
    }
    case Op::Store: ram_[op & (kScratchpadSize - 1)] = rx; break;
    case Op::Fetch: rx = ram_[op & (kScratchpadSize - 1)]; break;
    case Op::Input: rx = onInput ? onInput(op) : 0; break;
    case Op::Output:
        if (onOutput) onOutput(op, rx);
        break;
    case Op::Jump:
    case Op::Call:
        // The assembler refuses such targets; a program put together by
        // other means must not reach past the program memory either.
        if (in.target >= kProgramSize) return fail("target beyond the program memory");
        if (in.op == Op::Jump) {
            if (taken()) newPc = in.target;
        } else if (taken()) {
            if (!push(next)) return false;
            newPc = in.target;
        }
        break;
    case Op::Return:
        if (taken()) {
            if (stack_.empty()) return fail("call stack underflow");
            newPc = stack_.back();
            stack_.pop_back();
        }
        break;
    case Op::ReturnI:
        if (stack_.empty()) return fail("call stack underflow");
        newPc = stack_.back();
        stack_.pop_back();
        zero_ = savedZero_;
        carry_ = savedCarry_;
        ie_ = in.enable;
        break;
    case Op::EnableInterrupt: ie_ = true; break;
    case Op::DisableInterrupt: ie_ = false; break;
    }
    if (stackStart_ && regs_[15] != sfBefore && regs_[15] > *stackStart_) {
        const uint8_t sf = regs_[15];
        regs_[15] = sfBefore;
        zero_ = zeroBefore;
        carry_ = carryBefore;
        return stackOverflow(sf);
    }
    pc_ = newPc;
    cycles_ += 2;
    ++instructions_;

    if (ie_ && (irqLine_ || irqPending_)) {
        if (!push(pc_)) return false;
        irqPending_ = false;
        savedZero_ = zero_;
        savedCarry_ = carry_;
        ie_ = false;
        pc_ = kInterruptVector;
        ++interruptsTaken_;
    }
    return true;
}

namespace {

// Steps until arrived() holds (checked before each instruction and after the
// last), maxInstructions have run, or an instruction fails. The callers'
// conditions capture by value: the loop runs at full speed only when the
// compiler can keep them in registers across the step.
template <class Arrived>
Stop runUntil(Simulator &sim, uint64_t maxInstructions, Arrived arrived) {
    for (uint64_t n = 0; n < maxInstructions; ++n) {
        if (arrived()) return Stop::Breakpoint;
        if (!sim.step()) return Stop::Error;
    }
    return arrived() ? Stop::Breakpoint : Stop::Limit;
}

}  // namespace

Stop Simulator::run(uint64_t maxInstructions, std::optional<uint16_t> stopAt) {
    return runUntil(*this, maxInstructions, [this, stopAt] { return stopAt && pc_ == *stopAt; });
}

Stop Simulator::call(uint16_t entry, uint16_t returnTo, uint64_t maxInstructions) {
    if (!push(returnTo)) return Stop::Error;
    const size_t depth = stack_.size() - 1;
    pc_ = entry & (kProgramSize - 1);
    return runUntil(*this, maxInstructions,
                    [this, returnTo, depth] { return pc_ == returnTo && stack_.size() == depth; });
}

}  // namespace ctrlsim
