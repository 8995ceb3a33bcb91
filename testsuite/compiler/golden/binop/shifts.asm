        ;========================================================
        ;==  C to assembler compiler for Zorv Varnix platform  ==
        ;========================================================
        ;
        ;-----------------------------------------------
        ; Memory usage:
        ; adr size typ   variable
        ; ---    0  A101  main()
        ;  61    2  2104  i
        ;  63    1  2102  x
        ;-----------------------------------------------

        CONSTANT    _i , 3D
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
        ; constant 3
        LOAD    s0,03
        ; shift left
        SL0     s2
        SL0     s2
        SL0     s2
        ; store directly
        ; reference
        ; store variable
        STORE   s2,3F
        ; variable i
        FETCH   s2,3D
        FETCH   s3,3E
        ; constant 2
        LOAD    s0,02
        LOAD    s1,00
        ; shift left
        SL0     s2
        SLA     s3
        SL0     s2
        SLA     s3
        ; store directly
        ; reference
        ; store variable
        STORE   s2,3D
        STORE   s3,3E
        ; variable x
        FETCH   s2,3F
        ; constant 2
        LOAD    s0,02
        ; shift right
        SR0     s2
        SR0     s2
        ; store directly
        ; reference
        ; store variable
        STORE   s2,3F
        ; variable i
        FETCH   s2,3D
        FETCH   s3,3E
        ; constant 9
        LOAD    s0,09
        LOAD    s1,00
        ; shift right
        SR0     s3
        SRA     s2
        SR0     s3
        SRA     s2
        SR0     s3
        SRA     s2
        SR0     s3
        SRA     s2
        SR0     s3
        SRA     s2
        SR0     s3
        SRA     s2
        SR0     s3
        SRA     s2
        SR0     s3
        SRA     s2
        SR0     s3
        SRA     s2
        ; store directly
        ; reference
        ; store variable
        STORE   s2,3D
        STORE   s3,3E
        ; variable x
        FETCH   s2,3F
        ; constant 8
        LOAD    s0,08
        ; shift left
        ; store directly
        ; reference
        ; store variable
        STORE   s2,3F
        ; variable i
        FETCH   s2,3D
        FETCH   s3,3E
        ; constant 17
        LOAD    s0,11
        LOAD    s1,00
        ; shift right
        SR0     s3
        SRA     s2
        ; store directly
        ; reference
        ; store variable
        STORE   s2,3D
        STORE   s3,3E
label_0:
        LOAD    sF,sE
        FETCH   sE,(sF)
        ADD     sF,01
        RETURN


        ;========================================================
        ;==  C compiler for Zorv Varnix platform  ==
        ;========================================================

