        ;========================================================
        ;==  C to assembler compiler for Zorv Varnix platform  ==
        ;========================================================
        ;
        ;-----------------------------------------------
        ; Memory usage:
        ; adr size typ   variable
        ; ---    0  A101  main()
        ;  61    1  2102  c
        ;  62    2  2104  i
        ;-----------------------------------------------

        CONSTANT    _c , 3D
        CONSTANT    _i , 3E


        LOAD    sF,3D
        CALL    _main
main_end:
        JUMP    main_end

        ;================================================
        ; Function main:
_main:
        SUB     sF,01
        STORE   sE,(sF)
        LOAD    sE,sF
        ; constant 300
        LOAD    s3,01
        LOAD    s2,2C
        ; store directly
        ; reference
        ; store variable
        STORE   s2,3E
        STORE   s3,3F
        ; constant -1
        LOAD    s2,FF
        ; store directly
        ; reference
        ; store variable
        STORE   s2,3D
        ; constant 70000
        LOAD    s3,11
        LOAD    s2,70
        ; store directly
        ; reference
        ; store variable
        STORE   s2,3E
        STORE   s3,3F
        ; constant -1
        LOAD    s2,FF
        ; store directly
        ; reference
        ; store variable
        LOAD    s3,s2
        AND     s3,80
        JUMP    Z,label_1
        LOAD    s3,FF
label_1:
        STORE   s2,3E
        STORE   s3,3F
        ; constant 255
        LOAD    s2,FF
        ; store directly
        ; reference
        ; store variable
        STORE   s2,3D
label_0:
        LOAD    sF,sE
        FETCH   sE,(sF)
        ADD     sF,01
        RETURN


        ;========================================================
        ;==  C compiler for Zorv Varnix platform  ==
        ;========================================================

