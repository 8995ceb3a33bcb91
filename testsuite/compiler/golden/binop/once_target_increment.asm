        ;========================================================
        ;==  C to assembler compiler for Zorv Varnix platform  ==
        ;========================================================
        ;
        ;-----------------------------------------------
        ; Memory usage:
        ; adr size typ   variable
        ; ---    0  A101  main()
        ;  55    1  2102  k
        ;  56    2  2304  w
        ;-----------------------------------------------

        CONSTANT    _k , 37
        CONSTANT    _w , 38


        LOAD    sF,37
        CALL    _main
main_end:
        JUMP    main_end

        ;================================================
        ; Function main:
_main:
        SUB     sF,01
        STORE   sE,(sF)
        LOAD    sE,sF
        ; prefix plus
        ; address computed once
        ; variable w
        LOAD    s2,38
        SUB     sF,01
        STORE   s2,(sF)
        ; postfix plus
        ; variable k
        FETCH   s2,37
        ; constant 1
        LOAD    s0,01
        ; k plus 1
        ADD     s2,s0
        ; store directly
        ; reference
        ; store variable
        STORE   s2,37
        ; constant 1
        LOAD    s0,01
        ; ( &(k) )=((k)+(1)) minus 1
        SUB     s2,s0
        FETCH   s0,(sF)
        ADD     sF,01
        ADD     s2,s2
        ADD     s2,s0
        SUB     sF,01
        STORE   s2,(sF)
        FETCH   s2,(sF)
        ; dereference
        LOAD    s3,s2
        FETCH   s2,(s3)
        ADD     s3,01
        FETCH   s3,(s3)
        ; constant 1
        LOAD    s0,01
        LOAD    s1,00
        ;  *(address computed once)  plus 1
        ADD     s2,s0
        ADDCY    s3,s1
        ; store by the computed address
        FETCH   s0,(sF)
        ADD     sF,01
        STORE   s2,(s0)
        ADD     s0,1
        STORE   s3,(s0)
label_0:
        LOAD    sF,sE
        FETCH   sE,(sF)
        ADD     sF,01
        RETURN


        ;========================================================
        ;==  C compiler for Zorv Varnix platform  ==
        ;========================================================

