        ;========================================================
        ;==  C to assembler compiler for Zorv Varnix platform  ==
        ;========================================================
        ;
        ;-----------------------------------------------
        ; Memory usage:
        ; adr size typ   variable
        ; ---    0  A101  main()
        ;  62    1  2902  b
        ;  63    1  2902  a
        ;-----------------------------------------------

        CONSTANT    _b , 3E
        CONSTANT    _a , 3F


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
        ; variable a
        FETCH   s2,3F
        ; variable b
        FETCH   s0,3E
        ; divide
        CALL    div8x8
        ; store directly
        ; reference
        ; store variable
        STORE   s2,3F
label_0:
        LOAD    sF,sE
        FETCH   sE,(sF)
        ADD     sF,01
        RETURN


div8x8:
        LOAD    s3,00
        OR		 s0,s0
        RETURN  Z
        SL0     s2
        SLA     s3
        LOAD    s1,07
div8x8_l1:
        COMPARE s3,s0
        JUMP    C,div8x8_l2
        SUB     s3,s0
div8x8_l2:
        SLA     s2
        SLA     s3
        SUB     s1,01
        JUMP    NZ,div8x8_l1
        COMPARE s3,s0
        JUMP    C,div8x8_l3
        SUB     s3,s0
div8x8_l3:
        SLA     s2
        XOR     s2,FF
        RETURN

        ;========================================================
        ;==  C compiler for Zorv Varnix platform  ==
        ;========================================================

