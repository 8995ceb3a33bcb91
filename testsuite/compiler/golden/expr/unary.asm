        ;========================================================
        ;==  C to assembler compiler for Zorv Varnix platform  ==
        ;========================================================
        ;
        ;-----------------------------------------------
        ; Memory usage:
        ; adr size typ   variable
        ; ---    0  A101  main()
        ;  58    2  2104  r
        ;  60    1  2902  u
        ;  61    2  2104  i
        ;  63    1  2102  c
        ;-----------------------------------------------

        CONSTANT    _r , 3A
        CONSTANT    _u , 3C
        CONSTANT    _i , 3D
        CONSTANT    _c , 3F


        LOAD    sF,3A
        CALL    _main
main_end:
        JUMP    main_end

        ;================================================
        ; Function main:
_main:
        SUB     sF,01
        STORE   sE,(sF)
        LOAD    sE,sF
        ; unary minus
        ; variable c
        FETCH   s2,3F
        XOR     s2,FF
        ADD     s2,01
        ; store directly
        ; reference
        ; store variable
        STORE   s2,3F
        ; unary minus
        ; variable i
        FETCH   s2,3D
        FETCH   s3,3E
        XOR     s2,FF
        XOR     s3,FF
        ADD     s2,01
        ADDCY    s3,00
        ; store directly
        ; reference
        ; store variable
        STORE   s2,3D
        STORE   s3,3E
        ; unary minus
        ; variable u
        FETCH   s2,3C
        XOR     s2,FF
        ADD     s2,01
        ; store directly
        ; reference
        ; store variable
        LOAD    s3,s2
        AND     s3,80
        JUMP    Z,label_1
        LOAD    s3,FF
label_1:
        STORE   s2,3A
        STORE   s3,3B
        ; bit neg
        ; variable c
        FETCH   s2,3F
        XOR     s2,FF
        ; store directly
        ; reference
        ; store variable
        STORE   s2,3F
        ; bit neg
        ; variable i
        FETCH   s2,3D
        FETCH   s3,3E
        XOR     s2,FF
        XOR     s3,FF
        ; store directly
        ; reference
        ; store variable
        STORE   s2,3D
        STORE   s3,3E
        ; logical neg 
        ; variable c
        FETCH   s2,3F
        OR      s2,s2
        JUMP    Z,label_2
        LOAD    s2,01
label_2:
        XOR     s2,01
        ; store directly
        ; reference
        ; store variable
        STORE   s2,3F
        ; logical neg 
        ; variable i
        FETCH   s2,3D
        FETCH   s3,3E
        OR      s2,s2
        OR      s2,s3
        JUMP    Z,label_3
        LOAD    s2,01
label_3:
        XOR     s2,01
        ; store directly
        ; reference
        ; store variable
        STORE   s2,3F
label_0:
        LOAD    sF,sE
        FETCH   sE,(sF)
        ADD     sF,01
        RETURN


        ;========================================================
        ;==  C compiler for Zorv Varnix platform  ==
        ;========================================================

