        ;========================================================
        ;==  C to assembler compiler for Zorv Varnix platform  ==
        ;========================================================
        ;
        ;-----------------------------------------------
        ; Memory usage:
        ; adr size typ   variable
        ; ---    0  A101  main()
        ; ---    2  A104  f(2404)
        ;  30    2  2304  q
        ;  46    2  2104  y - initvalue=-1
        ;  48    2  2104  z - initvalue=5
        ;  50    2  2104  after_const
        ;  52    2  2304  arr
        ;  60    1  2182  p
        ;  61    1  2902  u
        ;  62    2  2104  x - initvalue=5
        ;-----------------------------------------------

        CONSTANT    _q , 1E
        CONSTANT    _y , 2E
        CONSTANT    _z , 30
        CONSTANT    _after_const , 32
        CONSTANT    _arr , 34
        CONSTANT    _p , 3C
        CONSTANT    _u , 3D
        CONSTANT    _x , 3E


        LOAD    sF,1D
        CALL    _main
main_end:
        JUMP    main_end

        ;================================================
        ; Function f:
_f:
        SUB     sF,01
        STORE   sE,(sF)
        LOAD    sE,sF
        ; variable b
        LOAD    sD,sE
        ADD     sD,01
        FETCH   s2,(sD)
        ADD     sD,01
        FETCH   s3,(sD)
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
        STORE   s2,1D
label_1:
        LOAD    sF,sE
        FETCH   sE,(sF)
        ADD     sF,01
        RETURN


        ;========================================================
        ;==  C compiler for Zorv Varnix platform  ==
        ;========================================================

