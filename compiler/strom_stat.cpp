// strom: Translate of the program, its items and every statement.
//
// The program is written in one pass to `out`: banner, memory map, start-up
// code, interrupt wrapper, functions and file-level asm blocks, runtime
// routines, interrupt vector, closing banner.  Expressions leave their value
// in s3:s2 (s2 alone for one byte) and their type word in typ.
#include <cstring>

#include "lexan.h"
#include "strom.h"
#include "strom_gen.h"
#include "tabsym.h"

// Never destroyed: a diagnostic ends the process from inside a translation,
// and what the run holds must stay in hand until then.
RunState &Run = *new RunState;

void ResetRun() {
    Run = RunState();
}

void UndoRewrites() {
    for (size_t i = Run.rewrites.size(); i-- > 0;) {
        const Rewrite &r = Run.rewrites[i];
        switch (r.kind) {
        case Rewrite::Compound: {
            r.node->op = r.op;
            r.node->left = r.left;
            r.node->right = r.right;
            auto *computation = static_cast<BinOp *>(r.made);
            computation->left = nullptr;
            computation->right = nullptr;
            delete computation;
            break;
        }
        case Rewrite::Target:
            r.node->left = r.left;
            if (auto *wrapper = static_cast<Ref *>(r.made)) {
                wrapper->expr = nullptr;
                delete wrapper;
            }
            break;
        case Rewrite::Increment: {
            // The operand stands in the assignment and, unless it was a
            // constant, in the computation on its right; the node of the
            // increment keeps it.
            auto *tree = static_cast<BinOp *>(r.made);
            BinOp *assignment = tree->op == OpAssign ? tree : static_cast<BinOp *>(tree->left);
            if (auto *computation = dynamic_cast<BinOp *>(assignment->right))
                if (computation->left == r.left) computation->left = nullptr;
            if (assignment->left == r.left) assignment->left = nullptr;
            delete tree;
            break;
        }
        }
    }
    Run.rewrites.clear();
}

namespace {

// Saves both jump labels and puts them back once the code of the loop or
// switch that replaces them is written.
class LoopLabels {
public:
    LoopLabels() : start(Run.ActStartLoop), end(Run.ActEndLoop) {}
    ~LoopLabels() {
        Run.ActStartLoop = start;
        Run.ActEndLoop = end;
    }
    LoopLabels(const LoopLabels &) = delete;
    LoopLabels &operator=(const LoopLabels &) = delete;

private:
    char *start;
    char *end;
};

void emitStackAdjust(int adjust) {
    if (adjust > 0)
        EmitInstr("ADD", "sF,%02X ;stack_sync", adjust);
    else if (adjust < 0)
        EmitInstr("SUB", "sF,%02X ;stack_sync", 0u - static_cast<unsigned>(adjust));
}

// The condition's code and the jump taken on `jump` (Z or NZ); a value of
// size 0 is not tested at all.
void conditionTest(Expr *cond, const char *jump, const char *label) {
    cond->Translate();
    switch (velikostTypu(cond->typ)) {
    case 1: EmitInstr("OR", "s2,s2"); break;
    case 2: EmitInstr("OR", "s2,s3"); break;
    default: return;
    }
    EmitInstr("JUMP", "%s,%s", jump, label);
}

// Absent or a non-zero constant: the loop needs no test.
bool alwaysTrue(const Expr *cond) {
    if (!cond) return true;
    auto *c = dynamic_cast<const Numb *>(cond);
    return c && c->value != 0;
}

bool isConstantZero(const Expr *cond) {
    auto *c = dynamic_cast<const Numb *>(cond);
    return c && c->value == 0;
}

// StatmList cells and StackSync nodes form the spine of every sequence; it
// is written in a loop rather than by one recursion per statement.
void translateSequence(Statm *s) {
    while (s) {
        if (auto *l = dynamic_cast<StatmList *>(s)) {
            if (l->first) l->first->Translate();
            s = l->rest;
        } else if (auto *ss = dynamic_cast<StackSync *>(s)) {
            Run.stackNode = ss;
            emitStackAdjust(ss->adjust);
            StackMove(-ss->adjust);
            s = ss->statm;
        } else {
            s->Translate();
            return;
        }
    }
}

void emitRaw(const char *text) {
    EmitText("%s", text);
}

}  // namespace

// ---------------------------------------------------------------- program

