        ;========================================================
        ;==  C to assembler compiler for Zorv Varnix platform  ==
        ;========================================================
        ;
        ;-----------------------------------------------
        ; Memory usage:
        ; adr size typ   variable
        ; ---    0  A101  main()
        ;  52    2  2904  z
        ;  54    2  2904  w
        ;  56    1  2902  v
        ;  57    1  2902  u
        ;  58    2  2104  j
        ;  60    2  2104  i
        ;  62    1  2102  b
        ;  63    1  2102  a
        ;-----------------------------------------------

        CONSTANT    _z , 34
        CONSTANT    _w , 36
        CONSTANT    _v , 38
        CONSTANT    _u , 39
        CONSTANT    _j , 3A
        CONSTANT    _i , 3C
        CONSTANT    _b , 3E
        CONSTANT    _a , 3F


        LOAD    sF,34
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
        LOAD    sD,00
        TEST    s2,80
        JUMP    Z,label_1
        XOR     s2,FF
        ADD     s2,01
        XOR     sD,01
label_1:
        TEST    s0,80
        JUMP    Z,label_2
        XOR     s0,FF
        ADD     s0,01
        XOR     sD,01
label_2:
        CALL    div8x8
        TEST    sD,01
        JUMP    Z,label_3
        XOR     s2,FF
        ADD     s2,01
label_3:
        ; store directly
        ; reference
        ; store variable
        STORE   s2,3F
        ; variable a
        FETCH   s2,3F
        ; variable b
        FETCH   s0,3E
        ; modulo
        LOAD    sD,00
        TEST    s2,80
        JUMP    Z,label_4
        XOR     s2,FF
        ADD     s2,01
        XOR     sD,01
label_4:
        TEST    s0,80
        JUMP    Z,label_5
        XOR     s0,FF
        ADD     s0,01
label_5:
        CALL    div8x8
        LOAD    s2,s3
        TEST    sD,01
        JUMP    Z,label_6
        XOR     s2,FF
        ADD     s2,01
label_6:
        ; store directly
        ; reference
        ; store variable
        STORE   s2,3F
        ; variable i
        FETCH   s2,3C
        FETCH   s3,3D
        ; variable j
        FETCH   s0,3A
        FETCH   s1,3B
        ; divide
        LOAD    sD,00
        TEST    s3,80
        JUMP    Z,label_7
        XOR     s2,FF
        XOR     s3,FF
        ADD     s2,01
        ADDCY    s3,00
        XOR     sD,01
label_7:
        TEST    s1,80
        JUMP    Z,label_8
        XOR     s0,FF
        XOR     s1,FF
        ADD     s0,01
        ADDCY    s1,00
        XOR     sD,01
label_8:
        SUB     sF,01
        STORE   sD,(sF)
        CALL    div16x16
        FETCH   sD,(sF)
        ADD     sF,01
        TEST    sD,01
        JUMP    Z,label_9
        XOR     s2,FF
        XOR     s3,FF
        ADD     s2,01
        ADDCY    s3,00
label_9:
        ; store directly
        ; reference
        ; store variable
        STORE   s2,3C
        STORE   s3,3D
        ; variable i
        FETCH   s2,3C
        FETCH   s3,3D
        ; variable j
        FETCH   s0,3A
        FETCH   s1,3B
        ; modulo
        LOAD    sD,00
        TEST    s3,80
        JUMP    Z,label_10
        XOR     s2,FF
        XOR     s3,FF
        ADD     s2,01
        ADDCY    s3,00
        XOR     sD,01
label_10:
        TEST    s1,80
        JUMP    Z,label_11
        XOR     s0,FF
        XOR     s1,FF
        ADD     s0,01
        ADDCY    s1,00
label_11:
        SUB     sF,01
        STORE   sD,(sF)
        CALL    div16x16
        FETCH   sD,(sF)
        ADD     sF,01
        LOAD    s2,s4
        LOAD    s3,s5
        TEST    sD,01
        JUMP    Z,label_12
        XOR     s2,FF
        XOR     s3,FF
        ADD     s2,01
        ADDCY    s3,00
