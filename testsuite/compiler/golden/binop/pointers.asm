        ;========================================================
        ;==  C to assembler compiler for Zorv Varnix platform  ==
        ;========================================================
        ;
        ;-----------------------------------------------
        ; Memory usage:
        ; adr size typ   variable
        ; ---    0  A101  main()
        ;  57    1  2102  c
        ;  58    2  2104  i
        ;  60    1  2182  t
        ;  61    1  2182  s
        ;  62    1  2184  q
        ;  63    1  2184  p
        ;-----------------------------------------------

        CONSTANT    _c , 39
        CONSTANT    _i , 3A
        CONSTANT    _t , 3C
        CONSTANT    _s , 3D
        CONSTANT    _q , 3E
        CONSTANT    _p , 3F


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
        ; variable p
        FETCH   s2,3F
        ; constant 1
        LOAD    s0,01
        ADD     s0,s0
        ADD     s2,s0
        ; store directly
        ; reference
        ; store variable
        STORE   s2,3F
        ; constant 1
        LOAD    s2,01
        ; variable p
        FETCH   s0,3F
        ADD     s2,s2
        ADD     s2,s0
        ; store directly
        ; reference
        ; store variable
        STORE   s2,3F
        ; variable p
        FETCH   s2,3F
        ; variable i
        FETCH   s0,3A
        FETCH   s1,3B
        ADD     s0,s0
        SUB     s2,s0
        ; store directly
        ; reference
        ; store variable
        STORE   s2,3F
        ; variable q
        FETCH   s2,3E
        ; variable p
        FETCH   s0,3F
        SUB     s2,s0
        SR0     s2
        ; store directly
        ; reference
        ; store variable
        STORE   s2,39
        ; variable t
        FETCH   s2,3C
        ; variable s
        FETCH   s0,3D
        SUB     s2,s0
        ; store directly
        ; reference
        ; store variable
        STORE   s2,39
        ; variable s
        FETCH   s2,3D
        SUB     sF,01
        STORE   s2,(sF)
        ; variable c
        FETCH   s2,39
        ; constant 1
        LOAD    s0,01
        ; c plus 1
        ADD     s2,s0
        FETCH   s0,(sF)
        ADD     sF,01
        ADD     s2,s0
        ; store directly
        ; reference
        ; store variable
        STORE   s2,3D
        ; variable p
        FETCH   s2,3F
        SUB     sF,01
        STORE   s2,(sF)
        ; variable c
        FETCH   s2,39
        ; constant 1
        LOAD    s0,01
        ; c plus 1
        ADD     s2,s0
        FETCH   s0,(sF)
        ADD     sF,01
        ADD     s2,s2
        SUB     s0,s2
        LOAD    s2,s0
        ; store directly
        ; reference
        ; store variable
        STORE   s2,3F
        ; variable p
        FETCH   s2,3F
        ; variable q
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
        ; variable p
        FETCH   s2,3F
        ; variable q
        FETCH   s0,3E
        ; less 
        SUB     s2,s0
        SLA     s2
        AND     s2,01
        ; store directly
        ; reference
        ; store variable
        STORE   s2,39
        ; variable s
        FETCH   s2,3D
        ; variable t
        FETCH   s0,3C
        ; logical and
        OR      s2,s2
        JUMP    Z,label_2
        LOAD    s2,00
        OR      s0,s0
        JUMP    Z,label_2
        LOAD    s2,01
label_2:
        ; store directly
        ; reference
        ; store variable
        STORE   s2,39
        ; constant 0
        LOAD    s2,00
        ; type conversion 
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

