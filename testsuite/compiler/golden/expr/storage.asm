        ;========================================================
        ;==  C to assembler compiler for Zorv Varnix platform  ==
        ;========================================================
        ;
        ;-----------------------------------------------
        ; Memory usage:
        ; adr size typ   variable
        ; ---    0  A101  main()
        ; ---    0  A101  f(2404,2402)
        ;  61    1  2102  t
        ;  62    2  2104  s
        ;-----------------------------------------------

        CONSTANT    _t , 3D
        CONSTANT    _s , 3E


        LOAD    sF,3D
        CALL    _main
main_end:
        JUMP    main_end

        ;================================================
        ; Function f:
_f:
        SUB     sF,01
        STORE   sE,(sF)
        LOAD    sE,sF
        SUB     sF,01 ;stack_sync
        SUB     sF,02 ;stack_sync
        SUB     sF,04 ;stack_sync
        ; variable t
        FETCH   s2,3D
        ; store directly
        ; reference
        ; store variable
        LOAD    sD,sE
        SUB     sD,01
        STORE   s2,(sD)
        ; variable p
        LOAD    sD,sE
        ADD     sD,01
        FETCH   s2,(sD)
        ADD     sD,01
        FETCH   s3,(sD)
        ; store directly
        ; reference
        ; store variable
        STORE   s2,3E
        STORE   s3,3F
        ; variable l
        LOAD    sD,sE
        SUB     sD,01
        FETCH   s2,(sD)
        ; store directly
        ; reference
        ; store variable
        LOAD    sD,sE
        ADD     sD,03
        STORE   s2,(sD)
        ; variable s
        FETCH   s2,3E
        FETCH   s3,3F
        ; store directly
        ; reference
        ; store variable
        LOAD    sD,sE
        SUB     sD,03
        STORE   s2,(sD)
        ADD     sD,01
        STORE   s3,(sD)
        ; variable a
        LOAD    s2,F9
        ADD     s2,sE
        ; store directly
        ; reference
        ; store variable
        LOAD    sD,sE
        SUB     sD,01
        STORE   s2,(sD)
        ; variable a
        LOAD    s2,F9
        ADD     s2,sE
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


        ;================================================
        ; Function main:
_main:
        SUB     sF,01
        STORE   sE,(sF)
        LOAD    sE,sF
        ; constant 2
        LOAD    s2,02
        SUB     sF,01
        STORE   s2,(sF)
        ; constant 1
        LOAD    s2,01
        LOAD    s3,00
        SUB     sF,01
        STORE   s3,(sF)
        SUB     sF,01
        STORE   s2,(sF)
        CALL    _f
        ADD     sF,03
label_1:
        LOAD    sF,sE
        FETCH   sE,(sF)
        ADD     sF,01
        RETURN


        ;========================================================
        ;==  C compiler for Zorv Varnix platform  ==
        ;========================================================

