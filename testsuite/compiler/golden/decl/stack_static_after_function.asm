        ;========================================================
        ;==  C to assembler compiler for Zorv Varnix platform  ==
        ;========================================================
        ;
        ;-----------------------------------------------
        ; Memory usage:
        ; adr size typ   variable
        ;   4    1  2302  big
        ; ---    2  A104  f(2404,2404)
        ;-----------------------------------------------

        CONSTANT    _big , 04


        LOAD    sF,04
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
        ADD     sD,01
        FETCH   s3,(sD)
        ; variable b
        LOAD    sD,sE
        ADD     sD,03
        FETCH   s0,(sD)
        ADD     sD,01
        FETCH   s1,(sD)
        ; a plus b
        ADD     s2,s0
        ADDCY    s3,s1
        JUMP    label_0 ;return
label_0:
        LOAD    sF,sE
        FETCH   sE,(sF)
        ADD     sF,01
        RETURN


        ;========================================================
        ;==  C compiler for Zorv Varnix platform  ==
        ;========================================================

