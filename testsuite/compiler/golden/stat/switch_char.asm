        ;========================================================
        ;==  C to assembler compiler for Zorv Varnix platform  ==
        ;========================================================
        ;
        ;-----------------------------------------------
        ; Memory usage:
        ; adr size typ   variable
        ; ---    0  A101  main()
        ; ---    0  A101  b()
        ; ---    0  A101  a()
        ;  63    1  2102  x
        ;-----------------------------------------------

        CONSTANT    _x , 3F


        LOAD    sF,3F
        CALL    _main
main_end:
        JUMP    main_end

        ;================================================
        ; Function a:
_a:
        SUB     sF,01
        STORE   sE,(sF)
        LOAD    sE,sF
label_0:
        LOAD    sF,sE
        FETCH   sE,(sF)
        ADD     sF,01
        RETURN


        ;================================================
        ; Function b:
_b:
        SUB     sF,01
        STORE   sE,(sF)
        LOAD    sE,sF
label_1:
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
        ; variable x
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
        CALL    _a
        JUMP    label_3 ;break
label_4_2:
        CALL    _b
label_4:
label_3:
label_2:
        LOAD    sF,sE
        FETCH   sE,(sF)
        ADD     sF,01
        RETURN


        ;========================================================
        ;==  C compiler for Zorv Varnix platform  ==
        ;========================================================

