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
        LOAD    s0,01 ; file-level code
;inline asm function end


        ;================================================
        ; Function main:
_main:
        SUB     sF,01
        STORE   sE,(sF)
        LOAD    sE,sF
;inline asm function start
        OUTPUT  s0,02
;inline asm function end
label_0:
        LOAD    sF,sE
        FETCH   sE,(sF)
        ADD     sF,01
        RETURN


        ;================================================
        ; Inline assembler
;inline asm function start
dummy:  RETURN
;inline asm function end


        ;========================================================
        ;==  C compiler for Zorv Varnix platform  ==
        ;========================================================