void Prog::Translate() {
    ResetRun();
    emitRaw("        ;========================================================\n");
    emitRaw("        ;==  C to assembler compiler for Zorv Varnix platform  ==\n");
    emitRaw("        ;========================================================\n");
    emitRaw("        ;\n");

    int stackStart = obsazeni_pameti();

    emitRaw("\n\n");
    EmitInstr("LOAD", "sF,%02X", stackStart);
    EmitInstr("CALL", "_main");
    EmitLabel("main_end");
    EmitInstr("JUMP", "main_end");
    emitRaw("\n");

    // The file-level entry of my_irq, if any, decides wrapper and vector.
    bool irqFunction = false, irqDefined = false;
    if (idPromKonst("my_irq") == PROM) {
        int t = typPromKonst("my_irq");
        irqFunction = (t & TYP_FUNCTION) != 0;
        irqDefined = irqFunction && !(t & TYP_PROTOTYPE);
    }

    if (irqDefined) {
        EmitLabel("irq1");
        EmitInstr("LOAD", "s6,s4");
        EmitInstr("LOAD", "s7,s5");
        EmitInstr("LOAD", "s8,s0");
        EmitInstr("LOAD", "s9,s1");
        EmitInstr("LOAD", "sA,s2");
        EmitInstr("LOAD", "sB,s3");
        EmitInstr("LOAD", "sC,sD");
        EmitInstr("CALL", "_%s", "my_irq");
        EmitInstr("OR", "s2,s2");
        // Plain copies keep the zero flag of the OR for the jump below.
        EmitInstr("LOAD", "sD,sC");
        EmitInstr("LOAD", "s3,sB");
        EmitInstr("LOAD", "s2,sA");
        EmitInstr("LOAD", "s1,s9");
        EmitInstr("LOAD", "s0,s8");
        EmitInstr("LOAD", "s5,s7");
        EmitInstr("LOAD", "s4,s6");
        EmitInstr("JUMP", "Z,irq0");
        EmitInstr("RETURNI", "ENABLE");
        emitRaw("\n\n");
        EmitLabel("irq0");
        EmitInstr("RETURNI", "DISABLE");
        emitRaw("\n\n");
    }

    if (functions) functions->Translate();
    CheckStacks(stackStart, irqFunction);

    VlozMakra();

    if (irqFunction) {
        EmitInstr("ADDRESS", "%03X", 1023);
        EmitInstr("JUMP", "%s", irqDefined ? "irq1" : "_my_irq");
        emitRaw("\n");
    }

    emitRaw("        ;========================================================\n");
    emitRaw("        ;==  C compiler for Zorv Varnix platform  ==\n");
    emitRaw("        ;========================================================\n\n");
    UndoRewrites();
}

void FunctList::Translate() {
    // One item per function: walk the chain instead of recursing through it.
    for (Funct *f = this; f;) {
        auto *item = dynamic_cast<FunctList *>(f);
        if (!item) {
            f->Translate();
            return;
        }
        f = item->next;
        if (!item->body) continue;

        if (item->name[0] == '\0') {
            // A file-level asm block.
            StackOutsideFunctions();
            emitRaw("        ;================================================\n");
            emitRaw("        ; Inline assembler\n");
            item->body->Translate();
            emitRaw("\n\n");
            continue;
        }

        char *returnLabel = NewLabel();
        Run.ActReturnLoop = returnLabel;
        Run.ActReturnTyp = 0;
        if (PrvekTab *entry = hledejId(item->name, false)) {
            if (entry->druh == PROM && (entry->typ & TYP_FUNCTION))
                Run.ActReturnTyp = entry->typ & ~(TYP_FUNCTION | TYP_PROTOTYPE);
        }

        emitRaw("        ;================================================\n");
        EmitText("        ; Function %s:\n", item->name);
        EmitText("_%s:\n", item->name);
        StackBeginFunction(item->name, item);
        EmitInstr("SUB", "sF,%02X", 1);
        EmitInstr("STORE", "sE,(sF)");
        StackMove(1);
        EmitInstr("LOAD", "sE,sF");
        item->body->Translate();
        EmitLabel(returnLabel);
        EmitInstr("LOAD", "sF,sE");
        EmitInstr("FETCH", "sE,(sF)");
        EmitInstr("ADD", "sF,%02X", 1);
        EmitInstr("RETURN");
        emitRaw("\n\n");
    }
}

// ---------------------------------------------------------------- statements

void Empty::Translate() {}

void StatmList::Translate() {
    translateSequence(this);
}

void StackSync::Translate() {
    translateSequence(this);
}

void VyrazStat::Translate() {
    if (expr) expr->Translate();
}

void If::Translate() {
    StackMark mark = StackHere();
    char *elseLabel = NewLabel();
    char *endLabel = NewLabel();
    if (cond) conditionTest(cond, "Z", elseLabel);
    if (thenStatm) thenStatm->Translate();
    EmitInstr("JUMP", "%s", endLabel);
    EmitLabel(elseLabel);
    StackAtLabel(mark);
    if (elseStatm) elseStatm->Translate();
    EmitLabel(endLabel);
    StackAtLabel(mark);
}

