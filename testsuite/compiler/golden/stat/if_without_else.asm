        ;========================================================
        ;==  C to assembler compiler for Zorv Varnix platform  ==
        ;========================================================
        ;
        ;-----------------------------------------------
        ; Memory usage:
        ; adr size typ   variable
        ; ---    0  A101  main()
        ; ---    0  A101  x()
        ;  63    1  2102  c
        ;-----------------------------------------------

        CONSTANT    _c , 3F


        LOAD    sF,3F
        CALL    _main
main_end:
        JUMP    main_end

        ;================================================
        ; Function x:
_x:
        SUB     sF,01
        STORE   sE,(sF)
        LOAD    sE,sF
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
        OR      s2,s2
        JUMP    Z,label_2
        CALL    _x
        JUMP    label_3
label_2:
label_3:
label_1:
        LOAD    sF,sE
        FETCH   sE,(sF)
        ADD     sF,01
        RETURN


        ;========================================================
        ;==  C compiler for Zorv Varnix platform  ==
        ;========================================================

