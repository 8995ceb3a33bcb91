        ;========================================================
        ;==  C to assembler compiler for Zorv Varnix platform  ==
        ;========================================================
        ;
        ;-----------------------------------------------
        ; Memory usage:
        ; adr size typ   variable
        ; ---    0  A101  main()
        ;  61    2  2104  n
        ;  63    1  2102  c
        ;-----------------------------------------------

        CONSTANT    _n , 3D
        CONSTANT    _c , 3F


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
label_1:
        ; variable n
        FETCH   s2,3D
        FETCH   s3,3E
        OR      s2,s3
        JUMP    Z,label_2
        ENABLE  INTERRUPT
        JUMP    label_1
label_2:
label_3:
        DISABLE INTERRUPT
label_4:
        ; variable c
        FETCH   s2,3F
        OR      s2,s2
        JUMP    NZ,label_3
label_5:
        ; constant 0
        LOAD    s2,00
        ; store directly
        ; reference
        ; store variable
        STORE   s2,3F
label_6:
        ; variable c
        FETCH   s2,3F
        OR      s2,s2
        JUMP    Z,label_7
        ENABLE  INTERRUPT
label_8:
        ; constant 0
        LOAD    s2,00
        ; store directly
        ; reference
        ; store variable
        STORE   s2,3F
        JUMP    label_6
label_7:
label_0:
        LOAD    sF,sE
        FETCH   sE,(sF)
        ADD     sF,01
        RETURN


        ;========================================================
        ;==  C compiler for Zorv Varnix platform  ==
        ;========================================================

