        ;========================================================
        ;==  C to assembler compiler for Zorv Varnix platform  ==
        ;========================================================
        ;
        ;-----------------------------------------------
        ; Memory usage:
        ; adr size typ   variable
        ; ---    0  A101  main()
        ;  59    1  2102  i
        ;  60    1  2302  a
        ;-----------------------------------------------

        CONSTANT    _i , 3B
        CONSTANT    _a , 3C


        LOAD    sF,3B
        CALL    _main
main_end:
        JUMP    main_end

        ;================================================
        ; Function main:
_main:
        SUB     sF,01
        STORE   sE,(sF)
        LOAD    sE,sF
        ; address computed once
        ; variable a
        LOAD    s2,3C
        ; variable i
        FETCH   s0,3B
        ADD     s2,s0
        SUB     sF,01
        STORE   s2,(sF)
        FETCH   s2,(sF)
        ; dereference
        FETCH   s2,(s2)
        SUB     sF,01
        STORE   s2,(sF)
        CALL    _g
        FETCH   s0,(sF)
        ADD     sF,01
        ;  *(address computed once)  plus (g)@(#)
        ADD     s2,s0
        ; store by the computed address
        FETCH   s0,(sF)
        ADD     sF,01
        STORE   s2,(s0)
label_0:
        LOAD    sF,sE
        FETCH   sE,(sF)
        ADD     sF,01
        RETURN


        ;========================================================
        ;==  C compiler for Zorv Varnix platform  ==
        ;========================================================

