        ;========================================================
        ;==  C to assembler compiler for Zorv Varnix platform  ==
        ;========================================================
        ;
        ;-----------------------------------------------
        ; Memory usage:
        ; adr size typ   variable
        ; ---    0  A101  main()
        ;  60    1  2902  u
        ;  61    1  2102  c
        ;  62    2  2104  i
        ;-----------------------------------------------

        CONSTANT    _u , 3C
        CONSTANT    _c , 3D
        CONSTANT    _i , 3E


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
        FETCH   s2,3D
        ; type conversion 
        LOAD    s3,s2
        AND     s3,80
        JUMP    Z,label_1
        LOAD    s3,FF
label_1:
        ; store directly
        ; reference
        ; store variable
        STORE   s2,3E
        STORE   s3,3F
        ; variable u
        FETCH   s2,3C
        ; type conversion 
        LOAD    s3,00
        ; store directly
        ; reference
        ; store variable
        STORE   s2,3E
        STORE   s3,3F
        ; variable i
        FETCH   s2,3E
        FETCH   s3,3F
        ; type conversion 
        ; store directly
        ; reference
        ; store variable
        STORE   s2,3D
        ; variable i
        FETCH   s2,3E
        FETCH   s3,3F
        ; variable c
        FETCH   s0,3D
        ; type conversion 
        LOAD    s1,s0
        AND     s1,80
        JUMP    Z,label_2
        LOAD    s1,FF
label_2:
        ; i plus (cast 9220)
        ADD     s2,s0
        ADDCY    s3,s1
        ; store directly
        ; reference
        ; store variable
        STORE   s2,3E
        STORE   s3,3F
        ; unary minus
        ; constant 1
        LOAD    s2,01
        XOR     s2,FF
        ADD     s2,01
        ; type conversion 
        LOAD    s3,s2
        AND     s3,80
        JUMP    Z,label_3
        LOAD    s3,FF
label_3:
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


        ;========================================================
        ;==  C compiler for Zorv Varnix platform  ==
        ;========================================================

