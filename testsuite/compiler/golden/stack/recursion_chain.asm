        ;========================================================
        ;==  C to assembler compiler for Zorv Varnix platform  ==
        ;========================================================
        ;
        ;-----------------------------------------------
        ; Memory usage:
        ; adr size typ   variable
        ; ---    0  A101  main()
        ; ---    2  A104  sum(2404)
        ; ---    0  A101  show(2404)
        ;  12    1  2302  pad
        ;  62    2  2104  total
        ;-----------------------------------------------

        CONSTANT    _pad , 0C
        CONSTANT    _total , 3E


        LOAD    sF,0C
        CALL    _main
main_end:
        JUMP    main_end

        ;================================================
        ; Function show:
_show:
        SUB     sF,01
        STORE   sE,(sF)
        LOAD    sE,sF
        SUB     sF,06 ;stack_sync
        ; variable v
        LOAD    sD,sE
        ADD     sD,01
        FETCH   s2,(sD)
        ADD     sD,01
        FETCH   s3,(sD)
        ; store directly
        ; reference
        ; store variable
        LOAD    sD,sE
        SUB     sD,02
        STORE   s2,(sD)
        ADD     sD,01
        STORE   s3,(sD)
        ; variable a
        LOAD    sD,sE
        SUB     sD,02
        FETCH   s2,(sD)
        ADD     sD,01
        FETCH   s3,(sD)
        ; store directly
        ; reference
        ; store variable
        LOAD    sD,sE
        SUB     sD,04
        STORE   s2,(sD)
        ADD     sD,01
        STORE   s3,(sD)
        ; variable b
        LOAD    sD,sE
        SUB     sD,04
        FETCH   s2,(sD)
        ADD     sD,01
        FETCH   s3,(sD)
        ; store directly
        ; reference
        ; store variable
        LOAD    sD,sE
        SUB     sD,06
        STORE   s2,(sD)
        ADD     sD,01
        STORE   s3,(sD)
        ; variable c
        LOAD    sD,sE
        SUB     sD,06
        FETCH   s2,(sD)
        ADD     sD,01
        FETCH   s3,(sD)
        ; store directly
        ; reference
        ; store variable
        STORE   s2,3E
        STORE   s3,3F
label_0:
        LOAD    sF,sE
        FETCH   sE,(sF)
        ADD     sF,01
        RETURN


        ;================================================
        ; Function sum:
_sum:
        SUB     sF,01
        STORE   sE,(sF)
        LOAD    sE,sF
        ; variable n
        LOAD    sD,sE
        ADD     sD,01
        FETCH   s2,(sD)
        ADD     sD,01
        FETCH   s3,(sD)
        ; constant 0
        LOAD    s0,00
        LOAD    s1,00
        ; ==
        XOR     s2,s0
        JUMP    NZ,label_5
        XOR     s3,s1
        JUMP    Z,label_4
label_5:
        LOAD    s2,01
label_4:
        XOR     s2,01
        OR      s2,s2
        JUMP    Z,label_2
        ; constant 0
        LOAD    s2,00
        LOAD    s3,00
        SUB     sF,01
        STORE   s3,(sF)
        SUB     sF,01
        STORE   s2,(sF)
        CALL    _show
        ADD     sF,02
        ; constant 0
        LOAD    s2,00
        LOAD    s3,00
        JUMP    label_1 ;return
        JUMP    label_3
label_2:
label_3:
        ; variable n
        LOAD    sD,sE
        ADD     sD,01
        FETCH   s2,(sD)
        ADD     sD,01
        FETCH   s3,(sD)
        SUB     sF,01
        STORE   s3,(sF)
        SUB     sF,01
        STORE   s2,(sF)
        ; variable n
        LOAD    sD,sE
        ADD     sD,01
        FETCH   s2,(sD)
        ADD     sD,01
        FETCH   s3,(sD)
        ; constant 1
        LOAD    s0,01
        LOAD    s1,00
        ; n minus 1
        SUB     s2,s0
        SUBCY    s3,s1
        SUB     sF,01
        STORE   s3,(sF)
        SUB     sF,01
        STORE   s2,(sF)
        CALL    _sum
        ADD     sF,02
        FETCH   s0,(sF)
        ADD     sF,01
        FETCH   s1,(sF)
        ADD     sF,01
        ; n plus (sum)@((n)-(1))
        ADD     s2,s0
        ADDCY    s3,s1
        JUMP    label_1 ;return
label_1:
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
        ; constant 3
        LOAD    s2,03
        LOAD    s3,00
        SUB     sF,01
        STORE   s3,(sF)
        SUB     sF,01
        STORE   s2,(sF)
        CALL    _sum
        ADD     sF,02
        ; store directly
        ; reference
        ; store variable
        STORE   s2,3E
        STORE   s3,3F
label_6:
        LOAD    sF,sE
        FETCH   sE,(sF)
        ADD     sF,01
        RETURN


