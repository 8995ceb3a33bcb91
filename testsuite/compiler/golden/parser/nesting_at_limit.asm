        ;========================================================
        ;==  C to assembler compiler for Zorv Varnix platform  ==
        ;========================================================
        ;
        ;-----------------------------------------------
        ; Memory usage:
        ; adr size typ   variable
        ; ---    0  A101  f()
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
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        ; store directly
        ; reference
        ; store variable
        STORE   s2,3E
        STORE   s3,3F
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_1
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_3
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_5
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_7
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_9
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_11
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_13
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_15
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_17
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_19
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_21
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_23
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_25
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_27
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_29
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_31
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_33
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_35
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_37
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_39
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_41
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_43
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_45
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_47
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_49
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_51
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_53
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_55
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_57
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_59
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_61
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_63
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_65
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_67
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_69
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_71
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_73
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_75
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_77
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_79
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_81
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_83
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_85
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_87
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_89
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_91
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_93
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_95
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_97
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_99
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_101
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_103
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_105
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_107
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_109
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_111
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_113
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_115
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_117
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_119
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_121
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_123
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_125
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_127
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_129
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_131
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_133
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_135
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_137
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_139
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_141
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_143
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_145
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_147
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_149
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_151
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_153
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_155
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_157
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_159
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_161
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_163
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_165
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_167
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_169
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_171
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_173
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_175
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_177
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_179
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_181
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_183
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_185
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_187
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_189
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_191
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_193
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_195
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_197
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_199
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_201
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_203
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_205
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_207
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_209
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_211
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_213
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_215
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_217
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_219
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_221
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_223
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_225
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_227
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_229
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_231
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_233
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_235
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_237
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_239
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_241
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_243
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_245
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_247
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_249
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_251
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_253
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_255
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_257
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_259
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_261
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_263
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_265
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_267
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_269
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_271
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_273
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_275
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_277
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_279
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_281
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_283
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_285
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_287
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_289
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_291
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_293
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_295
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_297
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_299
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_301
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_303
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_305
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_307
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_309
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_311
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_313
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_315
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_317
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_319
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_321
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_323
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_325
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_327
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_329
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_331
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_333
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_335
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_337
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_339
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_341
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_343
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_345
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_347
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_349
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_351
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_353
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_355
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_357
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_359
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_361
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_363
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_365
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_367
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_369
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_371
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_373
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_375
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_377
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_379
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_381
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_383
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_385
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_387
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_389
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_391
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_393
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_395
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_397
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        OR      s2,s3
        JUMP    Z,label_399
        ; variable x
        FETCH   s2,3E
        FETCH   s3,3F
        JUMP    label_400
label_399:
label_400:
        JUMP    label_398
label_397:
label_398:
        JUMP    label_396
label_395:
label_396:
        JUMP    label_394
label_393:
label_394:
        JUMP    label_392
label_391:
label_392:
        JUMP    label_390
label_389:
label_390:
        JUMP    label_388
label_387:
label_388:
        JUMP    label_386
label_385:
label_386:
        JUMP    label_384
label_383:
label_384:
        JUMP    label_382
label_381:
label_382:
        JUMP    label_380
label_379:
label_380:
        JUMP    label_378
label_377:
label_378:
        JUMP    label_376
label_375:
label_376:
        JUMP    label_374
label_373:
label_374:
        JUMP    label_372
label_371:
label_372:
        JUMP    label_370
label_369:
label_370:
        JUMP    label_368
label_367:
label_368:
        JUMP    label_366
label_365:
label_366:
        JUMP    label_364
label_363:
label_364:
        JUMP    label_362
label_361:
label_362:
        JUMP    label_360
label_359:
label_360:
        JUMP    label_358
label_357:
label_358:
        JUMP    label_356
label_355:
label_356:
        JUMP    label_354
label_353:
label_354:
        JUMP    label_352
label_351:
label_352:
        JUMP    label_350
label_349:
label_350:
        JUMP    label_348
label_347:
label_348:
        JUMP    label_346
label_345:
label_346:
        JUMP    label_344
label_343:
label_344:
        JUMP    label_342
label_341:
label_342:
        JUMP    label_340
label_339:
label_340:
        JUMP    label_338
label_337:
label_338:
        JUMP    label_336
label_335:
label_336:
        JUMP    label_334
