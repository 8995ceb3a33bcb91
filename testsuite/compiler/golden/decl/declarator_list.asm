        ;========================================================
        ;==  C to assembler compiler for Zorv Varnix platform  ==
        ;========================================================
        ;
        ;-----------------------------------------------
        ; Memory usage:
        ; adr size typ   variable
        ; ---    0  A101  main()
        ;  55    2  2304  b
        ;  61    1  2184  p
        ;  62    2  2104  a
        ;-----------------------------------------------

        CONSTANT    _b , 37
        CONSTANT    _p , 3D
        CONSTANT    _a , 3E


        LOAD    sF,35
        CALL    _main
main_end:
        JUMP    main_end

        ;================================================
        ; Function main:
_main:
        SUB     sF,01
        STORE   sE,(sF)
        LOAD    sE,sF
        SUB     sF,02 ;stack_sync
        ; constant 1
        LOAD    s2,01
        ; store directly
        ; reference
        ; store variable
        LOAD    s3,00
        LOAD    sD,sE
        SUB     sD,02
        STORE   s2,(sD)
        ADD     sD,01
        STORE   s3,(sD)
        SUB     sF,02 ;stack_sync
        ; constant 2
        LOAD    s2,02
        ; store directly
        ; reference
        ; store variable
        LOAD    s3,00
        LOAD    sD,sE
        SUB     sD,04
        STORE   s2,(sD)
        ADD     sD,01
        STORE   s3,(sD)
        SUB     sF,05 ;stack_sync
        ; variable d
        LOAD    sD,sE
        SUB     sD,04
        FETCH   s2,(sD)
        ADD     sD,01
        FETCH   s3,(sD)
        ; constant 3
        LOAD    s0,03
        LOAD    s1,00
        ; d plus 3
        ADD     s2,s0
        ADDCY    s3,s1
        ; variable s
        FETCH   s0,35
        FETCH   s1,36
        ; (d)+(3) plus s
        ADD     s2,s0
        ADDCY    s3,s1
        ; store directly
        ; reference
        ; store variable
        LOAD    sD,sE
        SUB     sD,02
        STORE   s2,(sD)
        ADD     sD,01
        STORE   s3,(sD)
label_0:
        LOAD    sF,sE
        FETCH   sE,(sF)
        ADD     sF,01
        RETURN


        ;========================================================
        ;==  C compiler for Zorv Varnix platform  ==
        ;========================================================

