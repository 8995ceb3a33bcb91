/* Inline assembler blocks at file level before and after main, and one inside main. */
asm {
        LOAD    s0,01 ; file-level code
}
void main() {
    asm {
        OUTPUT  s0,02
    }
}
asm {
dummy:  RETURN
}