label_12:
        ; store directly
        ; reference
        ; store variable
        STORE   s2,3C
        STORE   s3,3D
        ; variable u
        FETCH   s2,39
        ; variable v
        FETCH   s0,38
        ; divide
        CALL    div8x8
        ; store directly
        ; reference
        ; store variable
        STORE   s2,39
        ; variable u
        FETCH   s2,39
        ; variable v
        FETCH   s0,38
        ; modulo
        CALL    div8x8
        LOAD    s2,s3
        ; store directly
        ; reference
        ; store variable
        STORE   s2,39
        ; variable w
        FETCH   s2,36
        FETCH   s3,37
        ; variable z
        FETCH   s0,34
        FETCH   s1,35
        ; divide
        CALL    div16x16
        ; store directly
        ; reference
        ; store variable
        STORE   s2,36
        STORE   s3,37
        ; variable w
        FETCH   s2,36
        FETCH   s3,37
        ; variable z
        FETCH   s0,34
        FETCH   s1,35
        ; modulo
        CALL    div16x16
        LOAD    s2,s4
        LOAD    s3,s5
        ; store directly
        ; reference
        ; store variable
        STORE   s2,36
        STORE   s3,37
        ; variable u
        FETCH   s2,39
        ; variable b
        FETCH   s0,3E
        ; divide
        LOAD    sD,00
        TEST    s0,80
        JUMP    Z,label_13
        XOR     s0,FF
        ADD     s0,01
        XOR     sD,01
label_13:
        CALL    div8x8
        TEST    sD,01
        JUMP    Z,label_14
        XOR     s2,FF
        ADD     s2,01
label_14:
        ; store directly
        ; reference
        ; store variable
        STORE   s2,3F
        ; variable a
        FETCH   s2,3F
        ; variable v
        FETCH   s0,38
        ; modulo
        LOAD    sD,00
        TEST    s2,80
        JUMP    Z,label_15
        XOR     s2,FF
        ADD     s2,01
        XOR     sD,01
label_15:
        CALL    div8x8
        LOAD    s2,s3
        TEST    sD,01
        JUMP    Z,label_16
        XOR     s2,FF
        ADD     s2,01
label_16:
        ; store directly
        ; reference
        ; store variable
        STORE   s2,3F
        ; variable a
        FETCH   s2,3F
        SUB     sF,01
        STORE   s2,(sF)
        ; variable b
        FETCH   s2,3E
        ; constant 1
        LOAD    s0,01
        ; b plus 1
        ADD     s2,s0
        FETCH   s0,(sF)
        ADD     sF,01
        ; divide
        LOAD    sD,s0
        LOAD    s0,s2
        LOAD    s2,sD
        LOAD    sD,00
        TEST    s2,80
        JUMP    Z,label_17
        XOR     s2,FF
        ADD     s2,01
        XOR     sD,01
label_17:
        TEST    s0,80
        JUMP    Z,label_18
        XOR     s0,FF
        ADD     s0,01
        XOR     sD,01
label_18:
        CALL    div8x8
        TEST    sD,01
        JUMP    Z,label_19
        XOR     s2,FF
        ADD     s2,01
label_19:
        ; store directly
        ; reference
        ; store variable
        STORE   s2,3F
        ; variable i
        FETCH   s2,3C
        FETCH   s3,3D
        SUB     sF,01
        STORE   s3,(sF)
        SUB     sF,01
        STORE   s2,(sF)
        ; variable j
        FETCH   s2,3A
        FETCH   s3,3B
        ; constant 1
        LOAD    s0,01
        LOAD    s1,00
        ; j plus 1
        ADD     s2,s0
        ADDCY    s3,s1
        FETCH   s0,(sF)
        ADD     sF,01
        FETCH   s1,(sF)
        ADD     sF,01
        ; modulo
        LOAD    sD,s0
        LOAD    s0,s2
        LOAD    s2,sD
        LOAD    sD,s1
        LOAD    s1,s3
        LOAD    s3,sD
        LOAD    sD,00
        TEST    s3,80
        JUMP    Z,label_20
        XOR     s2,FF
        XOR     s3,FF
        ADD     s2,01
        ADDCY    s3,00
        XOR     sD,01
label_20:
        TEST    s1,80
        JUMP    Z,label_21
        XOR     s0,FF
        XOR     s1,FF
        ADD     s0,01
        ADDCY    s1,00
label_21:
        SUB     sF,01
        STORE   sD,(sF)
        CALL    div16x16
        FETCH   sD,(sF)
        ADD     sF,01
        LOAD    s2,s4
        LOAD    s3,s5
        TEST    sD,01
        JUMP    Z,label_22
        XOR     s2,FF
        XOR     s3,FF
        ADD     s2,01
        ADDCY    s3,00
label_22:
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

