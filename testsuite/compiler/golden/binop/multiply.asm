        ;========================================================
        ;==  C to assembler compiler for Zorv Varnix platform  ==
        ;========================================================
        ;
        ;-----------------------------------------------
        ; Memory usage:
        ; adr size typ   variable
        ; ---    0  A101  main()
        ;  50    2  2104  r
        ;  52    2  2104  sd
        ;  54    2  2104  sc
        ;  56    2  2904  ud
        ;  58    2  2904  uc
        ;  60    1  2102  sb
        ;  61    1  2102  sa
        ;  62    1  2902  ub
        ;  63    1  2902  ua
        ;-----------------------------------------------

        CONSTANT    _r , 32
        CONSTANT    _sd , 34
        CONSTANT    _sc , 36
        CONSTANT    _ud , 38
        CONSTANT    _uc , 3A
        CONSTANT    _sb , 3C
        CONSTANT    _sa , 3D
        CONSTANT    _ub , 3E
        CONSTANT    _ua , 3F


        LOAD    sF,32
        CALL    _main
main_end:
        JUMP    main_end

        ;================================================
        ; Function main:
_main:
        SUB     sF,01
        STORE   sE,(sF)
        LOAD    sE,sF
        ; variable ua
        FETCH   s2,3F
        ; variable ub
        FETCH   s0,3E
        ; multiply
        CALL    mult8x8
        ; store directly
        ; reference
        ; store variable
        STORE   s2,32
        STORE   s3,33
        ; variable sa
        FETCH   s2,3D
        ; variable ub
        FETCH   s0,3E
        ; multiply
        CALL    mult8x7
        ; store directly
        ; reference
        ; store variable
        STORE   s2,32
        STORE   s3,33
        ; variable ua
        FETCH   s2,3F
        ; variable sb
        FETCH   s0,3C
        ; multiply
        CALL    mult7x8
        ; store directly
        ; reference
        ; store variable
        STORE   s2,32
        STORE   s3,33
        ; variable sa
        FETCH   s2,3D
        ; variable sb
        FETCH   s0,3C
        ; multiply
        CALL    mult7x7
        ; store directly
        ; reference
        ; store variable
        STORE   s2,32
        STORE   s3,33
        ; variable uc
        FETCH   s2,3A
        FETCH   s3,3B
        ; variable ud
        FETCH   s0,38
        FETCH   s1,39
        ; multiply
        CALL    mult16x16
        ; store directly
        ; reference
        ; store variable
        STORE   s2,32
        STORE   s3,33
        ; variable sc
        FETCH   s2,36
        FETCH   s3,37
        ; variable ud
        FETCH   s0,38
        FETCH   s1,39
        ; multiply
        CALL    mult15x16
        ; store directly
        ; reference
        ; store variable
        STORE   s2,32
        STORE   s3,33
        ; variable uc
        FETCH   s2,3A
        FETCH   s3,3B
        ; variable sd
        FETCH   s0,34
        FETCH   s1,35
        ; multiply
        CALL    mult16x15
        ; store directly
        ; reference
        ; store variable
        STORE   s2,32
        STORE   s3,33
        ; variable sc
        FETCH   s2,36
        FETCH   s3,37
        ; variable sd
        FETCH   s0,34
        FETCH   s1,35
        ; multiply
        CALL    mult15x15
        ; store directly
        ; reference
        ; store variable
        STORE   s2,32
        STORE   s3,33
        ; variable ua
        FETCH   s2,3F
        SUB     sF,01
        STORE   s2,(sF)
        ; variable sb
        FETCH   s2,3C
        ; constant 1
        LOAD    s0,01
        ; sb plus 1
        ADD     s2,s0
        FETCH   s0,(sF)
        ADD     sF,01
        ; multiply
        CALL    mult8x7
        ; store directly
        ; reference
        ; store variable
        STORE   s2,32
        STORE   s3,33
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

        ;========================================================
        ;==  C compiler for Zorv Varnix platform  ==
        ;========================================================

