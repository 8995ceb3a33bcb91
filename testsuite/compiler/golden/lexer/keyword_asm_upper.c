/* The asm keyword written in capitals, followed by an empty brace pair. */
void f() { ASM { } }
