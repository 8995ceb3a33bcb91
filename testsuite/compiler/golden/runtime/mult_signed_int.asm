        ;========================================================
        ;==  C to assembler compiler for Zorv Varnix platform  ==
        ;========================================================
        ;
        ;-----------------------------------------------
        ; Memory usage:
        ; adr size typ   variable
        ; ---    0  A101  main()
        ;  60    2  2104  b
        ;  62    2  2104  a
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
        CALL    mult15x15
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


mult15x15:
        TEST    s3,80
        JUMP    Z,mult16x15
        TEST    s1,80
        JUMP    Z,mult15x16
        XOR     s2,FF
        XOR     s3,FF
        ADD     s2,01
        ADDCY    s3,00
        XOR     s0,FF
        XOR     s1,FF
        ADD     s0,01
        ADDCY    s1,00
        JUMP    mult16x15
mult16x15:
        LOAD    s5,s1
        LOAD    s4,s0
        LOAD    s1,s3
        LOAD    s0,s2
        LOAD    s3,00
        LOAD    s2,00
        JUMP    mult15x16_l3
mult15x16:
        LOAD    s5,s3
        LOAD    s4,s2
        LOAD    s3,00
        LOAD    s2,00
mult15x16_l3:
        LOAD    sD,10
mult15x16_l1:
        SL0     s2
        SLA     s3
        SLA     s4
        SLA     s5
        JUMP    NC,mult15x16_l2
        ADD     s2,s0
        ADDCY    s3,s1
mult15x16_l2:
        SUB     sD,01
        JUMP    NZ,mult15x16_l1
        RETURN

        ;========================================================
        ;==  C compiler for Zorv Varnix platform  ==
        ;========================================================

