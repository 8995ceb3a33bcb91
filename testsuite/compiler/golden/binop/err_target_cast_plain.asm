        ;========================================================
        ;==  C to assembler compiler for Zorv Varnix platform  ==
        ;========================================================
        ;
        ;-----------------------------------------------
        ; Memory usage:
        ; adr size typ   variable
        ; ---    0  A101  main()
        ;  62    2  2104  x
        ;-----------------------------------------------

        CONSTANT    _x , 3E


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
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        ; type conversion 
        ; constant 1
        LOAD    s0,01
        ; (cast 9218) plus 1
        ADD     s2,s0
        ; store directly
        ; reference
