// Internals shared by the expression code generator's files
// (strom_expr.cpp and strom_binop.cpp); nothing outside them uses these.
#ifndef VARNIX_STROM_GEN_H
#define VARNIX_STROM_GEN_H

#include "strom.h"

// The node whose store Node::STOREC is writing; its position is the one a
// refused store is reported at (STOREC itself has no node).
extern const Node *StoreUzel;

// Translates an address-of node as the target of an assignment: the checks
// and the comments of Ref::Translate, with the address left in the node's
// adr and no instruction written.
void RefCil(Ref *ref);

// Two's complement of the n-byte value in a register pair, in place;
// nothing for a value without bytes.
void NegujPar(int pair, int n);

// True for a Var that names an array, also after a first translation has
// turned its type word into a pointer's.
bool JePole(const Var *var);

#endif
