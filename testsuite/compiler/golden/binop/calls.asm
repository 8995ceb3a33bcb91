        ;========================================================
        ;==  C to assembler compiler for Zorv Varnix platform  ==
        ;========================================================
        ;
        ;-----------------------------------------------
        ; Memory usage:
        ; adr size typ   variable
        ; ---    0  A101  main()
        ; ---    1  A102  h(2482)
        ; ---    2  A104  g()
        ; ---    0  A101  f(2402,2404)
        ;  62    2  2104  r
        ;-----------------------------------------------

        CONSTANT    _r , 3E


        LOAD    sF,3E
        CALL    _main
main_end:
        JUMP    main_end

        ;================================================
        ; Function f:
_f:
        SUB     sF,01
        STORE   sE,(sF)
        LOAD    sE,sF
label_0:
        LOAD    sF,sE
        FETCH   sE,(sF)
        ADD     sF,01
        RETURN


        ;================================================
        ; Function g:
_g:
        SUB     sF,01
        STORE   sE,(sF)
        LOAD    sE,sF
        ; constant 7
        LOAD    s2,07
        LOAD    s3,00
        JUMP    label_1 ;return
label_1:
        LOAD    sF,sE
        FETCH   sE,(sF)
        ADD     sF,01
        RETURN


        ;================================================
        ; Function h:
_h:
        SUB     sF,01
        STORE   sE,(sF)
        LOAD    sE,sF
        ; variable q
        LOAD    sD,sE
        ADD     sD,01
        FETCH   s2,(sD)
        ; dereference
        FETCH   s2,(s2)
        JUMP    label_2 ;return
label_2:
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
        SUB     sF,01 ;stack_sync
        ; constant 2
        LOAD    s2,02
        LOAD    s3,00
        SUB     sF,01
        STORE   s3,(sF)
        SUB     sF,01
        STORE   s2,(sF)
        ; constant 1
        LOAD    s2,01
        SUB     sF,01
        STORE   s2,(sF)
        CALL    _f
        ADD     sF,03
        ; variable c
        LOAD    sD,sE
        SUB     sD,01
        FETCH   s2,(sD)
        LOAD    s3,s2
        AND     s3,80
        JUMP    Z,label_4
        LOAD    s3,FF
label_4:
        SUB     sF,01
        STORE   s3,(sF)
        SUB     sF,01
        STORE   s2,(sF)
        ; variable c
        LOAD    sD,sE
        SUB     sD,01
        FETCH   s2,(sD)
        SUB     sF,01
        STORE   s2,(sF)
        CALL    _f
        ADD     sF,03
        CALL    _g
        ; store directly
        ; reference
        ; store variable
        STORE   s2,3E
        STORE   s3,3F
        CALL    _g
        ; reference
        ; store variable
        LOAD    s2,FF
        ADD     s2,sE
        SUB     sF,01
        STORE   s2,(sF)
        CALL    _h
        ADD     sF,01
        ; store directly
        ; reference
        ; store variable
        LOAD    sD,sE
        SUB     sD,01
        STORE   s2,(sD)
label_3:
        LOAD    sF,sE
        FETCH   sE,(sF)
        ADD     sF,01
        RETURN


        ;========================================================
        ;==  C compiler for Zorv Varnix platform  ==
        ;========================================================

