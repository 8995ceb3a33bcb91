/* asm followed by an instruction, with no opening brace. */
asm LOAD s0, 01
