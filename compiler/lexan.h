// Lexer and the compiler's diagnostics. One token of look-ahead lives in
// Symb (with Ident or Cislo); every diagnostic is fatal and ends the process.
#pragma once

class Node;

enum LexSymbol {
    NIC, IDENT, NUMB,
    PLUS, MINUS, STAR, SLASH, PERCENT, LPAREN, RPAREN, LBRACKET, RBRACKET, DOT, ARROW,
    MINUS_MINUS, MINUS_ASSIGN, NOT_EQUAL, NOT, TILDE, PLUS_PLUS, PLUS_ASSIGN, AMP,
    GREATER_EQUAL, LESS_EQUAL, SHIFT_LEFT, SHIFT_RIGHT, SHIFT_LEFT_ASSIGN, SHIFT_RIGHT_ASSIGN,
    GREATER, LESS, STAR_ASSIGN, SLASH_ASSIGN, PERCENT_ASSIGN, BAR, BAR_BAR, BAR_ASSIGN,
    AMP_AMP, AMP_ASSIGN, ASSIGN, EQUAL, CARET, CARET_ASSIGN, COMMA, QUESTION, COLON,
    SEMICOLON, LBRACE, RBRACE,
    KW_AUTO, KW_BREAK, KW_CASE, KW_CHAR, KW_CONST, KW_CONTINUE, KW_DEFAULT, KW_DO,
    KW_DOUBLE, KW_ELSE, KW_ENUM, KW_EXTERN, KW_FLOAT, KW_FOR, KW_GOTO, KW_IF, KW_INLINE,
    KW_INT, KW_LONG, KW_REGISTER, KW_RESTRICT, KW_RETURN, KW_SHORT, KW_SIGNED, KW_SIZEOF,
    KW_STATIC, KW_STRUCT, KW_SWITCH, KW_TYPEDEF, KW_UNION, KW_UNSIGNED, KW_VOID,
    KW_VOLATILE, KW_WHILE, KW_BOOL, KW_COMPLEX, KW_IMAGINARY,
    KW_ASM, KW_IRQ_ON, KW_IRQ_OFF,
    KONEC_SOUBORU
};

// Number of token kinds (entries of LexSymboly).
const int POCET_SYMBOLU = KONEC_SOUBORU + 1;

// Display names of the token kinds, as the diagnostics print them.
extern const char *const LexSymboly[POCET_SYMBOLU];

// Longest identifier that Ident holds.
const int MAX_IDENT = 31;

extern LexSymbol Symb;             // current token
extern char Ident[MAX_IDENT + 1];  // text of the last identifier
extern int Cislo;                  // value of the last number or character constant

// Opens the source (null name: standard input) and reads its first character.
void InitLexan(const char *name);
// Reads the next character from the reader and classifies it.
void CtiVstup();
// Reads the next token into Symb.
void CtiSymb();
// The whole next source line, for inline assembler blocks; the next CtiSymb
// starts at that line's first character.
char *CtiRadek();
// Token kind of a keyword, or IDENT.
LexSymbol KlicoveSlovo(const char *text);

// Reporters. Each writes one line to standard error and ends the process with
// status 1. Without a node the position is the reader's current one.
[[noreturn]] void Chyba(const char *message, const Node *node = nullptr);
// The same at a place kept apart from any node: file (null: the reader's
// current position) and line.
[[noreturn]] void ChybaNa(const char *file, int line, const char *message);
[[noreturn]] void ChybaSrovnani(LexSymbol expected, LexSymbol found);
[[noreturn]] void Chyba1BinOp(LexSymbol kind);
[[noreturn]] void ChybaBinOp(LexSymbol kind);
[[noreturn]] void ChybaUnOp(LexSymbol kind);
