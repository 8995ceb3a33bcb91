        ;========================================================
        ;==  C to assembler compiler for Zorv Varnix platform  ==
        ;========================================================
        ;
        ;-----------------------------------------------
        ; Memory usage:
        ; adr size typ   variable
        ; ---    0  A101  main()
        ;  63    1  2102  i
        ;-----------------------------------------------

        CONSTANT    _i , 3F


        LOAD    sF,3F
        CALL    _main
main_end:
        JUMP    main_end

        ;================================================
        ; Function main:
_main:
        SUB     sF,01
        STORE   sE,(sF)
        LOAD    sE,sF
        ; constant 0
        LOAD    s2,00
        ; store directly
        ; reference
        ; store variable
        STORE   s2,3F
label_1:
        ; variable i
        FETCH   s2,3F
        ; constant 3
        LOAD    s0,03
        ; less 
        SUB     s2,s0
        SLA     s2
        AND     s2,01
        OR      s2,s2
        JUMP    Z,label_2
        ; variable i
        FETCH   s2,3F
        OR      s2,s2
        JUMP    Z,label_4
        JUMP    label_3 ;continue
        JUMP    label_5
label_4:
label_5:
        ENABLE  INTERRUPT
label_3:
        ; postfix plus
        ; variable i
        FETCH   s2,3F
        ; constant 1
        LOAD    s0,01
        ; i plus 1
        ADD     s2,s0
        ; store directly
        ; reference
        ; store variable
        STORE   s2,3F
        ; constant 1
        LOAD    s0,01
        ; ( &(i) )=((i)+(1)) minus 1
        SUB     s2,s0
        JUMP    label_1
label_2:
label_0:
        LOAD    sF,sE
        FETCH   sE,(sF)
        ADD     sF,01
        RETURN


        ;========================================================
        ;==  C compiler for Zorv Varnix platform  ==
        ;========================================================

