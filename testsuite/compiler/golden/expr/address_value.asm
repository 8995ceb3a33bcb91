        ;========================================================
        ;==  C to assembler compiler for Zorv Varnix platform  ==
        ;========================================================
        ;
        ;-----------------------------------------------
        ; Memory usage:
        ; adr size typ   variable
        ; ---    0  A101  main()
        ; ---    0  A101  take(2482)
        ;  61    1  2102  r
        ;  62    1  2182  p
        ;  63    1  2102  x
        ;-----------------------------------------------

        CONSTANT    _r , 3D
        CONSTANT    _p , 3E
        CONSTANT    _x , 3F


        LOAD    sF,3D
        CALL    _main
main_end:
        JUMP    main_end

        ;================================================
        ; Function take:
_take:
        SUB     sF,01
        STORE   sE,(sF)
        LOAD    sE,sF
        ; variable q
        LOAD    sD,sE
        ADD     sD,01
        FETCH   s2,(sD)
        ; dereference
        FETCH   s2,(s2)
        ; store directly
        ; reference
        ; store variable
        STORE   s2,3D
label_0:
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
        SUB     sF,01 ;stack_sync
        ; reference
        ; store variable
        LOAD    s2,3F
        ; reference
        ; store variable
        LOAD    s2,3F
        ; type conversion 
        ; store directly
        ; reference
        ; store variable
        STORE   s2,3E
        ; reference
        ; store variable
        LOAD    s2,3F
        SUB     sF,01
        STORE   s2,(sF)
        CALL    _take
        ADD     sF,01
        ; reference
        ; store variable
        LOAD    s2,FF
        ADD     s2,sE
        SUB     sF,01
        STORE   s2,(sF)
        CALL    _take
        ADD     sF,01
        ; reference
        ; store variable
        LOAD    s2,3F
        ; constant 1
        LOAD    s0,01
        ADD     s2,s0
        ; store directly
        ; reference
        ; store variable
        STORE   s2,3D
label_1:
        LOAD    sF,sE
        FETCH   sE,(sF)
        ADD     sF,01
        RETURN


        ;========================================================
        ;==  C compiler for Zorv Varnix platform  ==
        ;========================================================

