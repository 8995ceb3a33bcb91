// Lexer: characters to tokens, and the positioned error reporters.
#include "lexan.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "strom.h"
#include "vstup.h"

const char *const LexSymboly[POCET_SYMBOLU] = {
    "nic", "identifikator", "cislo",
    "+", "-", "*", "/", "%", "(", ")", "[", "]", ".", "->",
    "--", "-=", "!=", "!", "~", "++", "+=", "&",
    ">=", "<=", "<<", ">>", "<<=", ">>=",
    ">", "<", "*=", "/=", "%=", "|", "||", "|=",
    "&&", "&=", "=", "==", "^", "^=", ",", "?", ":",
    ";", "{", "}",
    "AUTO", "BREAK", "CASE", "CHAR", "CONST", "CONTINUE", "DEFAULT", "DO",
    "DOUBLE", "ELSE", "ENUM", "EXTERN", "FLOAT", "FOR", "GOTO", "IF", "INLINE",
    "INT", "LONG", "REGISTER", "RESTRICT", "RETURN", "SHORT", "SIGNED", "SIZEOF",
    "STATIC", "STRUCT", "SWITCH", "TYPEDEF", "UNION", "UNSIGNED", "VOID",
    "VOLATILE", "WHILE", "_BOOL", "_COMPLEX", "_IMAGINARY",
    "ASM", "IRQ_ON", "IRQ_OFF",
    "konec souboru",
};

LexSymbol Symb = NIC;
char Ident[MAX_IDENT + 1] = "";
int Cislo = 0;

// The current character (0..255, or -1 at the end) and its class: 'p' letter,
// 'c' digit, 'e' end, 'm' blank, else the character itself. Not the reader's
// stream of the same name.
static int Znak = -1;
static char Vstup = 'e';

