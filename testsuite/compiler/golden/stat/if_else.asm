        ;========================================================
        ;==  C to assembler compiler for Zorv Varnix platform  ==
        ;========================================================
        ;
        ;-----------------------------------------------
        ; Memory usage:
        ; adr size typ   variable
        ; ---    0  A101  main()
        ;  62    2  2104  n
        ;-----------------------------------------------

        CONSTANT    _n , 3E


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
        ; variable n
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_1
        ENABLE  INTERRUPT
        JUMP    label_2
label_1:
        DISABLE INTERRUPT
label_2:
label_0:
        LOAD    sF,sE
        FETCH   sE,(sF)
        ADD     sF,01
        RETURN


        ;========================================================
        ;==  C compiler for Zorv Varnix platform  ==
        ;========================================================

