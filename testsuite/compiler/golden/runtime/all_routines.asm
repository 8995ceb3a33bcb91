        ;========================================================
        ;==  C to assembler compiler for Zorv Varnix platform  ==
        ;========================================================
        ;
        ;-----------------------------------------------
        ; Memory usage:
        ; adr size typ   variable
        ; ---    0  A101  main()
        ;  56    2  2104  r
        ;  58    1  2902  uc
        ;  59    1  2102  sc
        ;  60    2  2904  ui
        ;  62    2  2104  si
        ;-----------------------------------------------

        CONSTANT    _r , 38
        CONSTANT    _uc , 3A
        CONSTANT    _sc , 3B
        CONSTANT    _ui , 3C
        CONSTANT    _si , 3E


        LOAD    sF,38
        CALL    _main
main_end:
        JUMP    main_end

        ;================================================
        ; Function main:
_main:
        SUB     sF,01
        STORE   sE,(sF)
        LOAD    sE,sF
        ; variable si
        FETCH   s2,3E
        FETCH   s3,3F
        ; variable si
        FETCH   s0,3E
        FETCH   s1,3F
        ; divide
        LOAD    sD,00
        TEST    s3,80
        JUMP    Z,label_1
        XOR     s2,FF
        XOR     s3,FF
        ADD     s2,01
        ADDCY    s3,00
        XOR     sD,01
label_1:
        TEST    s1,80
        JUMP    Z,label_2
        XOR     s0,FF
        XOR     s1,FF
        ADD     s0,01
        ADDCY    s1,00
        XOR     sD,01
label_2:
        SUB     sF,01
        STORE   sD,(sF)
        CALL    div16x16
        FETCH   sD,(sF)
        ADD     sF,01
        TEST    sD,01
        JUMP    Z,label_3
        XOR     s2,FF
        XOR     s3,FF
        ADD     s2,01
        ADDCY    s3,00
label_3:
        ; store directly
        ; reference
        ; store variable
        STORE   s2,38
        STORE   s3,39
        ; variable sc
        FETCH   s2,3B
        ; variable uc
        FETCH   s0,3A
        ; modulo
        LOAD    sD,00
        TEST    s2,80
        JUMP    Z,label_4
        XOR     s2,FF
        ADD     s2,01
        XOR     sD,01
label_4:
        CALL    div8x8
        LOAD    s2,s3
        TEST    sD,01
        JUMP    Z,label_5
        XOR     s2,FF
        ADD     s2,01
label_5:
        ; store directly
        ; reference
        ; store variable
        LOAD    s3,s2
        AND     s3,80
        JUMP    Z,label_6
        LOAD    s3,FF
label_6:
        STORE   s2,38
        STORE   s3,39
        ; variable sc
        FETCH   s2,3B
        ; variable sc
        FETCH   s0,3B
        ; multiply
        CALL    mult7x7
        ; store directly
        ; reference
        ; store variable
        STORE   s2,38
        STORE   s3,39
        ; variable uc
        FETCH   s2,3A
        ; variable uc
        FETCH   s0,3A
        ; multiply
        CALL    mult8x8
        ; store directly
        ; reference
        ; store variable
        STORE   s2,38
        STORE   s3,39
        ; variable ui
        FETCH   s2,3C
        FETCH   s3,3D
        ; variable si
        FETCH   s0,3E
        FETCH   s1,3F
        ; multiply
        CALL    mult16x15
        ; store directly
        ; reference
        ; store variable
        STORE   s2,38
        STORE   s3,39
        ; variable ui
        FETCH   s2,3C
        FETCH   s3,3D
        ; variable ui
        FETCH   s0,3C
        FETCH   s1,3D
        ; multiply
        CALL    mult16x16
        ; store directly
        ; reference
        ; store variable
        STORE   s2,38
        STORE   s3,39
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

mult8x8:
        LOAD    s1,s2
        LOAD    s2,00
        LOAD    s3,s0
        LOAD    s0,08
mult8x8_l1:
        SL0     s2
        SLA     s3
        JUMP    NC,mult8x8_l2
        ADD     s2,s1
        ADDCY    s3,00
mult8x8_l2:
        SUB     s0,01
        JUMP    NZ,mult8x8_l1
        RETURN

mult7x7:
        TEST    s2,80
        JUMP    Z,mult7x8
        TEST    s0,80
        JUMP    Z,mult8x7
        XOR     s2,FF
        ADD     s2,01
        XOR     s0,FF
        ADD     s0,01
        LOAD    s1,s2
        LOAD    s2,00
        LOAD    s3,s0
        LOAD    s0,0E
        JUMP    mult7x8_l1
mult8x7:
        LOAD    s1,s0
        LOAD    s3,s2
        LOAD    s2,00
        JUMP    mult7x8_l0
mult7x8:
        LOAD    s1,s2
        LOAD    s2,00
        LOAD    s3,s0
mult7x8_l0:
        LOAD    s0,s3
        SL0     s0
        LOAD    s0,07
        SLA     s0
mult7x8_l1:
        SL0     s2
        SLA     s3
        JUMP    NC,mult7x8_l2
        ADD     s2,s1
        ADDCY    s3,00
mult7x8_l2:
        SUB     s0,02
        JUMP    NC,mult7x8_l1
        TEST    s0,01
        RETURN  Z
        SUB     s3,s1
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

div16x16:
        LOAD    s4,00
        LOAD    s5,00
        LOAD    sD,s0
        OR      sD,s1
        RETURN  Z
        SL0     s2
        SLA     s3
        SLA     s4
        SLA     s5
        LOAD    sD,0F
div16x16_l1:
        COMPARE s5,s1
        JUMP    C,div16x16_l2
        JUMP    NZ,div16x16_l4
        COMPARE s4,s0
        JUMP    C,div16x16_l2
div16x16_l4:
        SUB     s4,s0
        SUBCY    s5,s1
div16x16_l2:
        SLA     s2
        SLA     s3
        SLA     s4
        SLA     s5
        SUB     sD,01
        JUMP    NZ,div16x16_l1
        COMPARE s5,s1
        JUMP    C,div16x16_l3
        JUMP    NZ,div16x16_l5
        COMPARE s4,s0
        JUMP    C,div16x16_l3
div16x16_l5:
        SUB     s4,s0
        SUBCY    s5,s1
div16x16_l3:
        SLA     s2
        SLA     s3
        XOR     s2,FF
        XOR     s3,FF
        RETURN

        ;========================================================
        ;==  C compiler for Zorv Varnix platform  ==
        ;========================================================

