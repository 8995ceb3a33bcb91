        ;========================================================
        ;==  C to assembler compiler for Zorv Varnix platform  ==
        ;========================================================
        ;
        ;-----------------------------------------------
        ; Memory usage:
        ; adr size typ   variable
        ; ---    0  A101  main()
        ;  61    1  2302  a
        ;-----------------------------------------------

        CONSTANT    _a , 3D


        LOAD    sF,3D
        CALL    _main
main_end:
        JUMP    main_end

        ;================================================
        ; Function main:
_main:
        SUB     sF,01
        STORE   sE,(sF)
        LOAD    sE,sF
        ; variable a
        LOAD    s2,3D
        ; constant 1
        LOAD    s0,01
        ADD     s2,s0
        ; store directly
        ; reference
