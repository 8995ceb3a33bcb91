        ;========================================================
        ;==  C to assembler compiler for Zorv Varnix platform  ==
        ;========================================================
        ;
        ;-----------------------------------------------
        ; Memory usage:
        ; adr size typ   variable
        ; ---    0  A101  main()
        ;  56    1  2102  k
        ;  57    1  2302  a
        ;  61    2  2104  i
        ;  63    1  2102  x
        ;-----------------------------------------------

        CONSTANT    _k , 38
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
        ; variable x
        FETCH   s2,3F
        ; constant 2
        LOAD    s0,02
        ; x plus 2
        ADD     s2,s0
        ; store directly
        ; reference
        ; store variable
        STORE   s2,3F
        ; variable i
        FETCH   s2,3D
        FETCH   s3,3E
        ; variable x
        FETCH   s0,3F
        LOAD    s1,s0
        AND     s1,80
        JUMP    Z,label_1
        LOAD    s1,FF
label_1:
        ; i minus x
        SUB     s2,s0
        SUBCY    s3,s1
        ; store directly
        ; reference
        ; store variable
        STORE   s2,3D
        STORE   s3,3E
        ; variable i
        FETCH   s2,3D
        FETCH   s3,3E
        ; constant 3
        LOAD    s0,03
        LOAD    s1,00
        ; multiply
        CALL    mult15x16
        ; store directly
        ; reference
        ; store variable
        STORE   s2,3D
        STORE   s3,3E
        ; variable x
        FETCH   s2,3F
        ; constant 1
        LOAD    s0,01
        ; shift left
        SL0     s2
        ; store directly
        ; reference
        ; store variable
        STORE   s2,3F
        ; variable a
        LOAD    s2,39
        ; variable k
        FETCH   s0,38
        ADD     s2,s0
        ; dereference
        FETCH   s2,(s2)
        ; constant 1
        LOAD    s0,01
        ;  *((a)+(k))  plus 1
        ADD     s2,s0
        ; store standardly 01 byte(s)
        SUB     sF,01
        STORE   s2,(sF)
        ; variable a
        LOAD    s2,39
        ; variable k
        FETCH   s0,38
        ADD     s2,s0
        FETCH   s0,(sF)
        ADD     sF,01
        STORE   s0,(s2)
        LOAD    s2,s0
        ; constant 5
        LOAD    s2,05
        ; store directly
        ; reference
        ; store variable
        LOAD    s3,00
        STORE   s2,3D
        STORE   s3,3E
        ; store directly
        ; reference
        ; store variable
        STORE   s2,3F
label_0:
        LOAD    sF,sE
        FETCH   sE,(sF)
        ADD     sF,01
        RETURN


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

        ;========================================================
        ;==  C compiler for Zorv Varnix platform  ==
        ;========================================================

