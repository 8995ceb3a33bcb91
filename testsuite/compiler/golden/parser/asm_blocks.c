/* asm blocks with text after the opening brace, comments, and a marker line inside. */
asm { this text is dropped
  ; file-level block

  /* comment only */
  LOAD s0, 01
}
void main() {
  asm {
    SUB sF, 01
@inner.s:7:    ADD sF, 01
  } IRQ_OFF;
  IRQ_ON;
}
