        ;========================================================
        ;==  C to assembler compiler for Zorv Varnix platform  ==
        ;========================================================
        ;
        ;-----------------------------------------------
        ; Memory usage:
        ; adr size typ   variable
        ; ---    0  A101  main()
        ; ---    2  A104  f(2404)
        ;-----------------------------------------------



        LOAD    sF,40
        CALL    _main
main_end:
        JUMP    main_end

        ;================================================
        ; Function main:
_main:
        SUB     sF,01
        STORE   sE,(sF)
        LOAD    sE,sF
        ; constant 1
        LOAD    s2,01
        LOAD    s3,00
        SUB     sF,01
        STORE   s3,(sF)
        SUB     sF,01
        STORE   s2,(sF)
        CALL    _f
        ADD     sF,02
label_0:
        LOAD    sF,sE
        FETCH   sE,(sF)
        ADD     sF,01
        RETURN


        ;================================================
        ; Function f:
_f:
        SUB     sF,01
        STORE   sE,(sF)
        LOAD    sE,sF
        ; variable b
        LOAD    sD,sE
        ADD     sD,01
        FETCH   s2,(sD)
        ADD     sD,01
        FETCH   s3,(sD)
        JUMP    label_1 ;return
label_1:
        LOAD    sF,sE
        FETCH   sE,(sF)
        ADD     sF,01
        RETURN


        ;========================================================
        ;==  C compiler for Zorv Varnix platform  ==
        ;========================================================