void While::Translate() {
    LoopLabels saved;
    char *startLabel = Run.ActStartLoop = NewLabel();
    char *endLabel = Run.ActEndLoop = NewLabel();
    StackMark mark = StackHere();
    EmitLabel(startLabel);
    if (!alwaysTrue(cond)) conditionTest(cond, "Z", endLabel);
    if (body) body->Translate();
    EmitInstr("JUMP", "%s", startLabel);
    EmitLabel(endLabel);
    StackAtLabel(mark);
}

void For::Translate() {
    LoopLabels saved;
    char *topLabel = NewLabel();
    char *endLabel = Run.ActEndLoop = NewLabel();
    char *continueLabel = Run.ActStartLoop = NewLabel();
    if (init) init->Translate();
    StackMark mark = StackHere();
    EmitLabel(topLabel);
    if (!alwaysTrue(cond)) conditionTest(cond, "Z", endLabel);
    if (body) body->Translate();
    EmitLabel(continueLabel);
    StackAtLabel(mark);
    if (step) step->Translate();
    EmitInstr("JUMP", "%s", topLabel);
    EmitLabel(endLabel);
    StackAtLabel(mark);
}

void DoWhile::Translate() {
    char *topLabel = NewLabel();
    LoopLabels saved;
    char *continueLabel = Run.ActStartLoop = NewLabel();
    char *endLabel = Run.ActEndLoop = NewLabel();
    StackMark mark = StackHere();
    EmitLabel(topLabel);
    if (body) body->Translate();
    EmitLabel(continueLabel);
    StackAtLabel(mark);
    if (alwaysTrue(cond)) {
        EmitInstr("JUMP", "%s", topLabel);
    } else if (isConstantZero(cond)) {
        // Kept by Optimize only for the break or continue in its body: it
        // runs once, so there is nothing to test.
    } else {
        conditionTest(cond, "NZ", topLabel);
    }
    EmitLabel(endLabel);
    StackAtLabel(mark);
}

void Return::Translate() {
    if (expr) {
        expr->Translate();
        // The caller reads as many bytes as the declared type has.
        if (Run.ActReturnTyp) Node::CAST(PAIR_S2S3, expr->typ, Run.ActReturnTyp);
    }
    EmitInstr("JUMP", "%s ;return", Run.ActReturnLoop ? Run.ActReturnLoop : "");
    StackJump();
}

void Break::Translate() {
    if (!Run.ActEndLoop) Chyba("break is not inside a loop or switch", this);
    emitStackAdjust(adjust);
    EmitInstr("JUMP", "%s ;break", Run.ActEndLoop);
    StackJump();
}

void Continue::Translate() {
    if (!Run.ActStartLoop) Chyba("continue is not inside a loop", this);
    emitStackAdjust(adjust);
    EmitInstr("JUMP", "%s ;continue", Run.ActStartLoop);
    StackJump();
}

void Case::Translate() {
    if (body) body->Translate();
}

void Switch::Translate() {
    LoopLabels saved;
    char *endLabel = Run.ActEndLoop = NewLabel();
    if (!expr) Chyba("empty expression in switch", this);
    StackMark mark = StackHere();

    expr->Translate();
    int t = expr->typ;
    int n = velikostTypu(t);
    char *caseLabel = NewLabel();

    // The selector stays in s2 (s3:s2) while each case constant is compared.
    for (Case *c = cases; c; c = c->next) {
        if (!c->label) {
            EmitInstr("JUMP", "%s ;default", caseLabel);
            StackJump();
            continue;
        }
        unsigned v = static_cast<unsigned>(c->label->value);
        c->label->TranslateSimple();
        Node::CAST(PAIR_S0S1, c->label->typ, t);
        if (n >= 1) EmitInstr("SUB", "s0,s2");
        if (n == 2) {
            EmitInstr("SUBCY", "s1,s3");
            EmitInstr("OR", "s0,s1");
        }
        if (n >= 1) EmitInstr("JUMP", "Z,%s_%u ;case %02X", caseLabel, v, v);
    }

    // Bodies follow each other, so a case without break falls through.
    for (Case *c = cases; c; c = c->next) {
        if (c->label)
            EmitText("%s_%u:\n", caseLabel, static_cast<unsigned>(c->label->value));
        else
            EmitLabel(caseLabel);
        StackAtLabel(mark);
        if (c->body) c->body->Translate();
    }

    EmitLabel(endLabel);
    StackAtLabel(mark);
}

void InlineAsm::Translate() {
    emitRaw(";inline asm function start\n");
    if (text && AsmMayEnableInterrupts(text)) StackEnablesInterrupts(this);
    if (text) emitRaw(text);
    emitRaw(";inline asm function end\n");
}

void Irq::Translate() {
    if (enable) StackEnablesInterrupts(this);
    EmitInstr(enable ? "ENABLE" : "DISABLE", "INTERRUPT");
}
