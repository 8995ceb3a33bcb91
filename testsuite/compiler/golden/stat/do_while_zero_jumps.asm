        ;========================================================
        ;==  C to assembler compiler for Zorv Varnix platform  ==
        ;========================================================
        ;
        ;-----------------------------------------------
        ; Memory usage:
        ; adr size typ   variable
        ; ---    0  A101  main()
        ;  63    1  2102  c
        ;-----------------------------------------------

        CONSTANT    _c , 3F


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
label_1:
        ; variable c
        FETCH   s2,3F
        OR      s2,s2
        JUMP    Z,label_2
label_3:
        SUB     sF,01 ;stack_sync
        ; variable c
        FETCH   s2,3F
        OR      s2,s2
        JUMP    Z,label_6
        ADD     sF,01 ;stack_sync
        JUMP    label_5 ;break
        JUMP    label_7
label_6:
label_7:
        ENABLE  INTERRUPT
        ; variable c
        FETCH   s2,3F
        OR      s2,s2
        JUMP    Z,label_8
        ADD     sF,01 ;stack_sync
        JUMP    label_4 ;continue
        JUMP    label_9
label_8:
label_9:
        DISABLE INTERRUPT
        ADD     sF,01 ;stack_sync
label_4:
label_5:
        ; constant 0
        LOAD    s2,00
        ; store directly
        ; reference
        ; store variable
        STORE   s2,3F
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

