        ;========================================================
        ;==  C to assembler compiler for Zorv Varnix platform  ==
        ;========================================================
        ;
        ;-----------------------------------------------
        ; Memory usage:
        ; adr size typ   variable
        ; ---    0  A101  main()
        ;  60    1  2302  a
        ;-----------------------------------------------

        CONSTANT    _a , 3C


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
        ; address computed once
        ; variable a
        LOAD    s2,3C
        SUB     sF,01
        STORE   s2,(sF)
        CALL    _g
        FETCH   s0,(sF)
        ADD     sF,01
        ADD     s2,s0
        SUB     sF,01
        STORE   s2,(sF)
        FETCH   s2,(sF)
        ; dereference
        FETCH   s2,(s2)
        ; constant 2
        LOAD    s0,02
        ; multiply
        CALL    mult8x7
        ; store by the computed address
        FETCH   s0,(sF)
        ADD     sF,01
        STORE   s2,(s0)
label_0:
        LOAD    sF,sE
        FETCH   sE,(sF)
        ADD     sF,01
        RETURN


mult8x7:
        LOAD    s1,s0
        LOAD    s3,s2
        LOAD    s2,00
        JUMP    mult7x8_l0
mult7x8:
        LOAD    s1,s2
        LOAD    s2,00
        LOAD    s3,s0
mult7x8_l0:
        LOAD    s0,s3
        SL0     s0
        LOAD    s0,07
        SLA     s0
mult7x8_l1:
        SL0     s2
        SLA     s3
        JUMP    NC,mult7x8_l2
        ADD     s2,s1
        ADDCY    s3,00
mult7x8_l2:
        SUB     s0,02
        JUMP    NC,mult7x8_l1
        TEST    s0,01
        RETURN  Z
        SUB     s3,s1
        RETURN

        ;========================================================
        ;==  C compiler for Zorv Varnix platform  ==
        ;========================================================

