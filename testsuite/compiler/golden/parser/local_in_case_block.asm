        ;========================================================
        ;==  C to assembler compiler for Zorv Varnix platform  ==
        ;========================================================
        ;
        ;-----------------------------------------------
        ; Memory usage:
        ; adr size typ   variable
        ; ---    0  A101  main()
        ;  62    1  2102  y
        ;  63    1  2102  x
        ;-----------------------------------------------

        CONSTANT    _y , 3E
        CONSTANT    _x , 3F


        LOAD    sF,3D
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
        FETCH   s2,3F
        ; constant 1
        LOAD    s0,01
        SUB     s0,s2
        JUMP    Z,label_2_1 ;case 01
        ; constant 2
        LOAD    s0,02
        SUB     s0,s2
        JUMP    Z,label_2_2 ;case 02
        JUMP    label_2 ;default
label_2_1:
        SUB     sF,01 ;stack_sync
        ; constant 3
        LOAD    s2,03
        ; store directly
        ; reference
        ; store variable
        LOAD    sD,sE
        SUB     sD,01
        STORE   s2,(sD)
        ; variable t
        LOAD    sD,sE
        SUB     sD,01
        FETCH   s2,(sD)
        ; store directly
        ; reference
        ; store variable
        STORE   s2,3E
        ADD     sF,01 ;stack_sync
        JUMP    label_1 ;break
        ADD     sF,01 ;stack_sync
label_2_2:
        ; variable s
        FETCH   s2,3D
        ; constant 2
        LOAD    s0,02
        ; s plus 2
        ADD     s2,s0
        ; store directly
        ; reference
        ; store variable
        STORE   s2,3E
label_2:
label_1:
label_0:
        LOAD    sF,sE
        FETCH   sE,(sF)
        ADD     sF,01
        RETURN


        ;========================================================
        ;==  C compiler for Zorv Varnix platform  ==
        ;========================================================

