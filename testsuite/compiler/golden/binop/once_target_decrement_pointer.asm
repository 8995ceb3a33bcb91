        ;========================================================
        ;==  C to assembler compiler for Zorv Varnix platform  ==
        ;========================================================
        ;
        ;-----------------------------------------------
        ; Memory usage:
        ; adr size typ   variable
        ; ---    0  A101  main()
        ;  60    1  2182  q
        ;  61    1  2182  p
        ;  62    1  2302  b
        ;-----------------------------------------------

        CONSTANT    _q , 3C
        CONSTANT    _p , 3D
        CONSTANT    _b , 3E


        LOAD    sF,3C
        CALL    _main
main_end:
        JUMP    main_end

        ;================================================
        ; Function main:
_main:
        SUB     sF,01
        STORE   sE,(sF)
        LOAD    sE,sF
        ; variable b
        LOAD    s2,3E
        ; store directly
        ; reference
        ; store variable
        STORE   s2,3C
        ; prefix minus
        ; address computed once
        ; variable q
        FETCH   s2,3C
        ; store directly
        ; reference
        ; store variable
        STORE   s2,3D
        SUB     sF,01
        STORE   s2,(sF)
        FETCH   s2,(sF)
        ; dereference
        FETCH   s2,(s2)
        ; constant 1
        LOAD    s0,01
        ;  *(address computed once)  minus 1
        SUB     s2,s0
        ; store by the computed address
        FETCH   s0,(sF)
        ADD     sF,01
        STORE   s2,(s0)
label_0:
        LOAD    sF,sE
        FETCH   sE,(sF)
        ADD     sF,01
        RETURN


        ;========================================================
        ;==  C compiler for Zorv Varnix platform  ==
        ;========================================================

