        ;========================================================
        ;==  C to assembler compiler for Zorv Varnix platform  ==
        ;========================================================
        ;
        ;-----------------------------------------------
        ; Memory usage:
        ; adr size typ   variable
        ; ---    0  A101  main()
        ;  60    2  2104  r
        ;  62    1  2902  u
        ;  63    1  2102  s
        ;-----------------------------------------------

        CONSTANT    _r , 3C
        CONSTANT    _u , 3E
        CONSTANT    _s , 3F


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
        ; variable s
        FETCH   s2,3F
        ; variable u
        FETCH   s0,3E
        ; multiply
        CALL    mult8x7
        ; store directly
        ; reference
        ; store variable
        STORE   s2,3C
        STORE   s3,3D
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

