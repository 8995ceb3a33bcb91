// A text form of syntax trees for the tests that names every operator.
//
// The compiler's own form (Node::print) goes into the comment lines of its
// output, and there only eleven operators have a symbol (* / + - == != & ^ |
// , =); all the others (%, the shifts, <, <=, > and >=, || and &&, the
// compound assignments and the call) print as "@", so a tree holding the
// wrong one of them reads the same. dump() writes the same shapes as print,
// with these differences:
//
//   - a two-operand node writes its operator's source token ("%", "<<",
//     "<=", "&&", "+=", ...), and "call" for a call;
//   - a cast writes its target type word in hexadecimal and its operand:
//     "(cast 2402)(x)";
//   - every node nested anywhere is written by dump itself, so a statement
//     shows its expressions with their operators too;
//   - an operator code that names no operator is "?N", with the code.
#pragma once

#include <string>

#include "strom.h"

namespace stromtest {

std::string dump(Node *n);

// The source token of a two-operand operator ("call" for OpCall); "?N" for a
// code that names none.
std::string operatorName(int op);

}  // namespace stromtest
