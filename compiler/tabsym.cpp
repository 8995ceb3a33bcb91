// Symbol table: a stack of entries delimited by scope bookmarks, with the
// storage allocation of the scratchpad and of the data stack.
#include "tabsym.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "lexan.h"
#include "vstup.h"

FILE *out = nullptr;

static PrvekTab *TabSym = nullptr;
static int defaultTyp = TYP_STATIC | TYP_INT;
static int init_mem = 64;
static int volna_adr_mem = 64;
static int volna_adr_stack = 0;
static int volna_adr_param = 1;
static int stack_posledni = 0;
static bool param_on = false;

// Lookups go through an index from each name to its newest entry; the entries
// of one name are chained from newest to oldest (skryty), so the first one is
// the innermost declaration, as a walk of the table newest first would find.
// An entry belongs to the innermost scope when its hloubka is hloubkaTab.
static std::unordered_map<std::string, PrvekTab *> Index;
static int hloubkaTab = 0;

// Offsets move by count x size where count comes straight from the source
// (an array size); two's-complement wrap-around keeps absurd sizes from
// being undefined behaviour.
static int posun(int adr, int count, int len, bool down) {
    unsigned delta = static_cast<unsigned>(count) * static_cast<unsigned>(len);
    unsigned a = static_cast<unsigned>(adr);
    return static_cast<int>(down ? a - delta : a + delta);
}

static int rozdil(int a, int b) {
    return static_cast<int>(static_cast<unsigned>(a) - static_cast<unsigned>(b));
}

int velikostTypu(int typ) {
    if (typ & TYP_POINTER) return 1;
    switch (typ & TYP_BASE) {
    case TYP_CHAR: return 1;
    case TYP_SHORT:
    case TYP_INT: return 2;
    default: return 0;
    }
}

// ---------------------------------------------------------------- reporters

[[noreturn]] static void ChybaId(const char *name, const char *message) {
    std::fprintf(stderr, "%s:%d: identificator \"%s\" %s\n", JmenoSouboru, CisloRadku, name,
                 message);
    std::exit(1);
}

// ---------------------------------------------------------------- TypeList

TypeList::TypeList(int typ, TypeList *next) : typ(typ), next(next) {}

TypeList::~TypeList() {
    // Iterative, so that a huge parameter list cannot exhaust the stack.
    TypeList *p = next;
    while (p) {
        TypeList *n = p->next;
        p->next = nullptr;
        delete p;
        p = n;
    }
}

TypeList *TypeList::Clone() const {
    TypeList *head = new TypeList(typ, nullptr);
    TypeList *tail = head;
    for (const TypeList *p = next; p; p = p->next) {
        tail->next = new TypeList(p->typ, nullptr);
        tail = tail->next;
    }
    return head;
}

bool TypeList::Compare(const TypeList *other) const {
    const TypeList *a = this;
    const TypeList *b = other;
    while (a && b) {
        if (a->typ != b->typ) return false;
        a = a->next;
        b = b->next;
    }
    return a == nullptr && b == nullptr;
}

int TypeList::ParameterCount() const {
    int n = 0;
    for (const TypeList *p = this; p; p = p->next) ++n;
    return n;
}

int TypeList::SizeCount() const {
    int n = 0;
    for (const TypeList *p = this; p; p = p->next) n += velikostTypu(p->typ);
    return n;
}

void TypeList::print() const {
    // The list runs last parameter first; the text reads first parameter
    // first. Collected once, so that a long list costs no walk per cell.
    std::vector<int> typy;
    for (const TypeList *p = this; p; p = p->next) typy.push_back(p->typ);
    for (size_t i = typy.size(); i-- > 0;)
        std::fprintf(out, i == typy.size() - 1 ? "%04X" : ",%04X", static_cast<unsigned>(typy[i]));
}

// ---------------------------------------------------------------- PrvekTab

