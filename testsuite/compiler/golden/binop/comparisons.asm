        ;========================================================
        ;==  C to assembler compiler for Zorv Varnix platform  ==
        ;========================================================
        ;
        ;-----------------------------------------------
        ; Memory usage:
        ; adr size typ   variable
        ; ---    0  A101  main()
        ;  57    1  2102  r
        ;  58    2  2104  j
        ;  60    2  2104  i
        ;  62    1  2102  y
        ;  63    1  2102  x
        ;-----------------------------------------------

        CONSTANT    _r , 39
        CONSTANT    _j , 3A
        CONSTANT    _i , 3C
        CONSTANT    _y , 3E
        CONSTANT    _x , 3F


        LOAD    sF,39
        CALL    _main
main_end:
        JUMP    main_end

        ;================================================
        ; Function main:
_main:
        SUB     sF,01
        STORE   sE,(sF)
        LOAD    sE,sF
        ; variable x
        FETCH   s2,3F
        ; variable y
        FETCH   s0,3E
        ; less 
        SUB     s2,s0
        SLA     s2
        AND     s2,01
        ; store directly
        ; reference
        ; store variable
        STORE   s2,39
        ; variable x
        FETCH   s2,3F
        ; variable y
        FETCH   s0,3E
        ; less or equal
        SUB     s0,s2
        SLA     s2
        AND     s2,01
        XOR     s2,01
        ; store directly
        ; reference
        ; store variable
        STORE   s2,39
        ; variable x
        FETCH   s2,3F
        ; variable y
        FETCH   s0,3E
        ; greater 
        SUB     s0,s2
        SLA     s2
        AND     s2,01
        ; store directly
        ; reference
        ; store variable
        STORE   s2,39
        ; variable x
        FETCH   s2,3F
        ; variable y
        FETCH   s0,3E
        ; less
        SUB     s2,s0
        SLA     s2
        AND     s2,01
        XOR     s2,01
        ; store directly
        ; reference
        ; store variable
        STORE   s2,39
        ; variable x
        FETCH   s2,3F
        ; variable y
        FETCH   s0,3E
        ; ==
        XOR     s2,s0
        JUMP    Z,label_1
        LOAD    s2,01
label_1:
        XOR     s2,01
        ; store directly
        ; reference
        ; store variable
        STORE   s2,39
        ; variable x
        FETCH   s2,3F
        ; variable y
        FETCH   s0,3E
        ; !=
        XOR     s2,s0
        JUMP    Z,label_2
        LOAD    s2,01
label_2:
        ; store directly
        ; reference
        ; store variable
        STORE   s2,39
        ; variable i
        FETCH   s2,3C
        FETCH   s3,3D
        ; variable j
        FETCH   s0,3A
        FETCH   s1,3B
        ; less 
        SUB     s2,s0
        SUBCY    s3,s1
        SLA     s2
        AND     s2,01
        ; store directly
        ; reference
        ; store variable
        STORE   s2,39
        ; variable i
        FETCH   s2,3C
        FETCH   s3,3D
        ; variable j
        FETCH   s0,3A
        FETCH   s1,3B
        ; less or equal
        SUB     s0,s2
        SUBCY    s1,s3
        SLA     s2
        AND     s2,01
        XOR     s2,01
        ; store directly
        ; reference
        ; store variable
        STORE   s2,39
        ; variable i
        FETCH   s2,3C
        FETCH   s3,3D
        ; variable j
        FETCH   s0,3A
        FETCH   s1,3B
        ; greater 
        SUB     s0,s2
        SUBCY    s1,s3
        SLA     s2
        AND     s2,01
        ; store directly
        ; reference
        ; store variable
        STORE   s2,39
        ; variable i
        FETCH   s2,3C
        FETCH   s3,3D
        ; variable j
        FETCH   s0,3A
        FETCH   s1,3B
        ; less
        SUB     s2,s0
        SUBCY    s3,s1
        SLA     s2
        AND     s2,01
        XOR     s2,01
        ; store directly
        ; reference
        ; store variable
        STORE   s2,39
        ; variable i
        FETCH   s2,3C
        FETCH   s3,3D
        ; variable j
        FETCH   s0,3A
        FETCH   s1,3B
        ; ==
        XOR     s2,s0
        JUMP    NZ,label_4
        XOR     s3,s1
        JUMP    Z,label_3
label_4:
        LOAD    s2,01
