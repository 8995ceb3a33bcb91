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
        SUB     sF,01 ;stack_sync
        ; constant 1
        LOAD    s2,01
        ; store directly
        ; reference
        ; store variable
        LOAD    sD,sE
        SUB     sD,01
        STORE   s2,(sD)
        SUB     sF,02 ;stack_sync
        ; constant 2
        LOAD    s2,02
        ; store directly
        ; reference
        ; store variable
        LOAD    s3,00
        LOAD    sD,sE
        SUB     sD,03
        STORE   s2,(sD)
        ADD     sD,01
        STORE   s3,(sD)
        ADD     sF,02 ;stack_sync
        ; constant 3
        LOAD    s2,03
        ; store directly
        ; reference
        ; store variable
        LOAD    sD,sE
        SUB     sD,01
        STORE   s2,(sD)
label_0:
        LOAD    sF,sE
        FETCH   sE,(sF)
        ADD     sF,01
        RETURN


        ;========================================================
        ;==  C compiler for Zorv Varnix platform  ==
        ;========================================================