label_333:
label_334:
        JUMP    label_332
label_331:
label_332:
        JUMP    label_330
label_329:
label_330:
        JUMP    label_328
label_327:
label_328:
        JUMP    label_326
label_325:
label_326:
        JUMP    label_324
label_323:
label_324:
        JUMP    label_322
label_321:
label_322:
        JUMP    label_320
label_319:
label_320:
        JUMP    label_318
label_317:
label_318:
        JUMP    label_316
label_315:
label_316:
        JUMP    label_314
label_313:
label_314:
        JUMP    label_312
label_311:
label_312:
        JUMP    label_310
label_309:
label_310:
        JUMP    label_308
label_307:
label_308:
        JUMP    label_306
label_305:
label_306:
        JUMP    label_304
label_303:
label_304:
        JUMP    label_302
label_301:
label_302:
        JUMP    label_300
label_299:
label_300:
        JUMP    label_298
label_297:
label_298:
        JUMP    label_296
label_295:
label_296:
        JUMP    label_294
label_293:
label_294:
        JUMP    label_292
label_291:
label_292:
        JUMP    label_290
label_289:
label_290:
        JUMP    label_288
label_287:
label_288:
        JUMP    label_286
label_285:
label_286:
        JUMP    label_284
label_283:
label_284:
        JUMP    label_282
label_281:
label_282:
        JUMP    label_280
label_279:
label_280:
        JUMP    label_278
label_277:
label_278:
        JUMP    label_276
label_275:
label_276:
        JUMP    label_274
label_273:
label_274:
        JUMP    label_272
label_271:
label_272:
        JUMP    label_270
label_269:
label_270:
        JUMP    label_268
label_267:
label_268:
        JUMP    label_266
label_265:
label_266:
        JUMP    label_264
label_263:
label_264:
        JUMP    label_262
label_261:
label_262:
        JUMP    label_260
label_259:
label_260:
        JUMP    label_258
label_257:
label_258:
        JUMP    label_256
label_255:
label_256:
        JUMP    label_254
label_253:
label_254:
        JUMP    label_252
label_251:
label_252:
        JUMP    label_250
label_249:
label_250:
        JUMP    label_248
label_247:
label_248:
        JUMP    label_246
label_245:
label_246:
        JUMP    label_244
label_243:
label_244:
        JUMP    label_242
label_241:
label_242:
        JUMP    label_240
label_239:
label_240:
        JUMP    label_238
label_237:
label_238:
        JUMP    label_236
label_235:
label_236:
        JUMP    label_234
label_233:
label_234:
        JUMP    label_232
label_231:
label_232:
        JUMP    label_230
label_229:
label_230:
        JUMP    label_228
label_227:
label_228:
        JUMP    label_226
label_225:
label_226:
        JUMP    label_224
label_223:
label_224:
        JUMP    label_222
label_221:
label_222:
        JUMP    label_220
label_219:
label_220:
        JUMP    label_218
label_217:
label_218:
        JUMP    label_216
label_215:
label_216:
        JUMP    label_214
label_213:
label_214:
        JUMP    label_212
label_211:
label_212:
        JUMP    label_210
label_209:
label_210:
        JUMP    label_208
label_207:
label_208:
        JUMP    label_206
label_205:
label_206:
        JUMP    label_204
label_203:
label_204:
        JUMP    label_202
label_201:
label_202:
        JUMP    label_200
label_199:
label_200:
        JUMP    label_198
label_197:
label_198:
        JUMP    label_196
label_195:
label_196:
        JUMP    label_194
label_193:
label_194:
        JUMP    label_192
label_191:
label_192:
        JUMP    label_190
label_189:
label_190:
        JUMP    label_188
label_187:
label_188:
        JUMP    label_186
label_185:
label_186:
        JUMP    label_184
label_183:
label_184:
        JUMP    label_182
label_181:
label_182:
        JUMP    label_180
label_179:
label_180:
        JUMP    label_178
label_177:
label_178:
        JUMP    label_176
label_175:
label_176:
        JUMP    label_174
label_173:
label_174:
        JUMP    label_172
label_171:
label_172:
        JUMP    label_170
label_169:
label_170:
        JUMP    label_168
label_167:
label_168:
        JUMP    label_166
label_165:
label_166:
        JUMP    label_164
