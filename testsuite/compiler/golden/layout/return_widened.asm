        ;========================================================
        ;==  C to assembler compiler for Zorv Varnix platform  ==
        ;========================================================
        ;
        ;-----------------------------------------------
        ; Memory usage:
        ; adr size typ   variable
        ; ---    0  A101  main()
        ; ---    0  A101  nothing()
        ; ---    1  A102  narrowed()
        ; ---    2  A104  same()
        ; ---    2  A904  fromUnsigned()
        ; ---    2  A104  fromSigned()
        ; ---    2  A104  one()
        ;  60    2  2104  i
        ;  62    1  2902  u
        ;  63    1  2102  c
        ;-----------------------------------------------

        CONSTANT    _i , 3C
        CONSTANT    _u , 3E
        CONSTANT    _c , 3F


        LOAD    sF,3C
        CALL    _main
main_end:
        JUMP    main_end

        ;================================================
        ; Function one:
_one:
        SUB     sF,01
        STORE   sE,(sF)
        LOAD    sE,sF
        ; constant 1
        LOAD    s2,01
        LOAD    s3,00
        JUMP    label_0 ;return
label_0:
        LOAD    sF,sE
        FETCH   sE,(sF)
        ADD     sF,01
        RETURN


        ;================================================
        ; Function fromSigned:
_fromSigned:
        SUB     sF,01
        STORE   sE,(sF)
        LOAD    sE,sF
        ; variable c
        FETCH   s2,3F
        LOAD    s3,s2
        AND     s3,80
        JUMP    Z,label_2
        LOAD    s3,FF
label_2:
        JUMP    label_1 ;return
label_1:
        LOAD    sF,sE
        FETCH   sE,(sF)
        ADD     sF,01
        RETURN


        ;================================================
        ; Function fromUnsigned:
_fromUnsigned:
        SUB     sF,01
        STORE   sE,(sF)
        LOAD    sE,sF
        ; variable u
        FETCH   s2,3E
        LOAD    s3,00
        JUMP    label_3 ;return
label_3:
        LOAD    sF,sE
        FETCH   sE,(sF)
        ADD     sF,01
        RETURN


        ;================================================
        ; Function same:
_same:
        SUB     sF,01
        STORE   sE,(sF)
        LOAD    sE,sF
        ; variable i
        FETCH   s2,3C
        FETCH   s3,3D
        JUMP    label_4 ;return
label_4:
        LOAD    sF,sE
        FETCH   sE,(sF)
        ADD     sF,01
        RETURN


        ;================================================
        ; Function narrowed:
_narrowed:
        SUB     sF,01
        STORE   sE,(sF)
        LOAD    sE,sF
        ; variable i
        FETCH   s2,3C
        FETCH   s3,3D
        JUMP    label_5 ;return
label_5:
        LOAD    sF,sE
        FETCH   sE,(sF)
        ADD     sF,01
        RETURN


        ;================================================
        ; Function nothing:
_nothing:
        SUB     sF,01
        STORE   sE,(sF)
        LOAD    sE,sF
        JUMP    label_6 ;return
label_6:
        LOAD    sF,sE
        FETCH   sE,(sF)
        ADD     sF,01
        RETURN


        ;================================================
        ; Function main:
_main:
        SUB     sF,01
        STORE   sE,(sF)
        LOAD    sE,sF
        CALL    _one
        ; store directly
        ; reference
        ; store variable
        STORE   s2,3C
        STORE   s3,3D
label_7:
        LOAD    sF,sE
        FETCH   sE,(sF)
        ADD     sF,01
        RETURN


        ;========================================================
        ;==  C compiler for Zorv Varnix platform  ==
        ;========================================================

