        ;========================================================
        ;==  C to assembler compiler for Zorv Varnix platform  ==
        ;========================================================
        ;
        ;-----------------------------------------------
        ; Memory usage:
        ; adr size typ   variable
        ; ---    0  A101  main()
        ;  56    1  2102  r
        ;  57    1  2302  a
        ;  61    2  2104  i
        ;  63    1  2102  x
        ;-----------------------------------------------

        CONSTANT    _r , 38
        CONSTANT    _a , 39
        CONSTANT    _i , 3D
        CONSTANT    _x , 3F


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
        ; postfix plus
        ; variable x
        FETCH   s2,3F
        ; constant 1
        LOAD    s0,01
        ; x plus 1
        ADD     s2,s0
        ; store directly
        ; reference
        ; store variable
        STORE   s2,3F
        ; constant 1
        LOAD    s0,01
        ; ( &(x) )=((x)+(1)) minus 1
        SUB     s2,s0
        ; prefix plus
        ; variable i
        FETCH   s2,3D
        FETCH   s3,3E
        ; constant 1
        LOAD    s0,01
        LOAD    s1,00
        ; i plus 1
        ADD     s2,s0
        ADDCY    s3,s1
        ; store directly
        ; reference
        ; store variable
        STORE   s2,3D
        STORE   s3,3E
        ; prefix minus
        ; variable x
        FETCH   s2,3F
        ; constant 1
        LOAD    s0,01
        ; x minus 1
        SUB     s2,s0
        ; store directly
        ; reference
        ; store variable
        STORE   s2,3F
        ; postfix minus
        ; variable i
        FETCH   s2,3D
        FETCH   s3,3E
        ; constant 1
        LOAD    s0,01
        LOAD    s1,00
        ; i minus 1
        SUB     s2,s0
        SUBCY    s3,s1
        ; store directly
        ; reference
        ; store variable
        STORE   s2,3D
        STORE   s3,3E
        ; constant 1
        LOAD    s0,01
        LOAD    s1,00
        ; ( &(i) )=((i)-(1)) plus 1
        ADD     s2,s0
        ADDCY    s3,s1
        ; store directly
        ; reference
        ; store variable
        STORE   s2,38
        ; prefix plus
        ; variable a
        LOAD    s2,39
        ; variable x
        FETCH   s0,3F
        ADD     s2,s0
        ; dereference
        FETCH   s2,(s2)
        ; constant 1
        LOAD    s0,01
        ;  *((a)+(x))  plus 1
        ADD     s2,s0
        ; store standardly 01 byte(s)
        SUB     sF,01
        STORE   s2,(sF)
        ; variable a
        LOAD    s2,39
        ; variable x
        FETCH   s0,3F
        ADD     s2,s0
        FETCH   s0,(sF)
        ADD     sF,01
        STORE   s0,(s2)
        LOAD    s2,s0
        ; store directly
        ; reference
        ; store variable
        STORE   s2,38
label_0:
        LOAD    sF,sE
        FETCH   sE,(sF)
        ADD     sF,01
        RETURN


        ;========================================================
        ;==  C compiler for Zorv Varnix platform  ==
        ;========================================================

