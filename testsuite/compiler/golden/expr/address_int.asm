        ;========================================================
        ;==  C to assembler compiler for Zorv Varnix platform  ==
        ;========================================================
        ;
        ;-----------------------------------------------
        ; Memory usage:
        ; adr size typ   variable
        ; ---    0  A101  main()
        ;  60    2  2104  w
        ;  62    2  2104  i
        ;-----------------------------------------------

        CONSTANT    _w , 3C
        CONSTANT    _i , 3E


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
        SUB     sF,02 ;stack_sync
        ; reference
        ; store variable
        LOAD    s2,3E
        LOAD    s3,00
        ; type conversion 
        ; store directly
        ; reference
        ; store variable
        STORE   s2,3C
        STORE   s3,3D
        ; reference
        ; store variable
        LOAD    s2,FE
        ADD     s2,sE
        LOAD    s3,00
        ; type conversion 
        ; store directly
        ; reference
        ; store variable
        STORE   s2,3C
        STORE   s3,3D
        ; reference
        ; store variable
        LOAD    s2,3E
        LOAD    s3,00
        ; constant 1
        LOAD    s0,01
        LOAD    s1,00
        ADD     s0,s0
        ADD     s2,s0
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

