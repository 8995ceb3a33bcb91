        ;========================================================
        ;==  C to assembler compiler for Zorv Varnix platform  ==
        ;========================================================
        ;
        ;-----------------------------------------------
        ; Memory usage:
        ; adr size typ   variable
        ; ---    0  A101  main()
        ;  58    1  2102  c
        ;  59    1  2102  i
        ;  60    1  2302  a
        ;-----------------------------------------------

        CONSTANT    _c , 3A
        CONSTANT    _i , 3B
        CONSTANT    _a , 3C


        LOAD    sF,3A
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
        SUB     sF,01
        STORE   s2,(sF)
        ; constant 1
        LOAD    s2,01
        ; store directly
        ; reference
        ; store variable
        STORE   s2,3B
        FETCH   s0,(sF)
        ADD     sF,01
        ADD     s2,s0
        SUB     sF,01
        STORE   s2,(sF)
        FETCH   s2,(sF)
        ; dereference
        FETCH   s2,(s2)
        ; constant 1
        LOAD    s0,01
        ; or
        OR      s2,s0
        ; store by the computed address
        FETCH   s0,(sF)
        ADD     sF,01
        STORE   s2,(s0)
        ; type conversion 
        ; store directly
        ; reference
        ; store variable
        STORE   s2,3A
label_0:
        LOAD    sF,sE
        FETCH   sE,(sF)
        ADD     sF,01
        RETURN


        ;========================================================
        ;==  C compiler for Zorv Varnix platform  ==
        ;========================================================

