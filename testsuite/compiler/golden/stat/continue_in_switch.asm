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
        ; variable c
        FETCH   s2,3F
        ; constant 1
        LOAD    s0,01
        SUB     s0,s2
        JUMP    Z,label_4_1 ;case 01
        ; constant 2
        LOAD    s0,02
        SUB     s0,s2
        JUMP    Z,label_4_2 ;case 02
        JUMP    label_4 ;default
label_4_1:
        JUMP    label_1 ;continue
label_4_2:
        JUMP    label_3 ;break
label_4:
label_3:
        ENABLE  INTERRUPT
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

