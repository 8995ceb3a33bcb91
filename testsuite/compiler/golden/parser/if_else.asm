        ;========================================================
        ;==  C to assembler compiler for Zorv Varnix platform  ==
        ;========================================================
        ;
        ;-----------------------------------------------
        ; Memory usage:
        ; adr size typ   variable
        ; ---    0  A101  main()
        ;  62    2  2104  a
        ;-----------------------------------------------

        CONSTANT    _a , 3E


        LOAD    sF,3E
        CALL    _main
main_end:
        JUMP    main_end

        ;================================================
        ; Function main:
_main:
        SUB     sF,01
        STORE   sE,(sF)
        LOAD    sE,sF
        ; variable a
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_1
        ; constant 1
        LOAD    s2,01
        ; store directly
        ; reference
        ; store variable
        LOAD    s3,00
        STORE   s2,3E
        STORE   s3,3F
        JUMP    label_2
label_1:
        ; variable a
        FETCH   s2,3E
        FETCH   s3,3F
        ; constant 2
        LOAD    s0,02
        LOAD    s1,00
        ; ==
        XOR     s2,s0
        JUMP    NZ,label_6
        XOR     s3,s1
        JUMP    Z,label_5
label_6:
        LOAD    s2,01
label_5:
        XOR     s2,01
        OR      s2,s2
        JUMP    Z,label_3
        ; constant 3
        LOAD    s2,03
        ; store directly
        ; reference
        ; store variable
        LOAD    s3,00
        STORE   s2,3E
        STORE   s3,3F
        JUMP    label_4
label_3:
label_4:
label_2:
label_7:
        ; variable a
        FETCH   s2,3E
        FETCH   s3,3F
        ; constant 1
        LOAD    s0,01
        LOAD    s1,00
        ; a minus 1
        SUB     s2,s0
        SUBCY    s3,s1
        ; store directly
        ; reference
        ; store variable
        STORE   s2,3E
        STORE   s3,3F
label_8:
        ; variable a
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    NZ,label_7
label_9:
label_0:
        LOAD    sF,sE
        FETCH   sE,(sF)
        ADD     sF,01
        RETURN


        ;========================================================
        ;==  C compiler for Zorv Varnix platform  ==
        ;========================================================

