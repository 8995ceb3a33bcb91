        ;========================================================
        ;==  C to assembler compiler for Zorv Varnix platform  ==
        ;========================================================
        ;
        ;-----------------------------------------------
        ; Memory usage:
        ; adr size typ   variable
        ; ---    0  A101  main()
        ;  62    2  2104  x
        ;-----------------------------------------------

        CONSTANT    _x , 3E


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
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        ; constant -1
        LOAD    s0,FF
        LOAD    s1,s0
        AND     s1,80
        JUMP    Z,label_3
        LOAD    s1,FF
label_3:
        SUB     s0,s2
        SUBCY    s1,s3
        OR      s0,s1
        JUMP    Z,label_2_4294967295 ;case FFFFFFFF
        JUMP    label_2 ;default
label_2_4294967295:
        ENABLE  INTERRUPT
        JUMP    label_1 ;break
label_2:
        DISABLE INTERRUPT
label_1:
label_0:
        LOAD    sF,sE
        FETCH   sE,(sF)
        ADD     sF,01
        RETURN


        ;========================================================
        ;==  C compiler for Zorv Varnix platform  ==
        ;========================================================

