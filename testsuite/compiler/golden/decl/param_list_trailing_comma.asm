        ;========================================================
        ;==  C to assembler compiler for Zorv Varnix platform  ==
        ;========================================================
        ;
        ;-----------------------------------------------
        ; Memory usage:
        ; adr size typ   variable
        ; ---    0  A101  main()
        ; ---    1  A102  f(2402)
        ;-----------------------------------------------



        LOAD    sF,40
        CALL    _main
main_end:
        JUMP    main_end

        ;================================================
        ; Function f:
_f:
        SUB     sF,01
        STORE   sE,(sF)
        LOAD    sE,sF
        ; variable a
        LOAD    sD,sE
        ADD     sD,01
        FETCH   s2,(sD)
        JUMP    label_0 ;return
label_0:
        LOAD    sF,sE
        FETCH   sE,(sF)
        ADD     sF,01
        RETURN


        ;================================================
        ; Function main:
_main:
        SUB     sF,01
        STORE   sE,(sF)
        LOAD    sE,sF
        ; constant 2
        LOAD    s2,02
        SUB     sF,01
        STORE   s2,(sF)
        CALL    _f
        ADD     sF,01
label_1:
        LOAD    sF,sE
        FETCH   sE,(sF)
        ADD     sF,01
        RETURN


        ;========================================================
        ;==  C compiler for Zorv Varnix platform  ==
        ;========================================================