PrvekTab::PrvekTab(const char *name, DruhId druh, int typ, int value, PrvekTab *next,
                   int count, TypeList *params)
    : name(nullptr), druh(druh), typ(typ), len(0), adr(value), init(false), initvalue(0),
      zalozka(false), params(params), next(next), skryty(nullptr), hloubka(hloubkaTab) {
    const char *n = name ? name : "";
    this->name = new char[std::strlen(n) + 1];
    std::strcpy(this->name, n);
    if (druh == ZALOZKA) return;
    len = velikostTypu(typ);
    if (typ & TYP_POINTER) count = 1;
    // Frame storage lives in the same 64-byte scratchpad: a negative size
    // would move the stack the wrong way, and more bytes than the
    // scratchpad holds give offsets no frame can have.
    long long bajtu = static_cast<long long>(count) * len;
    if (param_on) {
        if (bajtu < 0 || volna_adr_param - 1 + bajtu > init_mem)
            ChybaId(n, "does not fit into the scratchpad");
        adr = volna_adr_param;
        volna_adr_param = posun(volna_adr_param, count, len, false);
        return;
    }
    // Whether the frames fit on the data stack is judged for the whole
    // program once its code is written (CheckStacks), for the functions
    // that main and the interrupt handler reach; here only offsets that no
    // frame can have are refused.
    if (typ & (TYP_FUNCTION | TYP_PROTOTYPE)) return;
    if (druh == KONST) return;
    if (typ & TYP_STATIC) {
        // Static storage is the scratchpad itself: a variable that does not
        // fit below those already placed would get an address the program
        // cannot reach.
        if (bajtu < 0 || bajtu > volna_adr_mem) ChybaId(n, "does not fit into the scratchpad");
        volna_adr_mem = posun(volna_adr_mem, count, len, true);
        adr = volna_adr_mem;
    } else if (typ & TYP_LOCAL) {
        if (bajtu < 0 || volna_adr_stack - bajtu < -init_mem)
            ChybaId(n, "does not fit into the scratchpad");
        volna_adr_stack = posun(volna_adr_stack, count, len, true);
        adr = volna_adr_stack;
    }
}

PrvekTab::~PrvekTab() {
    delete[] name;
    delete params;
}

// ---------------------------------------------------------------- scopes

// Removes the head of the table, and its name from the index.
static void odeberHlavu() {
    PrvekTab *p = TabSym;
    TabSym = p->next;
    if (!p->zalozka) {
        auto it = Index.find(p->name);
        if (it != Index.end() && it->second == p) {
            if (p->skryty)
                it->second = p->skryty;
            else
                Index.erase(it);
        }
    }
    delete p;
}

void InitMem(int size) {
    while (TabSym) odeberHlavu();
    Index.clear();
    hloubkaTab = 0;
    defaultTyp = TYP_STATIC | TYP_INT;
    init_mem = volna_adr_mem = size;
    volna_adr_stack = 0;
    volna_adr_param = 1;
    stack_posledni = 0;
    param_on = false;
}

void pridejZalozku() {
    PrvekTab *z = new PrvekTab("", ZALOZKA, defaultTyp, volna_adr_stack, TabSym, 0, nullptr);
    z->zalozka = true;
    TabSym = z;
    ++hloubkaTab;
    defaultTyp = TYP_LOCAL | TYP_INT;
}

int odeberZalozku() {
    while (TabSym && !TabSym->zalozka) odeberHlavu();
    if (!TabSym) Chyba("termination of block of variables which have not started");
    volna_adr_stack = TabSym->adr;
    defaultTyp = TabSym->typ;
    odeberHlavu();
    --hloubkaTab;
    return volna_adr_stack;
}

int getDefaultTyp() {
    return defaultTyp;
}

void ParamDeklOn() {
    param_on = true;
    volna_adr_param = 1;
}

void ParamDeklOff() {
    param_on = false;
}

// ---------------------------------------------------------------- declarations

static PrvekTab *pridej(const char *name, DruhId druh, int typ, int value, int count,
                        TypeList *params) {
    PrvekTab *p = new PrvekTab(name, druh, typ, value, TabSym, count, params);
    TabSym = p;
    PrvekTab *&nejnovejsi = Index[p->name];
    p->skryty = nejnovejsi;
    nejnovejsi = p;
    return p;
}