namespace {

struct KlicoveSlovoTab {
    const char *text;
    LexSymbol symbol;
};

const KlicoveSlovoTab TabKS[] = {
    {"IRQ_ON", KW_IRQ_ON}, {"IRQ_OFF", KW_IRQ_OFF}, {"asm", KW_ASM},
    {"auto", KW_AUTO}, {"break", KW_BREAK}, {"case", KW_CASE}, {"char", KW_CHAR},
    {"const", KW_CONST}, {"continue", KW_CONTINUE}, {"default", KW_DEFAULT},
    {"do", KW_DO}, {"double", KW_DOUBLE}, {"else", KW_ELSE}, {"enum", KW_ENUM},
    {"extern", KW_EXTERN}, {"float", KW_FLOAT}, {"for", KW_FOR}, {"goto", KW_GOTO},
    {"if", KW_IF}, {"inline", KW_INLINE}, {"int", KW_INT}, {"long", KW_LONG},
    {"register", KW_REGISTER}, {"restrict", KW_RESTRICT}, {"return", KW_RETURN},
    {"short", KW_SHORT}, {"signed", KW_SIGNED}, {"sizeof", KW_SIZEOF},
    {"static", KW_STATIC}, {"struct", KW_STRUCT}, {"switch", KW_SWITCH},
    {"typedef", KW_TYPEDEF}, {"union", KW_UNION}, {"unsigned", KW_UNSIGNED},
    {"void", KW_VOID}, {"volatile", KW_VOLATILE}, {"while", KW_WHILE},
    {"_Bool", KW_BOOL}, {"_Complex", KW_COMPLEX}, {"_Imaginary", KW_IMAGINARY},
    {nullptr, NIC},
};

char Trida(int c) {
    if (c < 0) return 'e';
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_') return 'p';
    if (c >= '0' && c <= '9') return 'c';
    if (c <= 32) return 'm';
    return static_cast<char>(c);
}

// Constants wrap in 32 bits without a message; unsigned arithmetic keeps
// that free of overflow.
int Pripoj(int value, unsigned base, unsigned digit) {
    return static_cast<int>(static_cast<unsigned>(value) * base + digit);
}

int HexCislice(int c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Written straight to the stream rather than through Chyba's "%s": the
// offending character may be a NUL byte, which must not cut the message.
[[noreturn]] void ChybaZnak(const char *format, int c) {
    std::fprintf(stderr, "%s:%d: ", JmenoSouboru, CisloRadku);
    std::fprintf(stderr, format, c);
    std::fputc('\n', stderr);
    std::exit(1);
}

// Digits of the base from Znak on, as one value; Znak is left on the first
// character that is no such digit.
int Cislice(unsigned base) {
    int value = 0;
    for (int d; (d = HexCislice(Znak)) >= 0 && static_cast<unsigned>(d) < base; CtiVstup())
        value = Pripoj(value, base, static_cast<unsigned>(d));
    return value;
}

// Number at a digit; Znak is left on the character after it.
void Cislo_() {
    if (Znak != '0') {
        Cislo = Cislice(10);
        return;
    }
    CtiVstup();
    if (Znak == 'x' || Znak == 'X') {
        CtiVstup();
        Cislo = Cislice(16);
    } else {
        // A letter after 0 starts the next token: 0abc is 0 and abc.
        Cislo = Cislice(8);
    }
}

// Character constant after its opening apostrophe; Znak is left on the
// closing apostrophe.
void ZnakovaKonstanta() {
    CtiVstup();
    if (Znak == '\'') Chyba("empty character ''");
    if (Znak < 0) Chyba("character is not terminated '");
    int value;
    if (Znak == '\\') {
        CtiVstup();
        switch (Znak) {
        case '"': value = 34; break;
        case '\'': value = 39; break;
        case '?': value = 63; break;
        case '\\': value = 92; break;
        case 'a': value = 7; break;
        case 'b': value = 8; break;
        case 'f': value = 12; break;
        case 'n': value = 10; break;
        case 'r': value = 13; break;
        case 't': value = 9; break;
        case 'v': value = 11; break;
        case 'x':
            CtiVstup();
            value = Cislice(16);
            goto konec;
        default:
            if (Znak >= '0' && Znak <= '7') {
                value = Cislice(8);
                goto konec;
            }
            if (Znak < 0) Chyba("character is not terminated '");
            ChybaZnak("unknown character '\\%c'", Znak);
        }
        CtiVstup();
    } else {
        value = Znak;
        CtiVstup();
    }
konec:
    if (Znak != '\'') Chyba("character is not terminated '");
    Cislo = value;
}

// Skips a comment after its slash when one starts there; true if it did.
bool Komentar() {
    if (Znak == '/') {
        while (Znak >= 0 && Znak != '\n') CtiVstup();
        return true;
    }
    if (Znak == '*') {
        CtiVstup();  // the opening asterisk cannot close the comment
        for (;;) {
            if (Znak < 0) return true;
            if (Znak == '*') {
                CtiVstup();
                if (Znak == '/') {
                    CtiVstup();
                    return true;
                }
            } else {
                CtiVstup();
            }
        }
    }
    return false;
}

// One of two tokens: the second when the next character is c.
LexSymbol Pokud(int c, LexSymbol with, LexSymbol without) {
    if (Znak == c) {
        CtiVstup();
        return with;
    }
    return without;
}

// One of three tokens after a character that may be doubled or followed by
// "=": "++", "+=" or "+" and the like.
LexSymbol Zdvojeny(int c, LexSymbol doubled, LexSymbol assign, LexSymbol single) {
    if (Znak == c) {
        CtiVstup();
        return doubled;
    }
    return Pokud('=', assign, single);
}

}  // namespace

void InitLexan(const char *name) {
    InitVstup(name);
    CtiVstup();
}

void CtiVstup() {
    Znak = CtiZnak();
    Vstup = Trida(Znak);
}

LexSymbol KlicoveSlovo(const char *text) {
    for (const KlicoveSlovoTab *k = TabKS; k->text; ++k)
        if (std::strcmp(k->text, text) == 0) return k->symbol;
    return IDENT;
}

void CtiSymb() {
    for (;;) {
        while (Vstup == 'm') CtiVstup();
        switch (Vstup) {
        case 'e':
            Symb = KONEC_SOUBORU;
            return;
        case 'p': {
            int n = 0;
            while (Vstup == 'p' || Vstup == 'c') {
                // A longer name would not fit Ident nor the tree's name
                // fields; cutting it could merge two names silently.
                if (n == MAX_IDENT) Chyba("identifier is longer than 31 characters");
                Ident[n++] = static_cast<char>(Znak);
                CtiVstup();
            }
            Ident[n] = '\0';
            Symb = KlicoveSlovo(Ident);
            return;
        }
        case 'c':
            Cislo_();
            Symb = NUMB;
            return;
        case '\'':
            ZnakovaKonstanta();
            Symb = NUMB;
            break;
        case '/':
            CtiVstup();
            if (Komentar()) continue;
            Symb = Pokud('=', SLASH_ASSIGN, SLASH);
            return;
        case '-':
            CtiVstup();
            if (Znak == '-') Symb = MINUS_MINUS;
            else if (Znak == '=') Symb = MINUS_ASSIGN;
            else if (Znak == '>') Symb = ARROW;
            else {
                Symb = MINUS;
                return;
            }
            break;
        case '+': CtiVstup(); Symb = Zdvojeny('+', PLUS_PLUS, PLUS_ASSIGN, PLUS); return;
        case '&': CtiVstup(); Symb = Zdvojeny('&', AMP_AMP, AMP_ASSIGN, AMP); return;
        case '|': CtiVstup(); Symb = Zdvojeny('|', BAR_BAR, BAR_ASSIGN, BAR); return;
        case '<':
            CtiVstup();
            if (Znak == '<') {
                CtiVstup();
                Symb = Pokud('=', SHIFT_LEFT_ASSIGN, SHIFT_LEFT);
                return;
            }
            Symb = Pokud('=', LESS_EQUAL, LESS);
            return;
        case '>':
            CtiVstup();
            if (Znak == '>') {
                CtiVstup();
                Symb = Pokud('=', SHIFT_RIGHT_ASSIGN, SHIFT_RIGHT);
                return;
            }
            Symb = Pokud('=', GREATER_EQUAL, GREATER);
            return;
        case '!': CtiVstup(); Symb = Pokud('=', NOT_EQUAL, NOT); return;
        case '=': CtiVstup(); Symb = Pokud('=', EQUAL, ASSIGN); return;
        case '*': CtiVstup(); Symb = Pokud('=', STAR_ASSIGN, STAR); return;
        case '%': CtiVstup(); Symb = Pokud('=', PERCENT_ASSIGN, PERCENT); return;
        case '^': CtiVstup(); Symb = Pokud('=', CARET_ASSIGN, CARET); return;
        case '(': Symb = LPAREN; break;
        case ')': Symb = RPAREN; break;
        case '[': Symb = LBRACKET; break;
        case ']': Symb = RBRACKET; break;
        case '.': Symb = DOT; break;
        case '~': Symb = TILDE; break;
        case ',': Symb = COMMA; break;
        case '?': Symb = QUESTION; break;
        case ':': Symb = COLON; break;
        case ';': Symb = SEMICOLON; break;
        case '{': Symb = LBRACE; break;
        case '}': Symb = RBRACE; break;
        default:
            ChybaZnak("unsupported character %c", Znak);
        }
        // The token's last character is still current: step past it.
        CtiVstup();
        return;
    }
}

char *CtiRadek() {
    char *line = CtiRadekVstupu();
    Vstup = 'm';
    return line;
}

// ---------------------------------------------------------------- reporters

[[noreturn]] static void Konec() {
    std::exit(1);
}

void Chyba(const char *message, const Node *node) {
    if (node)
        std::fprintf(stderr, "%s:%d: %s\n", node->file ? node->file : "", node->line, message);
    else
        std::fprintf(stderr, "%s:%d: %s\n", JmenoSouboru, CisloRadku, message);
    Konec();
}

void ChybaNa(const char *file, int line, const char *message) {
    if (file)
        std::fprintf(stderr, "%s:%d: %s\n", file, line, message);
    else
        std::fprintf(stderr, "%s:%d: %s\n", JmenoSouboru, CisloRadku, message);
    Konec();
}

void ChybaSrovnani(LexSymbol expected, LexSymbol found) {
    if (found == IDENT)
        std::fprintf(stderr, "%s:%d: error by identity test, expected %s, but on input is %s \"%s\"\n",
                     JmenoSouboru, CisloRadku, LexSymboly[expected], LexSymboly[IDENT], Ident);
    else
        std::fprintf(stderr, "%s:%d: error by comparison, expected %s, but on input is %s\n",
                     JmenoSouboru, CisloRadku, LexSymboly[expected], LexSymboly[found]);
    Konec();
}

void Chyba1BinOp(LexSymbol kind) {
    std::fprintf(stderr, "%s:%d: operand is missing before %s\n", JmenoSouboru, CisloRadku,
                 LexSymboly[kind]);
    Konec();
}

void ChybaBinOp(LexSymbol kind) {
    std::fprintf(stderr, "%s:%d: operand is missing after %s\n", JmenoSouboru, CisloRadku,
                 LexSymboly[kind]);
    Konec();
}

void ChybaUnOp(LexSymbol kind) {
    ChybaBinOp(kind);
}
