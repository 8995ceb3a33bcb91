// Type word and symbol table: names, scopes and storage allocation in the
// controller's scratchpad, the stack accounting for locals, and the memory map
// at the head of the assembler program.
#pragma once

#include <cstdio>

// The stream the assembler program is written to (standard output).
extern FILE *out;

// The type word: one int describing every declared object and expression.
const int TYP_BASE = 0x7F;       // base type:
const int TYP_VOID = 1;
const int TYP_CHAR = 2;
const int TYP_SHORT = 3;
const int TYP_INT = 4;
const int TYP_POINTER = 0x80;    // one-byte pointer to the base type
const int TYP_STATIC = 0x100;    // absolute scratchpad address
const int TYP_ARRAY = 0x200;     // the name stands for its address
const int TYP_LOCAL = 0x400;     // addressed from the frame pointer
const int TYP_UNSIGNED = 0x800;
const int TYP_CONST = 0x1000;    // not assignable
const int TYP_GIVEN = 0x2000;    // a type keyword was written
const int TYP_PROTOTYPE = 0x4000; // declared, not yet defined
const int TYP_FUNCTION = 0x8000;

// Bytes of a value of the type word: 1 for char and every pointer, 2 for
// short and int, 0 otherwise.
int velikostTypu(int typ);

enum DruhId { ZALOZKA, PROM, KONST };

// One cell of a function's parameter type list; the list runs from the last
// parameter to the first.
class TypeList {
public:
    int typ;
    TypeList *next;

    TypeList(int typ, TypeList *next);
    ~TypeList();  // releases the rest of the list
    TypeList(const TypeList &) = delete;
    TypeList &operator=(const TypeList &) = delete;

    TypeList *Clone() const;  // a list of its own with the same type words
    bool Compare(const TypeList *other) const;
    int ParameterCount() const;
    int SizeCount() const;
    void print() const;  // "%04X" words to out, first parameter first, ","-separated
};

// One symbol-table entry.
class PrvekTab {
public:
    char *name;
    DruhId druh;
    int typ;
    int len;
    int adr;
    bool init;
    int initvalue;
    bool zalozka;
    TypeList *params;
    PrvekTab *next;
    PrvekTab *skryty;  // the next older entry of the same name, which this one hides
    int hloubka;       // number of scopes open when the entry was made

    // Allocates the entry's storage as well (see tabsym.cpp).
    PrvekTab(const char *name, DruhId druh, int typ, int value, PrvekTab *next, int count,
             TypeList *params);
    ~PrvekTab();  // releases the name and the parameter list
    PrvekTab(const PrvekTab &) = delete;
    PrvekTab &operator=(const PrvekTab &) = delete;
};

// Set-up and scopes.
void InitMem(int size);
void pridejZalozku();
int odeberZalozku();
int getDefaultTyp();
void ParamDeklOn();
void ParamDeklOff();

// Declarations; each returns the entry that stands for the name. deklProm
// takes over the parameter list.
PrvekTab *deklProm(const char *name, int typ, bool init, int initvalue, TypeList *params);
PrvekTab *deklPole(const char *name, int typ, int count);
PrvekTab *deklKonst(const char *name, int typ, int value);

// Lookups. hledejId searches the innermost scope only when current is true.
PrvekTab *hledejId(const char *name, bool current);
DruhId idPromKonst(const char *name, int *adr = nullptr);
int typPromKonst(const char *name);
TypeList *paramPromKonst(const char *name);
int lenPromKonst(const char *name);
int adrProm(const char *name);

// Stack accounting for locals (byte counts; negative: the stack grows).
int getStack();
int getStackSync();
int getStackBreak(int level);
int getStackContinue(int level);

// Writes the memory map and the CONSTANT lines to out; returns the lowest
// static address allocated (where the data stack starts).
int obsazeni_pameti();
