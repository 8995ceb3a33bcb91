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
        DISABLE INTERRUPT
        ; constant 5
        LOAD    s2,05
        ; store directly
        ; reference
        ; store variable
        STORE   s2,3F
        DISABLE INTERRUPT
        ; variable c
        FETCH   s2,3F
        OR      s2,s2
        JUMP    Z,label_1
        JUMP    label_0 ;return
        JUMP    label_2
label_1:
label_2:
        ENABLE  INTERRUPT
        JUMP    label_0 ;return
label_0:
        LOAD    sF,sE
        FETCH   sE,(sF)
        ADD     sF,01
        RETURN


        ;========================================================
        ;==  C compiler for Zorv Varnix platform  ==
        ;========================================================

