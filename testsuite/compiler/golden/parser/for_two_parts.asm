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
        ENABLE  INTERRUPT
label_3:
        ; variable i
        FETCH   s2,3E
        FETCH   s3,3F
        ; constant 10
        LOAD    s0,0A
        LOAD    s1,00
        ; less 
        SUB     s2,s0
        SUBCY    s3,s1
        SLA     s2
        AND     s2,01
        JUMP    label_1
label_2:
label_4:
        JUMP    label_5 ;break
label_6:
        JUMP    label_4
label_5:
label_0:
        LOAD    sF,sE
        FETCH   sE,(sF)
        ADD     sF,01
        RETURN


        ;========================================================
        ;==  C compiler for Zorv Varnix platform  ==
        ;========================================================

