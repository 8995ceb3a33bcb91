        ;========================================================
        ;==  C to assembler compiler for Zorv Varnix platform  ==
        ;========================================================
        ;
        ;-----------------------------------------------
        ; Memory usage:
        ; adr size typ   variable
        ;  59    2  2104  b
        ; ---    0  A101  main()
        ;  62    2  2104  a
        ;-----------------------------------------------

        CONSTANT    _b , 3B
        CONSTANT    _a , 3E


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
        ; constant 1
        LOAD    s2,01
        ; store directly
        ; reference
        ; store variable
        STORE   s2,3D
label_0:
        LOAD    sF,sE
        FETCH   sE,(sF)
        ADD     sF,01
        RETURN


        ;========================================================
        ;==  C compiler for Zorv Varnix platform  ==
        ;========================================================

