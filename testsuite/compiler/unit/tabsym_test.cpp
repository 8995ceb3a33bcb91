// Symbol table: storage allocation, scopes, prototype completion, stack
// accounting, parameter lists and the memory map.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tabsym.h"
#include "vstup.h"

namespace {

// What obsazeni_pameti writes, and what it returns.
std::string memoryMap(int *lowest = nullptr) {
    // Swaps `out` for a memory stream while obsazeni_pameti runs. The stream is closed before buf
    // and len are read, since the close is what makes them final, and `out` is put back so later
    // output goes where it did before.
    char *buf = nullptr;
    size_t len = 0;
    FILE *saved = out;
    out = open_memstream(&buf, &len);
    int r = obsazeni_pameti();
    std::fclose(out);
    out = saved;
    std::string text(buf, len);
    std::free(buf);
    if (lowest) *lowest = r;
    return text;
}

// Heading of the map. kRule closes it and is followed by one CONSTANT line per variable with
// storage, giving its address in hexadecimal.
const char *const kHead =
    "        ;-----------------------------------------------\n"
    "        ; Memory usage:\n"
    "        ; adr size typ   variable\n";
const char *const kRule = "        ;-----------------------------------------------\n\n";

// The hexadecimal in these comments is the form that the map's typ column and parameter lists
// print, as in "2104" and "f(2404,2402)" below.
const int FILE_INT = TYP_GIVEN | TYP_STATIC | TYP_INT;      // 0x2104
const int LOCAL_INT = TYP_GIVEN | TYP_LOCAL | TYP_INT;      // 0x2404
const int LOCAL_CHAR = TYP_GIVEN | TYP_LOCAL | TYP_CHAR;    // 0x2402

class SymbolTable : public ::testing::Test {
protected:
    // Every test starts from a 64-byte scratchpad, so the first two-byte variable lands at 62. The
    // line number and file name set here open every refusal message as "t.c:3:".
    void SetUp() override {
        InitMem(64);
        CisloRadku = 3;
        std::snprintf(JmenoSouboru, sizeof JmenoSouboru, "%s", "t.c");
    }
};

// Storage is handed out downwards: a takes 62-63 and b takes 60-61. The map lists entries by
// rising address, and the CONSTANT lines repeat the addresses in hex (60 is 3C, 62 is 3E). The
// returned lowest address is 60.
TEST_F(SymbolTable, FileLevelVariablesFillTheScratchpadFromTheTop) {
    PrvekTab *a = deklProm("a", FILE_INT, false, 0, nullptr);
    PrvekTab *b = deklProm("b", FILE_INT, false, 0, nullptr);
    EXPECT_EQ(a->adr, 62);
    EXPECT_EQ(b->adr, 60);
    int lowest = 0;
    EXPECT_EQ(memoryMap(&lowest), std::string(kHead) +
                                      "        ;  60    2  2104  b\n"
                                      "        ;  62    2  2104  a\n" +
                                      kRule +
                                      "        CONSTANT    _b , 3C\n"
                                      "        CONSTANT    _a , 3E\n");
    EXPECT_EQ(lowest, 60);
}

// With nothing declared, the map is bare and the lowest address is the top, 64.
TEST_F(SymbolTable, SourceWithoutVariables) {
    int lowest = 0;
    EXPECT_EQ(memoryMap(&lowest), std::string(kHead) + kRule);
    EXPECT_EQ(lowest, 64);
}

// Trace: x takes 62 and the constant N takes nothing. The three two-byte elements of t take 56 to
// 61, though its size column still reads 2, and the char pointer p takes one byte at 55. The
// prototype g gets no line. The defined function f shows "---" for an address and lists its
// parameters in the reverse of the list's order.
TEST_F(SymbolTable, MapLineKinds) {
    deklProm("x", FILE_INT, true, 5, nullptr);
    deklKonst("N", FILE_INT | TYP_CONST, 5);
    deklPole("t", FILE_INT | TYP_ARRAY, 3);
    deklProm("p", TYP_GIVEN | TYP_STATIC | TYP_CHAR | TYP_POINTER, false, 0, nullptr);
    deklProm("g", TYP_GIVEN | TYP_STATIC | TYP_INT | TYP_FUNCTION | TYP_PROTOTYPE, false, 0,
             nullptr);
    TypeList *params = new TypeList(LOCAL_CHAR, new TypeList(LOCAL_INT, nullptr));
    deklProm("f", TYP_GIVEN | TYP_STATIC | TYP_VOID | TYP_FUNCTION, false, 0, params);
    EXPECT_EQ(memoryMap(), std::string(kHead) +
                               "        ; ---    0  A101  f(2404,2402)\n"
                               "        ;  55    1  2182  p\n"
                               "        ;  56    2  2304  t\n"
                               "        ;  62    2  2104  x - initvalue=5\n" +
                               kRule +
                               "        CONSTANT    _p , 37\n"
                               "        CONSTANT    _t , 38\n"
                               "        CONSTANT    _x , 3E\n");
}

// A named constant leaves the scratchpad untouched, so a still gets 62. idPromKonst answers KONST
// and stores the value. A const declared through deklProm answers the same with 0, and an unknown
// name gives ZALOZKA rather than ending the run as the lookups in FailedLookups do.
TEST_F(SymbolTable, NamedConstantTakesNoStorage) {
    deklKonst("N", FILE_INT | TYP_CONST, 5);
    EXPECT_EQ(deklProm("a", FILE_INT, false, 0, nullptr)->adr, 62);
    int value = 0;
    EXPECT_EQ(idPromKonst("N", &value), KONST);
    EXPECT_EQ(value, 5);
    // A const variable or array goes the same way, with the value 0.
    deklProm("C", FILE_INT | TYP_CONST, false, 0, nullptr);
    EXPECT_EQ(idPromKonst("C", &value), KONST);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(idPromKonst("missing", &value), ZALOZKA);
    EXPECT_EQ(value, 0);
}

// A static declared inside a scope still takes scratchpad storage (61, one byte under a), and
// closing the scope does not give it back, so b goes to 59. The map then has no line for s, yet
// the returned lowest address, 59, still counts it.
TEST_F(SymbolTable, StaticLocalStaysAllocatedAfterItsScope) {
    deklProm("a", FILE_INT, false, 0, nullptr);
    pridejZalozku();
    EXPECT_EQ(deklProm("s", TYP_GIVEN | TYP_STATIC | TYP_CHAR, false, 0, nullptr)->adr, 61);
    odeberZalozku();
    EXPECT_EQ(deklProm("b", FILE_INT, false, 0, nullptr)->adr, 59);
    int lowest = 0;
    std::string map = memoryMap(&lowest);
    EXPECT_EQ(map.find(" s\n"), std::string::npos);
    EXPECT_EQ(lowest, 59);
}

// The default type word is 0x104 at file level and 0x404 while a scope is open. hledejId with true
// looks only at the current scope, so a fresh inner scope hides the local x from it, while the
// search with false still finds it. Once both scopes close, the file-level x is back with its
// address 62 and length 2.
TEST_F(SymbolTable, ScopesHideAndRestore) {
    deklProm("x", FILE_INT, false, 0, nullptr);
    EXPECT_EQ(getDefaultTyp(), 0x104);
    pridejZalozku();
    EXPECT_EQ(getDefaultTyp(), 0x404);
    deklProm("x", LOCAL_CHAR, false, 0, nullptr);
    EXPECT_EQ(typPromKonst("x"), LOCAL_CHAR);
    EXPECT_EQ(hledejId("x", true)->typ, LOCAL_CHAR);
    pridejZalozku();
    EXPECT_EQ(hledejId("x", true), nullptr);
    EXPECT_EQ(hledejId("x", false)->typ, LOCAL_CHAR);
    odeberZalozku();
    odeberZalozku();
    EXPECT_EQ(typPromKonst("x"), FILE_INT);
    EXPECT_EQ(adrProm("x"), 62);
    EXPECT_EQ(lenPromKonst("x"), 2);
    EXPECT_EQ(getDefaultTyp(), 0x104);
}

// Lookups through the index must answer as a walk of the table, newest
// entry first, would: the innermost declaration of a name, and in the
// current scope only what that scope declared. A model table is walked next
// to the real one through many nested scopes, declarations and closings.
TEST_F(SymbolTable, LookupsAgreeWithAWalkNewestFirst) {
    // Each model entry is either a declaration or a scope bookmark with an empty name.
    struct Model {
        std::string name;  // empty: a scope bookmark
        PrvekTab *entry;
    };
    std::vector<Model> model;  // oldest first
    // Searches newest first: a bookmark ends a current-scope search with nothing found, and is
    // passed over in a full search.
    auto walk = [&](const std::string &name, bool current) -> PrvekTab * {
        for (auto it = model.rbegin(); it != model.rend(); ++it) {
            if (it->name.empty()) {
                if (current) return nullptr;
                continue;
            }
            if (it->name == name) return it->entry;
        }
        return nullptr;
    };
    const char *const names[] = {"a", "b", "c", "d", "e", "f", "g", "h"};
    // A fixed-seed linear congruential generator, so every run takes the same 20000 steps; only
    // the bits from 16 up are used.
    unsigned seed = 12345;
    auto next = [&seed](unsigned n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    int depth = 0;
    for (int step = 0; step < 20000; ++step) {
        std::string name = names[next(8)];
        // Values 0 and 1 open and close a scope, so about half the steps declare a name.
        switch (next(4)) {
        case 0:
            // The cap of 40 keeps the nesting bounded.
            if (depth < 40) {
                pridejZalozku();
                model.push_back({"", nullptr});
                ++depth;
            }
            break;
        case 1:
            // A close at depth 0 is skipped, since closing with no open scope ends the process
            // (see FailedLookups).
            if (depth > 0) {
                odeberZalozku();
                while (!model.back().name.empty()) model.pop_back();
                // The loop above drops the closed scope's declarations; this removes its bookmark.
                model.pop_back();
                --depth;
            }
            break;
        // A name is declared only when the current scope lacks it, since a second declaration in
        // one scope ends the process.
        default:
            // Constants take no storage, so the scratchpad never runs out.
            if (!walk(name, true))
                model.push_back({name, deklKonst(name.c_str(), LOCAL_INT | TYP_CONST, step)});
            break;
        }
        // After every step, each of the eight names is checked both ways; ASSERT stops at the
        // first difference and reports the step.
        for (const char *n : names) {
            ASSERT_EQ(hledejId(n, false), walk(n, false)) << "step " << step << " name " << n;
            ASSERT_EQ(hledejId(n, true), walk(n, true)) << "step " << step << " name " << n;
        }
    }
}

// getStackSync reports the change in stack level since its previous call, so the first call only
// sets the starting point. Then a gives -2, b gives -1 and c gives -2. getStackBreak and
// getStackContinue give the 3 bytes from -5 back to the saved level -2. Closing the inner scope
// returns the new level, -2, and the next sync reports +3.
TEST_F(SymbolTable, StackAccountingOfTheLoopExample) {
    pridejZalozku();  // the function
    getStackSync();
    deklProm("a", LOCAL_INT, false, 0, nullptr);
    EXPECT_EQ(getStackSync(), -2);
    int level = getStack();
    EXPECT_EQ(level, -2);
    pridejZalozku();  // the loop body's block
    EXPECT_EQ(deklProm("b", LOCAL_CHAR, false, 0, nullptr)->adr, -3);
    EXPECT_EQ(getStackSync(), -1);
    EXPECT_EQ(deklProm("c", LOCAL_INT, false, 0, nullptr)->adr, -5);
    EXPECT_EQ(getStackSync(), -2);
    EXPECT_EQ(getStackBreak(level), 3);
    EXPECT_EQ(getStackContinue(level), 3);
    EXPECT_EQ(odeberZalozku(), -2);
    EXPECT_EQ(getStackSync(), 3);
    EXPECT_EQ(odeberZalozku(), 0);
}

// Between ParamDeklOn and ParamDeklOff, parameters count upwards from 1, each placed after the one
// before: a (2 bytes) at 1, q (a 1-byte pointer) at 3, c at 4. The stack level stays 0 meanwhile.
// The local ten-byte array then takes -10 to -1.
TEST_F(SymbolTable, LocalArrayAndParameters) {
    pridejZalozku();
    ParamDeklOn();
    EXPECT_EQ(deklProm("a", LOCAL_INT, false, 0, nullptr)->adr, 1);
    EXPECT_EQ(deklProm("q", LOCAL_CHAR | TYP_POINTER, false, 0, nullptr)->adr, 3);
    EXPECT_EQ(deklProm("c", LOCAL_CHAR, false, 0, nullptr)->adr, 4);
    ParamDeklOff();
    EXPECT_EQ(deklPole("buf", LOCAL_CHAR | TYP_ARRAY, 10)->adr, -10);
    EXPECT_EQ(getStack(), -10);
    odeberZalozku();
    EXPECT_EQ(getStack(), 0);
}

// Repeating a prototype, or defining it, hands back the first entry. The definition clears
// TYP_PROTOTYPE from the type word (0xA104). Only then does f get a line in the map, with size 2
// for its int.
TEST_F(SymbolTable, PrototypeCompletedByItsDefinition) {
    const int proto = TYP_GIVEN | TYP_STATIC | TYP_INT | TYP_FUNCTION | TYP_PROTOTYPE;
    PrvekTab *p = deklProm("f", proto, false, 0, new TypeList(LOCAL_INT, nullptr));
    EXPECT_EQ(deklProm("f", proto, false, 0, new TypeList(LOCAL_INT, nullptr)), p);
    EXPECT_EQ(deklProm("f", proto & ~TYP_PROTOTYPE, false, 0, new TypeList(LOCAL_INT, nullptr)), p);
    EXPECT_EQ(p->typ, 0xA104);
    EXPECT_EQ(memoryMap(), std::string(kHead) + "        ; ---    2  A104  f(2404)\n" + kRule);
}

// SizeCount adds the parameters' sizes (1 + 1 + 2 = 4), and ParameterCount counts them. Compare
// holds only for lists of the same length and types, in either direction, and never against a null
// list. print writes the entries last first, each as a four-digit hex word.
TEST_F(SymbolTable, ParameterLists) {
    TypeList *l = new TypeList(LOCAL_CHAR, new TypeList(LOCAL_CHAR | TYP_POINTER,
                                                        new TypeList(LOCAL_INT, nullptr)));
    EXPECT_EQ(l->SizeCount(), 4);
    EXPECT_EQ(l->ParameterCount(), 3);
    TypeList same(LOCAL_CHAR, new TypeList(LOCAL_CHAR | TYP_POINTER, new TypeList(LOCAL_INT, nullptr)));
    TypeList shorter(LOCAL_CHAR | TYP_POINTER, new TypeList(LOCAL_INT, nullptr));
    EXPECT_TRUE(l->Compare(&same));
    EXPECT_FALSE(l->Compare(&shorter));
    EXPECT_FALSE(shorter.Compare(l));
    EXPECT_FALSE(l->Compare(nullptr));

    char *buf = nullptr;
    size_t len = 0;
    FILE *saved = out;
    out = open_memstream(&buf, &len);
    l->print();
    std::fclose(out);
    out = saved;
    EXPECT_EQ(std::string(buf, len), "2404,2482,2402");
    std::free(buf);
    delete l;
}

// A pointer word (0x80 set, as "2482" above shows for a char pointer) is one byte whatever it
// points to. Otherwise an int word is 2 bytes, a char word 1, and 0x2101 takes none.
TEST(TypeWord, ValueSizes) {
    EXPECT_EQ(velikostTypu(0x2104), 2);
    EXPECT_EQ(velikostTypu(0x2103), 2);
    EXPECT_EQ(velikostTypu(0x2102), 1);
    EXPECT_EQ(velikostTypu(0x2184), 1);
    EXPECT_EQ(velikostTypu(0x2101), 0);
    EXPECT_EQ(velikostTypu(0x2181), 1);
}

// ---------------------------------------------------------------- refusals

using SymbolTableDeathTest = SymbolTable;

// Each EXPECT_EXIT block runs in a child process, so its declarations start from SetUp's state and
// do not reach the next block. The anchored patterns demand the whole error output: position, name
// and reason on one line.
TEST_F(SymbolTableDeathTest, RefusedDeclarations) {
    const int proto = TYP_GIVEN | TYP_STATIC | TYP_INT | TYP_FUNCTION | TYP_PROTOTYPE;
    const int def = proto & ~TYP_PROTOTYPE;
    EXPECT_EXIT(
        {
            deklProm("f", proto, false, 0, new TypeList(LOCAL_INT, nullptr));
            deklProm("f", def, false, 0, new TypeList(LOCAL_INT, new TypeList(LOCAL_INT, nullptr)));
        },
        ::testing::ExitedWithCode(1),
        "^t.c:3: identificator \"f\" parameters types are not identical with previous declaration\n$");
    // A prototype with no parameter list differs from a definition that has one.
    EXPECT_EXIT(
        {
            deklProm("f", proto, false, 0, nullptr);
            deklProm("f", def, false, 0, new TypeList(LOCAL_INT, nullptr));
        },
        ::testing::ExitedWithCode(1), "parameters types are not identical");
    // Parameter types must match exactly; short and int differ.
    EXPECT_EXIT(
        {
            deklProm("f", proto, false, 0, new TypeList(TYP_GIVEN | TYP_LOCAL | TYP_SHORT, nullptr));
            deklProm("f", def, false, 0, new TypeList(TYP_GIVEN | TYP_LOCAL | TYP_INT, nullptr));
        },
        ::testing::ExitedWithCode(1), "parameters types are not identical");
    // Two definitions of one function are refused.
    EXPECT_EXIT(
        {
            deklProm("f", def, false, 0, nullptr);
            deklProm("f", def, false, 0, nullptr);
        },
        ::testing::ExitedWithCode(1), "^t.c:3: identificator \"f\" druha deklarace\n$");
    // A variable's name cannot be reused for a function, nor (below) for an array or a constant;
    // those two cases report with other wording.
    EXPECT_EXIT(
        {
            deklProm("v", FILE_INT, false, 0, nullptr);
            deklProm("v", def, false, 0, nullptr);
        },
        ::testing::ExitedWithCode(1), "identificator \"v\" druha deklarace");
    EXPECT_EXIT(
        {
            deklProm("v", FILE_INT, false, 0, nullptr);
            deklPole("v", FILE_INT | TYP_ARRAY, 2);
        },
        ::testing::ExitedWithCode(1), "identificator \"v\" second declaration");
    EXPECT_EXIT(
        {
            deklProm("v", FILE_INT, false, 0, nullptr);
            deklKonst("v", FILE_INT | TYP_CONST, 2);
        },
        ::testing::ExitedWithCode(1), "identificator \"v\" second declaration");
}

// Each lookup that must find a name ends the run with exit code 1 when the name is missing.
// adrProm also refuses a name that is a constant, and closing a scope that was never opened is
// refused too.
TEST_F(SymbolTableDeathTest, FailedLookups) {
    EXPECT_EXIT(typPromKonst("nix"), ::testing::ExitedWithCode(1),
                "^t.c:3: identificator \"nix\" not declared\n$");
    EXPECT_EXIT(paramPromKonst("nix"), ::testing::ExitedWithCode(1), "\"nix\" not declared");
    EXPECT_EXIT(lenPromKonst("nix"), ::testing::ExitedWithCode(1), "\"nix\" not declared");
    EXPECT_EXIT(adrProm("nix"), ::testing::ExitedWithCode(1), "\"nix\" not declared");
    EXPECT_EXIT(
        {
            deklKonst("N", FILE_INT | TYP_CONST, 1);
            adrProm("N");
        },
        ::testing::ExitedWithCode(1), "^t.c:3: identificator \"N\" is not variable\n$");
    EXPECT_EXIT(odeberZalozku(), ::testing::ExitedWithCode(1),
                "^t.c:3: termination of block of variables which have not started\n$");
}

}  // namespace
