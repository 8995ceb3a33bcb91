        ;========================================================
        ;==  C to assembler compiler for Zorv Varnix platform  ==
        ;========================================================
        ;
        ;-----------------------------------------------
        ; Memory usage:
        ; adr size typ   variable
        ; ---    0  A101  main()
        ;   3    1  2302  pad
        ;  60    2  2104  r
        ;  62    2  2104  keep - initvalue=5
        ;-----------------------------------------------

        CONSTANT    _pad , 03
        CONSTANT    _r , 3C
        CONSTANT    _keep , 3E


        LOAD    sF,03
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
        ; variable i
        LOAD    sD,sE
        SUB     sD,02
        FETCH   s2,(sD)
        ADD     sD,01
        FETCH   s3,(sD)
        ; constant 1
        LOAD    s0,01
        LOAD    s1,00
        ; i plus 1
        ADD     s2,s0
        ADDCY    s3,s1
        ; store standardly 02 byte(s)
        SUB     sF,01
        STORE   s3,(sF)
        SUB     sF,01
        STORE   s2,(sF)
        ; variable pad
        LOAD    s2,03
        ; variable i
        LOAD    sD,sE
        SUB     sD,02
        FETCH   s0,(sD)
        ADD     sD,01
        FETCH   s1,(sD)
        ADD     s2,s0
        FETCH   s0,(sF)
        ADD     sF,01
        FETCH   s1,(sF)
        ADD     sF,01
        STORE   s0,(s2)
        LOAD    s2,s0
        ; variable keep
        FETCH   s2,3E
        FETCH   s3,3F
        ; store directly
        ; reference
        ; store variable
        STORE   s2,3C
        STORE   s3,3D
label_0:
        LOAD    sF,sE
        FETCH   sE,(sF)
        ADD     sF,01
        RETURN


