        ;========================================================
        ;==  C to assembler compiler for Zorv Varnix platform  ==
        ;========================================================
        ;
        ;-----------------------------------------------
        ; Memory usage:
        ; adr size typ   variable
        ; ---    0  A101  main()
        ; ---    0  A101  work(2404)
        ; ---    1  A102  my_irq()
        ; ---    0  A101  tick(2404)
        ;  12    2  2104  count
        ;  14    1  2302  pad
        ;  62    2  2104  keep - initvalue=5
        ;-----------------------------------------------

        CONSTANT    _count , 0C
        CONSTANT    _pad , 0E
        CONSTANT    _keep , 3E


        LOAD    sF,0C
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
        ; Function tick:
_tick:
        SUB     sF,01
        STORE   sE,(sF)
        LOAD    sE,sF
        SUB     sF,02 ;stack_sync
        ; variable step
        LOAD    sD,sE
        ADD     sD,01
        FETCH   s2,(sD)
        ADD     sD,01
        FETCH   s3,(sD)
        ; store directly
        ; reference
        ; store variable
        LOAD    sD,sE
        SUB     sD,02
        STORE   s2,(sD)
        ADD     sD,01
        STORE   s3,(sD)
        ; variable count
        FETCH   s2,0C
        FETCH   s3,0D
        ; variable t
        LOAD    sD,sE
        SUB     sD,02
        FETCH   s0,(sD)
        ADD     sD,01
        FETCH   s1,(sD)
        ; count plus t
        ADD     s2,s0
        ADDCY    s3,s1
        ; store directly
        ; reference
        ; store variable
        STORE   s2,0C
        STORE   s3,0D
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
        LOAD    s3,00
        SUB     sF,01
        STORE   s3,(sF)
        SUB     sF,01
        STORE   s2,(sF)
        CALL    _tick
        ADD     sF,02
        ; constant 1
        LOAD    s2,01
        JUMP    label_1 ;return
label_1:
        LOAD    sF,sE
        FETCH   sE,(sF)
        ADD     sF,01
        RETURN


        ;================================================
        ; Function work:
_work:
        SUB     sF,01
        STORE   sE,(sF)
        LOAD    sE,sF
        SUB     sF,04 ;stack_sync
        ; variable n
        LOAD    sD,sE
        ADD     sD,01
        FETCH   s2,(sD)
        ADD     sD,01
        FETCH   s3,(sD)
        ; store directly
        ; reference
        ; store variable
        LOAD    sD,sE
        SUB     sD,02
        STORE   s2,(sD)
        ADD     sD,01
        STORE   s3,(sD)
        ; variable a
        LOAD    sD,sE
        SUB     sD,02
        FETCH   s2,(sD)
        ADD     sD,01
        FETCH   s3,(sD)
        ; constant 3
        LOAD    s0,03
        LOAD    s1,00
        ; multiply
        CALL    mult15x16
        ; store directly
        ; reference
        ; store variable
        LOAD    sD,sE
        SUB     sD,04
        STORE   s2,(sD)
        ADD     sD,01
        STORE   s3,(sD)
        ; variable b
        LOAD    sD,sE
        SUB     sD,04
        FETCH   s2,(sD)
        ADD     sD,01
        FETCH   s3,(sD)
        ; store directly
        ; reference
        ; store variable
        STORE   s2,3E
        STORE   s3,3F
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
;inline asm function start
        ENABLE  INTERRUPT
;inline asm function end
        ; constant 2
        LOAD    s2,02
        LOAD    s3,00
        SUB     sF,01
        STORE   s3,(sF)
        SUB     sF,01
        STORE   s2,(sF)
        CALL    _work
        ADD     sF,02
label_3:
        LOAD    sF,sE
        FETCH   sE,(sF)
        ADD     sF,01
        RETURN


