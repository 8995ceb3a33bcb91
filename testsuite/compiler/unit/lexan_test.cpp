// Lexer: token kinds and values for every number, character-constant,
// keyword, operator and comment form; the display names of the diagnostics.
#include <cctype>
#include <cstring>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "lexan.h"
#include "runproc.h"
#include "vstup.h"

using namespace testsupport;

namespace {

// The tokens of a source, written as the diagnostics name them, except that
// an identifier shows its text and a number "#value".
std::string tokens(const std::string &src) {
    // Each call writes its source to a file in a fresh temporary folder, so no two cases share a
    // file.
    TempDir dir;
    std::string path = dir.file("src.c");
    writeFile(path, src);
    // InitLexan starts the lexer on the new file; CtiSymb then leaves each token in the globals
    // Symb, Ident and Cislo, which are read right away.
    InitLexan(path.c_str());
    std::string s;
    // The cap of 1000 tokens ends the loop even if end of input never arrives, so a lexer fault
    // fails the comparison instead of hanging.
    for (int n = 0; n < 1000; ++n) {
        CtiSymb();
        // End of input stops the list and is not written itself, so an empty source gives an empty
        // string.
        if (Symb == KONEC_SOUBORU) break;
        if (!s.empty()) s += ' ';
        // Only identifiers and numbers show their values; every other token shows its display
        // name, so "x=-1" reads "x = - #1" and the keyword int reads INT.
        if (Symb == IDENT)
            s += Ident;
        else if (Symb == NUMB)
            s += "#" + std::to_string(Cislo);
        else
            s += LexSymboly[Symb];
    }
    return s;
}

struct Case {
    const char *src;
    const char *want;
};

// SCOPED_TRACE adds the row's source to any failure, so each failing row names itself.
void check(const Case *cases, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        SCOPED_TRACE(cases[i].src);
        EXPECT_EQ(tokens(cases[i].src), cases[i].want);
    }
}

// Only integer forms exist: "09", "0abc", "10u" and "1.5" split into several tokens. Values wrap
// to 32 bits, so 4294967297 (2^32 + 1) reads 1, 2147483648 turns negative, and 0x123456789 loses
// its top digit.
TEST(Lexer, Numbers) {
    const Case cases[] = {
        {"0x1F 0XfF 017 0 42", "#31 #255 #15 #0 #42"},
        {"09", "#0 #9"},
        {"0abc", "#0 abc"},
        {"0x", "#0"},
        {"0x;", "#0 ;"},
        {"0xg", "#0 g"},
        {"10u", "#10 u"},
        {"1.5", "#1 . #5"},
        {"4294967297", "#1"},
        {"2147483648", "#-2147483648"},
        {"0xFFFFFFFF 0x123456789", "#-1 #591751049"},
        {"037777777777", "#-1"},
    };
    check(cases, std::size(cases));
}

// Escapes are not limited to one byte: '\777' is 511 and '\x100' is 256. A bare '\x' is 0, a byte
// above 127 reads unsigned as 255, and a letter after the closing quote is a separate token.
TEST(Lexer, CharacterConstants) {
    const Case cases[] = {
        {"'\\x41' '\\101' 'A'", "#65 #65 #65"},
        {"'\\0' '\\777' '\\x' '\\x100'", "#0 #511 #0 #256"},
        {"'\\\"' '\\'' '\\?' '\\\\'", "#34 #39 #63 #92"},
        {"'\\a' '\\b' '\\f' '\\n' '\\r' '\\t' '\\v'", "#7 #8 #12 #10 #13 #9 #11"},
        {"' ' '\n' '\"' '/'", "#32 #10 #34 #47"},
        {"'\xff' '\x01'", "#255 #1"},
        {"'a'b", "#97 b"},
    };
    check(cases, std::size(cases));
}

// Standard keywords match only in lower case, and IRQ_ON and IRQ_OFF only in capitals, so While,
// irq_on and Int stay identifiers. A matched keyword shows its upper-case display name, so asm
// reads ASM.
TEST(Lexer, KeywordsAndIdentifiers) {
    const Case cases[] = {
        {"While ASM irq_on Int", "While ASM irq_on Int"},
        {"IRQ_ON IRQ_OFF asm", "IRQ_ON IRQ_OFF ASM"},
        {"int2 _int int_ int", "int2 _int int_ INT"},
        {"_Bool _Complex _Imaginary", "_BOOL _COMPLEX _IMAGINARY"},
        {"a1_b2 _ __x", "a1_b2 _ __x"},
    };
    check(cases, std::size(cases));
}

// The longest operator wins at each position, so a+++b splits as a ++ + b and a---b as a -- - b.
TEST(Lexer, OperatorsByLongestMatch) {
    const Case cases[] = {
        {"a+++b", "a ++ + b"},
        {"a<<=b>>=c", "a <<= b >>= c"},
        {"<< >> <= >= < >", "<< >> <= >= < >"},
        {"-> -- -= - ++ += +", "-> -- -= - ++ += +"},
        {"&& &= & || |= |", "&& &= & || |= |"},
        {"!= ! == = *= * %= % ^= ^ /= /", "!= ! == = *= * %= % ^= ^ /= /"},
        {"()[].~,?:;{}", "( ) [ ] . ~ , ? : ; { }"},
        {"a---b", "a -- - b"},
        {"x=-1", "x = - #1"},
        {"+=+ &=& |=| -=-", "+= + &= & |= | -= -"},
    };
    check(cases, std::size(cases));
}

