// Recursive-descent parser: declarations, statements and expressions. It
// enters declarations into the symbol table as it reads and builds the tree.
#pragma once

#include "lexan.h"

class Prog;
class Statm;
class Expr;

// Local offsets at the start of the innermost loop body (continue frees down
// to it) and of the innermost loop body or switch (break frees down to it).
extern int ActStartStack;
extern int ActEndStack;

// Deepest nesting of statements, and of parentheses, casts and prefix
// operators within an expression, that the parser accepts; deeper sources
// are refused with a diagnostic instead of exhausting the stack.
const int MAX_ZANORENI = 256;

Prog *Program();

void Srovnani(LexSymbol kind);
void Srovnani_IDENT(char *buffer);
void Srovnani_NUMB(int *value);

Statm *Stat();
Statm *BlockItemList();
int DeklTyp(int typ);

Expr *Vyraz();
Expr *AssignExpr();
Expr *CastExpr();