PrvekTab *deklProm(const char *name, int typ, bool init, int initvalue, TypeList *params) {
    if (typ & TYP_CONST) return deklKonst(name, typ, 0);
    PrvekTab *p = hledejId(name, true);
    if (p) {
        if (!(typ & TYP_FUNCTION) || p->typ != (typ | TYP_PROTOTYPE))
            ChybaId(name, "druha deklarace");
        p->typ &= typ;
        bool same = (!p->params && !params) ||
                    (p->params && params && p->params->Compare(params));
        if (!same) ChybaId(name, "parameters types are not identical with previous declaration");
        // The entry keeps the list it has; the equal new one is not needed.
        if (params != p->params) delete params;
        return p;
    }
    bool function = (typ & (TYP_FUNCTION | TYP_PROTOTYPE)) != 0;
    if (!function) {
        delete params;
        params = nullptr;
    }
    p = pridej(name, PROM, typ, 0, function ? 0 : 1, params);
    if (init) {
        p->init = true;
        p->initvalue = initvalue;
    }
    return p;
}

PrvekTab *deklPole(const char *name, int typ, int count) {
    if (typ & TYP_CONST) return deklKonst(name, typ, 0);
    if (hledejId(name, true)) ChybaId(name, "second declaration");
    return pridej(name, PROM, typ, 0, count, nullptr);
}

PrvekTab *deklKonst(const char *name, int typ, int value) {
    if (hledejId(name, true)) ChybaId(name, "second declaration");
    return pridej(name, KONST, typ, value, 1, nullptr);
}

// ---------------------------------------------------------------- lookups

PrvekTab *hledejId(const char *name, bool current) {
    auto it = Index.find(name);
    if (it == Index.end()) return nullptr;
    PrvekTab *p = it->second;
    if (current && p->hloubka != hloubkaTab) return nullptr;
    return p;
}

DruhId idPromKonst(const char *name, int *adr) {
    PrvekTab *p = hledejId(name, false);
    if (!p) return ZALOZKA;
    if (adr) *adr = p->adr;
    return p->druh;
}

static PrvekTab *najdi(const char *name) {
    PrvekTab *p = hledejId(name, false);
    if (!p) ChybaId(name, "not declared");
    return p;
}

int typPromKonst(const char *name) {
    return najdi(name)->typ;
}

TypeList *paramPromKonst(const char *name) {
    return najdi(name)->params;
}

int lenPromKonst(const char *name) {
    return najdi(name)->len;
}

int adrProm(const char *name) {
    PrvekTab *p = najdi(name);
    if (p->druh != PROM) ChybaId(name, "is not variable");
    return p->adr;
}

// ---------------------------------------------------------------- stack accounting

int getStack() {
    return volna_adr_stack;
}

int getStackSync() {
    int d = rozdil(volna_adr_stack, stack_posledni);
    stack_posledni = volna_adr_stack;
    return d;
}

int getStackBreak(int level) {
    return rozdil(level, volna_adr_stack);
}

int getStackContinue(int level) {
    return rozdil(level, volna_adr_stack);
}

// ---------------------------------------------------------------- memory map

static bool jePromenna(const PrvekTab *p) {
    return !p->zalozka && !(p->typ & (TYP_CONST | TYP_FUNCTION));
}

int obsazeni_pameti() {
    std::fprintf(out, "        ;-----------------------------------------------\n");
    std::fprintf(out, "        ; Memory usage:\n");
    std::fprintf(out, "        ; adr size typ   variable\n");
    for (PrvekTab *p = TabSym; p; p = p->next) {
        if (jePromenna(p)) {
            if (p->init)
                std::fprintf(out, "        ; %3d  %3d  %04X  %s - initvalue=%d\n", p->adr, p->len,
                             p->typ, p->name, p->initvalue);
            else
                std::fprintf(out, "        ; %3d  %3d  %04X  %s\n", p->adr, p->len, p->typ, p->name);
        } else if (!p->zalozka && (p->typ & TYP_FUNCTION) && !(p->typ & TYP_PROTOTYPE)) {
            std::fprintf(out, "        ; ---  %3d  %04X  %s(", p->len, p->typ, p->name);
            if (p->params) p->params->print();
            std::fprintf(out, ")\n");
        }
    }
    std::fprintf(out, "        ;-----------------------------------------------\n\n");
    for (PrvekTab *p = TabSym; p; p = p->next)
        if (jePromenna(p)) std::fprintf(out, "        CONSTANT    _%s , %02X\n", p->name, p->adr);
    return volna_adr_mem;
}