TEST(Lexer, CommentsAndBlanks) {
    const Case cases[] = {
        {"a/*x*/b", "a b"},
        {"a//x y z\nb", "a b"},
        {"a/*/ b */c", "a c"},
        {"a/**/b/***/c", "a b c"},
        {"a/* never closed\nb", "a"},
        {"a // to the end", "a"},
        {"a/ /b", "a / / b"},
        {"a/*x**/b", "a b"},
        {"a\t\r\v\f\x01\x1f b", "a b"},
        {"", ""},
    };
    check(cases, std::size(cases));
}

// Once input is used up, each further CtiSymb keeps giving KONEC_SOUBORU.
TEST(Lexer, EndOfInputRepeats) {
    EXPECT_EQ(tokens("x"), "x");
    CtiSymb();
    EXPECT_EQ(Symb, KONEC_SOUBORU);
    CtiSymb();
    EXPECT_EQ(Symb, KONEC_SOUBORU);
}

// Thirty-one characters is the longest name that still reads as one identifier.
TEST(Lexer, IdentifierOf31CharactersFits) {
    std::string name(31, 'q');
    EXPECT_EQ(tokens(name + " x"), name + " x");
}

TEST(LexerDeathTest, LongerIdentifierIsRefusedAtItsLine) {
    std::string src = "int\n" + std::string(32, 'q') + ";\n";
    EXPECT_EXIT(tokens(src), ::testing::ExitedWithCode(1),
                ":2: identifier is longer than 31 characters");
}

// After asm and {, the rest of that line ("dropped") is skipped, and CtiRadek hands back the next
// line whole. Tokens are still read from that line (LOAD), and the next CtiRadek gives the
// closing-brace line.
TEST(Lexer, WholeLineForInlineAssembler) {
    TempDir dir;
    std::string path = dir.file("src.c");
    writeFile(path, "asm { dropped\n  LOAD s0, 01\n}\n");
    InitLexan(path.c_str());
    CtiSymb();
    CtiSymb();
    ASSERT_EQ(Symb, LBRACE);
    EXPECT_STREQ(CtiRadek(), "  LOAD s0, 01\n");
    CtiSymb();
    EXPECT_EQ(Symb, IDENT);
    EXPECT_STREQ(Ident, "LOAD");
    EXPECT_STREQ(CtiRadek(), "}\n");
    CtiSymb();
    EXPECT_EQ(Symb, RBRACE);
}

TEST(Lexer, KeywordTableAndDisplayNames) {
    // There are 89 token kinds, with end of input last at 88 and the keywords from KW_AUTO at 48
    // through KW_IMAGINARY at 84.
    EXPECT_EQ(POCET_SYMBOLU, 89);
    EXPECT_STREQ(LexSymboly[NIC], "nic");
    EXPECT_STREQ(LexSymboly[IDENT], "identifikator");
    EXPECT_STREQ(LexSymboly[NUMB], "cislo");
    EXPECT_STREQ(LexSymboly[RBRACE], "}");
    EXPECT_STREQ(LexSymboly[KW_AUTO], "AUTO");
    EXPECT_STREQ(LexSymboly[KW_WHILE], "WHILE");
    EXPECT_STREQ(LexSymboly[KW_ASM], "ASM");
    EXPECT_STREQ(LexSymboly[KONEC_SOUBORU], "konec souboru");
    EXPECT_EQ(RBRACE, 47);
    EXPECT_EQ(KW_AUTO, 48);
    EXPECT_EQ(KW_IMAGINARY, 84);
    EXPECT_EQ(KONEC_SOUBORU, 88);

    // Every keyword is found under its own text, which is its display name
    // in lower case (the three of the dialect aside).
    for (int k = KW_AUTO; k <= KW_IMAGINARY; ++k) {
        // The display name is the keyword in capitals. Lower-casing it, and raising the letter
        // after a leading underscore back up (_BOOL becomes _Bool), gives the text the lookup must
        // accept.
        std::string text = LexSymboly[k];
        for (char &c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (text[0] == '_') text[1] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[1])));
        EXPECT_EQ(KlicoveSlovo(text.c_str()), k) << text;
    }
    EXPECT_EQ(KlicoveSlovo("asm"), KW_ASM);
    EXPECT_EQ(KlicoveSlovo("IRQ_ON"), KW_IRQ_ON);
    EXPECT_EQ(KlicoveSlovo("IRQ_OFF"), KW_IRQ_OFF);
    // The lookup is case sensitive: INT in capitals is an identifier, not the int keyword.
    EXPECT_EQ(KlicoveSlovo("INT"), IDENT);
    EXPECT_EQ(KlicoveSlovo(""), IDENT);
}

}  // namespace
