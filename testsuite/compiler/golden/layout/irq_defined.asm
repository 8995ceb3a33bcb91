        ;========================================================
        ;==  C to assembler compiler for Zorv Varnix platform  ==
        ;========================================================
        ;
        ;-----------------------------------------------
        ; Memory usage:
        ; adr size typ   variable
        ; ---    1  A102  my_irq()
        ; ---    0  A101  main()
        ;  63    1  2102  flag
        ;-----------------------------------------------

        CONSTANT    _flag , 3F


        LOAD    sF,3F
        CALL    _main
main_end:
        JUMP    main_end

irq1:
        LOAD    s6,s4
        LOAD    s7,s5
        LOAD    s8,s0
        LOAD    s9,s1
        LOAD    sA,s2
        LOAD    sB,s3
        LOAD    sC,sD
        CALL    _my_irq
        OR      s2,s2
        LOAD    sD,sC
        LOAD    s3,sB
        LOAD    s2,sA
        LOAD    s1,s9
        LOAD    s0,s8
        LOAD    s5,s7
        LOAD    s4,s6
        JUMP    Z,irq0
        RETURNI ENABLE


irq0:
        RETURNI DISABLE


        ;================================================
        ; Function main:
_main:
        SUB     sF,01
        STORE   sE,(sF)
        LOAD    sE,sF
label_1:
        ENABLE  INTERRUPT
        JUMP    label_1
label_2:
label_0:
        LOAD    sF,sE
        FETCH   sE,(sF)
        ADD     sF,01
        RETURN


        ;================================================
        ; Function my_irq:
_my_irq:
        SUB     sF,01
        STORE   sE,(sF)
        LOAD    sE,sF
        ; constant 1
        LOAD    s2,01
        ; store directly
        ; reference
        ; store variable
        STORE   s2,3F
        ; variable flag
        FETCH   s2,3F
        JUMP    label_3 ;return
label_3:
        LOAD    sF,sE
        FETCH   sE,(sF)
        ADD     sF,01
        RETURN


        ADDRESS 3FF
        JUMP    irq1

        ;========================================================
        ;==  C compiler for Zorv Varnix platform  ==
        ;========================================================

