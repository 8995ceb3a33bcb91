        ;========================================================
        ;==  C to assembler compiler for Zorv Varnix platform  ==
        ;========================================================
        ;
        ;-----------------------------------------------
        ; Memory usage:
        ; adr size typ   variable
        ; ---    0  A101  main()
        ;  59    1  2102  c
        ;  60    2  2104  i
        ;  62    1  2182  q
        ;  63    1  2184  p
        ;-----------------------------------------------

        CONSTANT    _c , 3B
        CONSTANT    _i , 3C
        CONSTANT    _q , 3E
        CONSTANT    _p , 3F


        LOAD    sF,3B
        CALL    _main
main_end:
        JUMP    main_end

        ;================================================
        ; Function main:
_main:
        SUB     sF,01
        STORE   sE,(sF)
        LOAD    sE,sF
        ; variable p
        FETCH   s2,3F
        ; dereference
        LOAD    s3,s2
        FETCH   s2,(s3)
        ADD     s3,01
        FETCH   s3,(s3)
        ; store directly
        ; reference
        ; store variable
        STORE   s2,3C
        STORE   s3,3D
        ; variable q
        FETCH   s2,3E
        ; dereference
        FETCH   s2,(s2)
        ; store directly
        ; reference
        ; store variable
        STORE   s2,3B
        ; variable i
        FETCH   s2,3C
        FETCH   s3,3D
        ; variable p
        FETCH   s0,3F
        ; dereference
        LOAD    s1,s0
        FETCH   s0,(s1)
        ADD     s1,01
        FETCH   s1,(s1)
        ; i plus  *(p) 
        ADD     s2,s0
        ADDCY    s3,s1
        ; store directly
        ; reference
        ; store variable
        STORE   s2,3C
        STORE   s3,3D
label_0:
        LOAD    sF,sE
        FETCH   sE,(sF)
        ADD     sF,01
        RETURN


        ;========================================================
        ;==  C compiler for Zorv Varnix platform  ==
        ;========================================================

