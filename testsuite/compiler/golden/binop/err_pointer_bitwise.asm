        ;========================================================
        ;==  C to assembler compiler for Zorv Varnix platform  ==
        ;========================================================
        ;
        ;-----------------------------------------------
        ; Memory usage:
        ; adr size typ   variable
        ; ---    0  A101  main()
        ;  62    1  2102  c
        ;  63    1  2182  p
        ;-----------------------------------------------

        CONSTANT    _c , 3E
        CONSTANT    _p , 3F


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
        ; variable p
        FETCH   s2,3F
        ; constant 1
        LOAD    s0,01
