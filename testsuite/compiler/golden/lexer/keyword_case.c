/* While with a capital W, which the lexer tests show is read as an identifier. */
void f() { While (1); }
