        ;========================================================
        ;==  C to assembler compiler for Zorv Varnix platform  ==
        ;========================================================
        ;
        ;-----------------------------------------------
        ; Memory usage:
        ; adr size typ   variable
        ; ---    0  A101  main()
        ;-----------------------------------------------



        LOAD    sF,40
        CALL    _main
main_end:
        JUMP    main_end

        ;================================================
        ; Inline assembler
;inline asm function start
  ; file-level block
  LOAD s0, 01
;inline asm function end


        ;================================================
        ; Function main:
_main:
        SUB     sF,01
        STORE   sE,(sF)
        LOAD    sE,sF
;inline asm function start
    SUB sF, 01
    ADD sF, 01
;inline asm function end
        DISABLE INTERRUPT
        ENABLE  INTERRUPT
label_0:
        LOAD    sF,sE
        FETCH   sE,(sF)
        ADD     sF,01
        RETURN


        ;========================================================
        ;==  C compiler for Zorv Varnix platform  ==
        ;========================================================

