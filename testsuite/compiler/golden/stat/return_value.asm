        ;========================================================
        ;==  C to assembler compiler for Zorv Varnix platform  ==
        ;========================================================
        ;
        ;-----------------------------------------------
        ; Memory usage:
        ; adr size typ   variable
        ; ---    0  A101  main()
        ; ---    1  A102  f(2402)
        ;  63    1  2102  c
        ;-----------------------------------------------

        CONSTANT    _c , 3F


        LOAD    sF,3F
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
        OR      s2,s2
        JUMP    Z,label_1
        ; variable a
        LOAD    sD,sE
        ADD     sD,01
        FETCH   s2,(sD)
        JUMP    label_0 ;return
        JUMP    label_2
label_1:
label_2:
        ; constant 2
        LOAD    s2,02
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
        ; variable c
        FETCH   s2,3F
        SUB     sF,01
        STORE   s2,(sF)
        CALL    _f
        ADD     sF,01
        ; store directly
        ; reference
        ; store variable
        STORE   s2,3F
label_3:
        LOAD    sF,sE
        FETCH   sE,(sF)
        ADD     sF,01
        RETURN


        ;========================================================
        ;==  C compiler for Zorv Varnix platform  ==
        ;========================================================

