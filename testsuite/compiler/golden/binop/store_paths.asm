        ;========================================================
        ;==  C to assembler compiler for Zorv Varnix platform  ==
        ;========================================================
        ;
        ;-----------------------------------------------
        ; Memory usage:
        ; adr size typ   variable
        ; ---    0  A101  main()
        ;  55    2  2104  w
        ;  57    1  2102  v
        ;  58    1  2302  a
        ;  62    1  2184  ip
        ;  63    1  2182  p
        ;-----------------------------------------------

        CONSTANT    _w , 37
        CONSTANT    _v , 39
        CONSTANT    _a , 3A
        CONSTANT    _ip , 3E
        CONSTANT    _p , 3F


        LOAD    sF,37
        CALL    _main
main_end:
        JUMP    main_end

        ;================================================
        ; Function main:
_main:
        SUB     sF,01
        STORE   sE,(sF)
        LOAD    sE,sF
        ; constant 5
        LOAD    s2,05
        ; store simple
        ; variable p
        FETCH   s0,3F
        STORE   s2,(s0)
        ; variable v
        FETCH   s2,39
        ; store directly array
        STORE   s2,3A
        ; variable v
        FETCH   s2,39
        ; store standardly 01 byte(s)
        SUB     sF,01
        STORE   s2,(sF)
        ; variable a
        LOAD    s2,3A
        ; constant 0
        LOAD    s0,00
        ADD     s2,s0
        FETCH   s0,(sF)
        ADD     sF,01
        STORE   s0,(s2)
        LOAD    s2,s0
        ; variable v
        FETCH   s2,39
        ; store standardly 01 byte(s)
        SUB     sF,01
        STORE   s2,(sF)
        ; variable p
        FETCH   s2,3F
        ; constant 1
        LOAD    s0,01
        ADD     s2,s0
        FETCH   s0,(sF)
        ADD     sF,01
        STORE   s0,(s2)
        LOAD    s2,s0
        ; variable w
        FETCH   s2,37
        FETCH   s3,38
        ; store standardly 02 byte(s)
        SUB     sF,01
        STORE   s3,(sF)
        SUB     sF,01
        STORE   s2,(sF)
        ; variable ip
        FETCH   s2,3E
        ; constant 1
        LOAD    s0,01
        ADD     s0,s0
        ADD     s2,s0
        FETCH   s0,(sF)
        ADD     sF,01
        FETCH   s1,(sF)
        ADD     sF,01
        STORE   s0,(s2)
        ADD     s2,1
        STORE   s1,(s2)
        LOAD    s2,s0
        LOAD    s3,s1
        ; variable v
        FETCH   s2,39
        ; store simple
        ; variable ip
        FETCH   s0,3E
        LOAD    s3,s2
        AND     s3,80
        JUMP    Z,label_1
        LOAD    s3,FF
label_1:
        STORE   s2,(s0)
        ADD     s0,1
        STORE   s3,(s0)
        ; variable v
        FETCH   s2,39
        ; store simple
        ; constant 5
        LOAD    s0,05
        STORE   s2,(s0)
label_0:
        LOAD    sF,sE
        FETCH   sE,(sF)
        ADD     sF,01
        RETURN


        ;========================================================
        ;==  C compiler for Zorv Varnix platform  ==
        ;========================================================

