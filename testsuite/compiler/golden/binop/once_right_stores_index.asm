        ;========================================================
        ;==  C to assembler compiler for Zorv Varnix platform  ==
        ;========================================================
        ;
        ;-----------------------------------------------
        ; Memory usage:
        ; adr size typ   variable
        ; ---    0  A101  main()
        ;-----------------------------------------------



        LOAD    sF,40
        CALL    _main
main_end:
        JUMP    main_end

        ;================================================
        ; Function main:
_main:
        SUB     sF,01
        STORE   sE,(sF)
        LOAD    sE,sF
        SUB     sF,03 ;stack_sync
        SUB     sF,01 ;stack_sync
        ; address computed once
        ; variable l
        LOAD    s2,FD
        ADD     s2,sE
        ; variable k
        LOAD    sD,sE
        SUB     sD,04
        FETCH   s0,(sD)
        ADD     s2,s0
        SUB     sF,01
        STORE   s2,(sF)
        FETCH   s2,(sF)
        ; dereference
        FETCH   s2,(s2)
        SUB     sF,01
        STORE   s2,(sF)
        ; postfix plus
        ; variable k
        LOAD    sD,sE
        SUB     sD,04
        FETCH   s2,(sD)
        ; constant 1
        LOAD    s0,01
        ; k plus 1
        ADD     s2,s0
        ; store directly
        ; reference
        ; store variable
        LOAD    sD,sE
        SUB     sD,04
        STORE   s2,(sD)
        ; constant 1
        LOAD    s0,01
        ; ( &(k) )=((k)+(1)) minus 1
        SUB     s2,s0
        FETCH   s0,(sF)
        ADD     sF,01
        ;  *(address computed once)  minus  (k)++ 
        SUB     s0,s2
        LOAD    s2,s0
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

