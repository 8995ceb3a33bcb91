        ;========================================================
        ;==  C to assembler compiler for Zorv Varnix platform  ==
        ;========================================================
        ;
        ;-----------------------------------------------
        ; Memory usage:
        ; adr size typ   variable
        ; ---    0  A101  main()
        ; ---    1  A102  f()
        ;  62    2  2104  x
        ;-----------------------------------------------

        CONSTANT    _x , 3E


        LOAD    sF,3E
        CALL    _main
main_end:
        JUMP    main_end

        ;================================================
        ; Function f:
_f:
        SUB     sF,01
        STORE   sE,(sF)
        LOAD    sE,sF
        ; constant 1
        LOAD    s2,01
        JUMP    label_0 ;return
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
        ; constant 13
        LOAD    s2,0D
        ; store directly
        ; reference
        ; store variable
        LOAD    s3,00
        STORE   s2,3E
        STORE   s3,3F
        ; constant 256
        LOAD    s3,01
        LOAD    s2,00
        ; store directly
        ; reference
        ; store variable
        STORE   s2,3E
        STORE   s3,3F
        ; constant 1
        LOAD    s2,01
        ; store directly
        ; reference
        ; store variable
        LOAD    s3,00
        STORE   s2,3E
        STORE   s3,3F
        ; constant 1
        LOAD    s2,01
        ; store directly
        ; reference
        ; store variable
        LOAD    s3,00
        STORE   s2,3E
        STORE   s3,3F
        ; constant 0
        LOAD    s2,00
        ; store directly
        ; reference
        ; store variable
        LOAD    s3,00
        STORE   s2,3E
        STORE   s3,3F
        ; constant 2
        LOAD    s2,02
        ; constant 3
        LOAD    s0,03
        ; 2 plus 3
        ADD     s2,s0
        ; type conversion 
        ; store directly
        ; reference
        ; store variable
        LOAD    s3,s2
        AND     s3,80
        JUMP    Z,label_2
        LOAD    s3,FF
label_2:
        STORE   s2,3E
        STORE   s3,3F
label_1:
        LOAD    sF,sE
        FETCH   sE,(sF)
        ADD     sF,01
        RETURN


        ;========================================================
        ;==  C compiler for Zorv Varnix platform  ==
        ;========================================================

