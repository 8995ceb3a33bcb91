        ;========================================================
        ;==  C to assembler compiler for Zorv Varnix platform  ==
        ;========================================================
        ;
        ;-----------------------------------------------
        ; Memory usage:
        ; adr size typ   variable
        ; ---    0  A101  main()
        ;  62    1  2182  p
        ;  63    1  2102  a
        ;-----------------------------------------------

        CONSTANT    _p , 3E
        CONSTANT    _a , 3F


        LOAD    sF,3E
        CALL    _main
main_end:
        JUMP    main_end

        ;================================================
        ; Function main:
_main:
        SUB     sF,01
        STORE   sE,(sF)
        LOAD    sE,sF
        ; prefix plus
        ; variable p
        FETCH   s2,3E
        ; dereference
        FETCH   s2,(s2)
        ; constant 1
        LOAD    s0,01
        ;  *(p)  plus 1
        ADD     s2,s0
        ; store simple
        ; variable p
        FETCH   s0,3E
        STORE   s2,(s0)
        ; type conversion 
        ; store directly
        ; reference
        ; store variable
        STORE   s2,3F
        ; prefix plus
        ; constant 4
        LOAD    s2,04
        ; store directly
        ; reference
