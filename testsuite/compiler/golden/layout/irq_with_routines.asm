        ;========================================================
        ;==  C to assembler compiler for Zorv Varnix platform  ==
        ;========================================================
        ;
        ;-----------------------------------------------
        ; Memory usage:
        ; adr size typ   variable
        ; ---    0  A101  main()
        ; ---    1  A102  my_irq()
        ;  62    2  2104  n
        ;-----------------------------------------------

        CONSTANT    _n , 3E


        LOAD    sF,3E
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
        ; Function my_irq:
_my_irq:
        SUB     sF,01
        STORE   sE,(sF)
        LOAD    sE,sF
        ; variable n
        FETCH   s2,3E
        FETCH   s3,3F
        ; constant 3
        LOAD    s0,03
        LOAD    s1,00
        ; multiply
        CALL    mult15x16
        ; store directly
        ; reference
        ; store variable
        STORE   s2,3E
        STORE   s3,3F
        ; constant 1
        LOAD    s2,01
        JUMP    label_0 ;return
label_0:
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
        ENABLE  INTERRUPT
label_2:
        JUMP    label_2
label_3:
label_1:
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

        ADDRESS 3FF
        JUMP    irq1

        ;========================================================
        ;==  C compiler for Zorv Varnix platform  ==
        ;========================================================

