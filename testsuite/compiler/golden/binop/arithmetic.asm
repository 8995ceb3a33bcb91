        ;========================================================
        ;==  C to assembler compiler for Zorv Varnix platform  ==
        ;========================================================
        ;
        ;-----------------------------------------------
        ; Memory usage:
        ; adr size typ   variable
        ; ---    0  A101  main()
        ;  60    1  2902  u
        ;  61    2  2104  i
        ;  63    1  2102  c
        ;-----------------------------------------------

        CONSTANT    _u , 3C
        CONSTANT    _i , 3D
        CONSTANT    _c , 3F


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
        ; variable c
        FETCH   s2,3F
        ; constant 300
        LOAD    s1,01
        LOAD    s0,2C
        LOAD    s3,s2
        AND     s3,80
        JUMP    Z,label_1
        LOAD    s3,FF
label_1:
        ; c plus 300
        ADD     s2,s0
        ADDCY    s3,s1
        ; store directly
        ; reference
        ; store variable
        STORE   s2,3D
        STORE   s3,3E
        ; variable i
        FETCH   s2,3D
        FETCH   s3,3E
        ; variable c
        FETCH   s0,3F
        LOAD    s1,s0
        AND     s1,80
        JUMP    Z,label_2
        LOAD    s1,FF
label_2:
        ; i plus c
        ADD     s2,s0
        ADDCY    s3,s1
        ; store directly
        ; reference
        ; store variable
        STORE   s2,3D
        STORE   s3,3E
        ; variable i
        FETCH   s2,3D
        FETCH   s3,3E
        ; variable c
        FETCH   s0,3F
        LOAD    s1,s0
        AND     s1,80
        JUMP    Z,label_3
        LOAD    s1,FF
label_3:
        ; i minus c
        SUB     s2,s0
        SUBCY    s3,s1
        ; store directly
        ; reference
        ; store variable
        STORE   s2,3D
        STORE   s3,3E
        ; variable c
        FETCH   s2,3F
        SUB     sF,01
        STORE   s2,(sF)
        ; variable i
        FETCH   s2,3D
        FETCH   s3,3E
        ; constant 1
        LOAD    s0,01
        LOAD    s1,00
        ; i plus 1
        ADD     s2,s0
        ADDCY    s3,s1
        FETCH   s0,(sF)
        ADD     sF,01
        LOAD    s1,s0
        AND     s1,80
        JUMP    Z,label_4
        LOAD    s1,FF
label_4:
        ; c minus (i)+(1)
        SUB     s0,s2
        SUBCY    s1,s3
        LOAD    s2,s0
        LOAD    s3,s1
        ; store directly
        ; reference
        ; store variable
        STORE   s2,3D
        STORE   s3,3E
        ; variable c
        FETCH   s2,3F
        ; variable u
        FETCH   s0,3C
        ; and
        AND     s2,s0
        ; store directly
        ; reference
        ; store variable
        STORE   s2,3F
        ; variable i
        FETCH   s2,3D
        FETCH   s3,3E
        ; variable c
        FETCH   s0,3F
        LOAD    s1,s0
        AND     s1,80
        JUMP    Z,label_5
        LOAD    s1,FF
label_5:
        ; or
        OR      s2,s0
        OR      s3,s1
        ; store directly
        ; reference
        ; store variable
        STORE   s2,3D
        STORE   s3,3E
        ; variable i
        FETCH   s2,3D
        FETCH   s3,3E
        ; constant 255
        LOAD    s0,FF
        LOAD    s1,00
        ; xor
        XOR     s2,s0
        XOR     s3,s1
        ; store directly
        ; reference
        ; store variable
        STORE   s2,3D
        STORE   s3,3E
        ; variable c
        FETCH   s2,3F
        ; store directly
        ; reference
        ; store variable
        STORE   s2,3F
        ; variable i
        FETCH   s2,3D
        FETCH   s3,3E
label_0:
        LOAD    sF,sE
        FETCH   sE,(sF)
        ADD     sF,01
        RETURN


        ;========================================================
        ;==  C compiler for Zorv Varnix platform  ==
        ;========================================================

