        ;========================================================
        ;==  C to assembler compiler for Zorv Varnix platform  ==
        ;========================================================
        ;
        ;-----------------------------------------------
        ; Memory usage:
        ; adr size typ   variable
        ; ---    0  A101  main()
        ; ---    0  A101  f1()
        ; ---    0  A101  f2()
        ; ---    0  A101  f3()
        ;  22    2  2304  pad
        ;  62    2  2104  keep - initvalue=5
        ;-----------------------------------------------

        CONSTANT    _pad , 16
        CONSTANT    _keep , 3E


        LOAD    sF,16
        CALL    _main
main_end:
        JUMP    main_end

        ;================================================
        ; Function f3:
_f3:
        SUB     sF,01
        STORE   sE,(sF)
        LOAD    sE,sF
        SUB     sF,08 ;stack_sync
        ; constant 1
        LOAD    s2,01
        ; store directly
        ; reference
        ; store variable
        LOAD    s3,00
        LOAD    sD,sE
        SUB     sD,02
        STORE   s2,(sD)
        ADD     sD,01
        STORE   s3,(sD)
        ; constant 2
        LOAD    s2,02
        ; store directly
        ; reference
        ; store variable
        LOAD    s3,00
        LOAD    sD,sE
        SUB     sD,04
        STORE   s2,(sD)
        ADD     sD,01
        STORE   s3,(sD)
        ; constant 256
        LOAD    s3,01
        LOAD    s2,00
        ; store directly
        ; reference
        ; store variable
        LOAD    sD,sE
        SUB     sD,06
        STORE   s2,(sD)
        ADD     sD,01
        STORE   s3,(sD)
        ; constant 4
        LOAD    s2,04
        ; store directly
        ; reference
        ; store variable
        LOAD    s3,00
        LOAD    sD,sE
        SUB     sD,08
        STORE   s2,(sD)
        ADD     sD,01
        STORE   s3,(sD)
label_0:
        LOAD    sF,sE
        FETCH   sE,(sF)
        ADD     sF,01
        RETURN


        ;================================================
        ; Function f2:
_f2:
        SUB     sF,01
        STORE   sE,(sF)
        LOAD    sE,sF
        SUB     sF,08 ;stack_sync
        ; constant 1
        LOAD    s2,01
        ; store directly
        ; reference
        ; store variable
        LOAD    s3,00
        LOAD    sD,sE
        SUB     sD,02
        STORE   s2,(sD)
        ADD     sD,01
        STORE   s3,(sD)
        ; constant 2
        LOAD    s2,02
        ; store directly
        ; reference
        ; store variable
        LOAD    s3,00
        LOAD    sD,sE
        SUB     sD,04
        STORE   s2,(sD)
        ADD     sD,01
        STORE   s3,(sD)
        ; constant 256
        LOAD    s3,01
        LOAD    s2,00
        ; store directly
        ; reference
        ; store variable
        LOAD    sD,sE
        SUB     sD,06
        STORE   s2,(sD)
        ADD     sD,01
        STORE   s3,(sD)
        ; constant 4
        LOAD    s2,04
        ; store directly
        ; reference
        ; store variable
        LOAD    s3,00
        LOAD    sD,sE
        SUB     sD,08
        STORE   s2,(sD)
        ADD     sD,01
        STORE   s3,(sD)
        CALL    _f3
label_1:
        LOAD    sF,sE
        FETCH   sE,(sF)
        ADD     sF,01
        RETURN


        ;================================================
        ; Function f1:
_f1:
        SUB     sF,01
        STORE   sE,(sF)
        LOAD    sE,sF
        SUB     sF,08 ;stack_sync
        ; constant 1
        LOAD    s2,01
        ; store directly
        ; reference
        ; store variable
        LOAD    s3,00
        LOAD    sD,sE
        SUB     sD,02
        STORE   s2,(sD)
        ADD     sD,01
        STORE   s3,(sD)
        ; constant 2
        LOAD    s2,02
        ; store directly
        ; reference
        ; store variable
        LOAD    s3,00
        LOAD    sD,sE
        SUB     sD,04
        STORE   s2,(sD)
        ADD     sD,01
        STORE   s3,(sD)
        ; constant 256
        LOAD    s3,01
        LOAD    s2,00
        ; store directly
        ; reference
        ; store variable
        LOAD    sD,sE
        SUB     sD,06
        STORE   s2,(sD)
        ADD     sD,01
        STORE   s3,(sD)
        ; constant 4
        LOAD    s2,04
        ; store directly
        ; reference
        ; store variable
        LOAD    s3,00
        LOAD    sD,sE
        SUB     sD,08
        STORE   s2,(sD)
        ADD     sD,01
        STORE   s3,(sD)
        CALL    _f2
label_2:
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
        SUB     sF,08 ;stack_sync
        ; constant 1
        LOAD    s2,01
        ; store directly
        ; reference
        ; store variable
        LOAD    s3,00
        LOAD    sD,sE
        SUB     sD,02
        STORE   s2,(sD)
        ADD     sD,01
        STORE   s3,(sD)
        ; constant 2
        LOAD    s2,02
        ; store directly
        ; reference
        ; store variable
        LOAD    s3,00
        LOAD    sD,sE
        SUB     sD,04
        STORE   s2,(sD)
        ADD     sD,01
        STORE   s3,(sD)
        ; constant 256
        LOAD    s3,01
        LOAD    s2,00
        ; store directly
        ; reference
        ; store variable
        LOAD    sD,sE
        SUB     sD,06
        STORE   s2,(sD)
        ADD     sD,01
        STORE   s3,(sD)
        ; constant 4
        LOAD    s2,04
        ; store directly
        ; reference
        ; store variable
        LOAD    s3,00
        LOAD    sD,sE
        SUB     sD,08
        STORE   s2,(sD)
        ADD     sD,01
        STORE   s3,(sD)
        CALL    _f1
label_3:
        LOAD    sF,sE
        FETCH   sE,(sF)
        ADD     sF,01
        RETURN