label_3:
        XOR     s2,01
        ; store directly
        ; reference
        ; store variable
        STORE   s2,39
        ; variable i
        FETCH   s2,3C
        FETCH   s3,3D
        ; variable j
        FETCH   s0,3A
        FETCH   s1,3B
        ; !=
        XOR     s2,s0
        JUMP    NZ,label_6
        XOR     s3,s1
        JUMP    Z,label_5
label_6:
        LOAD    s2,01
label_5:
        ; store directly
        ; reference
        ; store variable
        STORE   s2,39
        ; variable x
        FETCH   s2,3F
        SUB     sF,01
        STORE   s2,(sF)
        ; variable y
        FETCH   s2,3E
        ; constant 1
        LOAD    s0,01
        ; y plus 1
        ADD     s2,s0
        FETCH   s0,(sF)
        ADD     sF,01
        ; less 
        SUB     s0,s2
        SLA     s2
        AND     s2,01
        ; store directly
        ; reference
        ; store variable
        STORE   s2,39
        ; variable x
        FETCH   s2,3F
        SUB     sF,01
        STORE   s2,(sF)
        ; variable y
        FETCH   s2,3E
        ; constant 1
        LOAD    s0,01
        ; y plus 1
        ADD     s2,s0
        FETCH   s0,(sF)
        ADD     sF,01
        ; greater 
        SUB     s2,s0
        SLA     s2
        AND     s2,01
        ; store directly
        ; reference
        ; store variable
        STORE   s2,39
        ; variable x
        FETCH   s2,3F
        SUB     sF,01
        STORE   s2,(sF)
        ; variable y
        FETCH   s2,3E
        ; constant 1
        LOAD    s0,01
        ; y plus 1
        ADD     s2,s0
        FETCH   s0,(sF)
        ADD     sF,01
        ; less or equal
        SUB     s2,s0
        SLA     s2
        AND     s2,01
        XOR     s2,01
        ; store directly
        ; reference
        ; store variable
        STORE   s2,39
        ; variable x
        FETCH   s2,3F
        SUB     sF,01
        STORE   s2,(sF)
        ; variable y
        FETCH   s2,3E
        ; constant 1
        LOAD    s0,01
        ; y plus 1
        ADD     s2,s0
        FETCH   s0,(sF)
        ADD     sF,01
        ; less
        SUB     s0,s2
        SLA     s2
        AND     s2,01
        XOR     s2,01
        ; store directly
        ; reference
        ; store variable
        STORE   s2,39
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
        ; less 
        SUB     s0,s2
        SUBCY    s1,s3
        SLA     s2
        AND     s2,01
        ; store directly
        ; reference
        ; store variable
        STORE   s2,39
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
        ; ==
        XOR     s2,s0
        JUMP    NZ,label_8
        XOR     s3,s1
        JUMP    Z,label_7
label_8:
        LOAD    s2,01
label_7:
        XOR     s2,01
        ; store directly
        ; reference
        ; store variable
        STORE   s2,39
        ; variable x
        FETCH   s2,3F
        ; variable y
        FETCH   s0,3E
        ; logical or
        OR      s2,s0
        JUMP    Z,label_9
        LOAD    s2,01
label_9:
        ; store directly
        ; reference
        ; store variable
        STORE   s2,39
        ; variable i
        FETCH   s2,3C
        FETCH   s3,3D
        ; variable j
        FETCH   s0,3A
        FETCH   s1,3B
        ; logical or
        OR      s2,s0
        OR      s3,s2
        OR      s3,s1
        JUMP    Z,label_10
        LOAD    s2,01
label_10:
        ; store directly
        ; reference
        ; store variable
        STORE   s2,39
        ; variable x
        FETCH   s2,3F
        ; variable y
        FETCH   s0,3E
        ; logical and
        OR      s2,s2
        JUMP    Z,label_11
        LOAD    s2,00
        OR      s0,s0
        JUMP    Z,label_11
        LOAD    s2,01
label_11:
        ; store directly
        ; reference
        ; store variable
        STORE   s2,39
        ; variable i
        FETCH   s2,3C
        FETCH   s3,3D
        ; variable j
        FETCH   s0,3A
        FETCH   s1,3B
        ; logical and
        OR      s2,s2
        OR      s2,s3
        JUMP    Z,label_12
        LOAD    s2,00
        OR      s0,s0
        OR      s0,s1
        JUMP    Z,label_12
        LOAD    s2,01
label_12:
        ; store directly
        ; reference
        ; store variable
        STORE   s2,39
label_0:
        LOAD    sF,sE
        FETCH   sE,(sF)
        ADD     sF,01
        RETURN


        ;========================================================
        ;==  C compiler for Zorv Varnix platform  ==
        ;========================================================

