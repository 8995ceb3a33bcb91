        ;========================================================
        ;==  C to assembler compiler for Zorv Varnix platform  ==
        ;========================================================
        ;
        ;-----------------------------------------------
        ; Memory usage:
        ; adr size typ   variable
        ; ---    0  A101  main()
        ;  60    2  2904  b
        ;  62    2  2904  a
        ;-----------------------------------------------

        CONSTANT    _b , 3C
        CONSTANT    _a , 3E


        LOAD    sF,3C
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
        FETCH   s2,3E
        FETCH   s3,3F
        ; variable b
        FETCH   s0,3C
        FETCH   s1,3D
        ; multiply
        CALL    mult16x16
        ; store directly
        ; reference
        ; store variable
        STORE   s2,3E
        STORE   s3,3F
label_0:
        LOAD    sF,sE
        FETCH   sE,(sF)
        ADD     sF,01
        RETURN


mult16x16:
        LOAD    s5,s3
        LOAD    s4,s2
        LOAD    s3,00
        LOAD    s2,00
        LOAD    sD,10
mult16x16_l1:
        SL0     s2
        SLA     s3
        SLA     s4
        SLA     s5
        JUMP    NC,mult16x16_l2
        ADD     s2,s0
        ADDCY    s3,s1
mult16x16_l2:
        SUB     sD,01
        JUMP    NZ,mult16x16_l1
        RETURN

        ;========================================================
        ;==  C compiler for Zorv Varnix platform  ==
        ;========================================================