label_163:
label_164:
        JUMP    label_162
label_161:
label_162:
        JUMP    label_160
label_159:
label_160:
        JUMP    label_158
label_157:
label_158:
        JUMP    label_156
label_155:
label_156:
        JUMP    label_154
label_153:
label_154:
        JUMP    label_152
label_151:
label_152:
        JUMP    label_150
label_149:
label_150:
        JUMP    label_148
label_147:
label_148:
        JUMP    label_146
label_145:
label_146:
        JUMP    label_144
label_143:
label_144:
        JUMP    label_142
label_141:
label_142:
        JUMP    label_140
label_139:
label_140:
        JUMP    label_138
label_137:
label_138:
        JUMP    label_136
label_135:
label_136:
        JUMP    label_134
label_133:
label_134:
        JUMP    label_132
label_131:
label_132:
        JUMP    label_130
label_129:
label_130:
        JUMP    label_128
label_127:
label_128:
        JUMP    label_126
label_125:
label_126:
        JUMP    label_124
label_123:
label_124:
        JUMP    label_122
label_121:
label_122:
        JUMP    label_120
label_119:
label_120:
        JUMP    label_118
label_117:
label_118:
        JUMP    label_116
label_115:
label_116:
        JUMP    label_114
label_113:
label_114:
        JUMP    label_112
label_111:
label_112:
        JUMP    label_110
label_109:
label_110:
        JUMP    label_108
label_107:
label_108:
        JUMP    label_106
label_105:
label_106:
        JUMP    label_104
label_103:
label_104:
        JUMP    label_102
label_101:
label_102:
        JUMP    label_100
label_99:
label_100:
        JUMP    label_98
label_97:
label_98:
        JUMP    label_96
label_95:
label_96:
        JUMP    label_94
label_93:
label_94:
        JUMP    label_92
label_91:
label_92:
        JUMP    label_90
label_89:
label_90:
        JUMP    label_88
label_87:
label_88:
        JUMP    label_86
label_85:
label_86:
        JUMP    label_84
label_83:
label_84:
        JUMP    label_82
label_81:
label_82:
        JUMP    label_80
label_79:
label_80:
        JUMP    label_78
label_77:
label_78:
        JUMP    label_76
label_75:
label_76:
        JUMP    label_74
label_73:
label_74:
        JUMP    label_72
label_71:
label_72:
        JUMP    label_70
label_69:
label_70:
        JUMP    label_68
label_67:
label_68:
        JUMP    label_66
label_65:
label_66:
        JUMP    label_64
label_63:
label_64:
        JUMP    label_62
label_61:
label_62:
        JUMP    label_60
label_59:
label_60:
        JUMP    label_58
label_57:
label_58:
        JUMP    label_56
label_55:
label_56:
        JUMP    label_54
label_53:
label_54:
        JUMP    label_52
label_51:
label_52:
        JUMP    label_50
label_49:
label_50:
        JUMP    label_48
label_47:
label_48:
        JUMP    label_46
label_45:
label_46:
        JUMP    label_44
label_43:
label_44:
        JUMP    label_42
label_41:
label_42:
        JUMP    label_40
label_39:
label_40:
        JUMP    label_38
label_37:
label_38:
        JUMP    label_36
label_35:
label_36:
        JUMP    label_34
label_33:
label_34:
        JUMP    label_32
label_31:
label_32:
        JUMP    label_30
label_29:
label_30:
        JUMP    label_28
label_27:
label_28:
        JUMP    label_26
label_25:
label_26:
        JUMP    label_24
label_23:
label_24:
        JUMP    label_22
label_21:
label_22:
        JUMP    label_20
label_19:
label_20:
        JUMP    label_18
label_17:
label_18:
        JUMP    label_16
label_15:
label_16:
        JUMP    label_14
label_13:
label_14:
        JUMP    label_12
label_11:
label_12:
        JUMP    label_10
label_9:
label_10:
        JUMP    label_8
label_7:
label_8:
        JUMP    label_6
label_5:
label_6:
        JUMP    label_4
label_3:
label_4:
        JUMP    label_2
label_1:
label_2:
label_0:
        LOAD    sF,sE
        FETCH   sE,(sF)
        ADD     sF,01
        RETURN


        ;========================================================
        ;==  C compiler for Zorv Varnix platform  ==
        ;========================================================

