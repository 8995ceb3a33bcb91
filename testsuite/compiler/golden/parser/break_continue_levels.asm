        ;========================================================
        ;==  C to assembler compiler for Zorv Varnix platform  ==
        ;========================================================
        ;
        ;-----------------------------------------------
        ; Memory usage:
        ; adr size typ   variable
        ; ---    0  A101  main()
        ;  62    2  2104  i
        ;-----------------------------------------------

        CONSTANT    _i , 3E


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
label_1:
        ; variable i
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_2
        SUB     sF,01 ;stack_sync
label_3:
        SUB     sF,02 ;stack_sync
        ; variable i
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_6
        ADD     sF,02 ;stack_sync
        JUMP    label_5 ;continue
        JUMP    label_7
label_6:
label_7:
        ADD     sF,02 ;stack_sync
        JUMP    label_4 ;break
        ADD     sF,02 ;stack_sync
label_5:
        JUMP    label_3
label_4:
        ; variable i
        FETCH   s2,3E
        FETCH   s3,3F
        ; constant 1
        LOAD    s0,01
        LOAD    s1,00
        SUB     s0,s2
        SUBCY    s1,s3
        OR      s0,s1
        JUMP    Z,label_9_1 ;case 01
        JUMP    label_9 ;default
label_9_1:
        SUB     sF,01 ;stack_sync
        ADD     sF,02 ;stack_sync
        JUMP    label_1 ;continue
        ADD     sF,01 ;stack_sync
label_9:
label_8:
        ADD     sF,01 ;stack_sync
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

