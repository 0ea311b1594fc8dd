// The land trade box: the trade area's name and the faction's trade link
// to it, the banners of up to ten factions trading there, three jumps to
// the area's maritime trade-box regions, the paging line and its arrows,
// then twelve rows: the transaction marker, the row's banner, the duration
// button, the merchandise (a button: the raised price of a purchase), the
// quantity available or offered, less and more, the player's quantity and
// the price. The box shows what its window writes into the data set:
// entries 252 to 361, each widget bound to one.
object GUILandTradeBox: TMainForm
  Left = 0
  Top = 0
  Caption = 'GUILandTradeBox'
  ClientHeight = 480
  ClientWidth = 640
  object lbAreaName: TOrbLabelD
    Left = 16
    Top = 10
    Width = 400
    Height = 16
    DataSetIdx = 252
    FontId = '1'
    FontColor = 250|236|196|255
  end
  object lbTradeLink: TOrbLabelD
    Left = 16
    Top = 32
    Width = 400
    Height = 16
    DataSetIdx = 254
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object imgTrader1: TOrbImageD
    Left = 16
    Top = 54
    Width = 22
    Height = 22
    DataSetIdx = 256
  end
  object imgTrader2: TOrbImageD
    Left = 42
    Top = 54
    Width = 22
    Height = 22
    DataSetIdx = 257
  end
  object imgTrader3: TOrbImageD
    Left = 68
    Top = 54
    Width = 22
    Height = 22
    DataSetIdx = 258
  end
  object imgTrader4: TOrbImageD
    Left = 94
    Top = 54
    Width = 22
    Height = 22
    DataSetIdx = 259
  end
  object imgTrader5: TOrbImageD
    Left = 120
    Top = 54
    Width = 22
    Height = 22
    DataSetIdx = 260
  end
  object imgTrader6: TOrbImageD
    Left = 146
    Top = 54
    Width = 22
    Height = 22
    DataSetIdx = 261
  end
  object imgTrader7: TOrbImageD
    Left = 172
    Top = 54
    Width = 22
    Height = 22
    DataSetIdx = 262
  end
  object imgTrader8: TOrbImageD
    Left = 198
    Top = 54
    Width = 22
    Height = 22
    DataSetIdx = 263
  end
  object imgTrader9: TOrbImageD
    Left = 224
    Top = 54
    Width = 22
    Height = 22
    DataSetIdx = 264
  end
  object imgTrader10: TOrbImageD
    Left = 250
    Top = 54
    Width = 22
    Height = 22
    DataSetIdx = 265
  end
  object btnJump1: TOrbButtonD
    Left = 300
    Top = 82
    Width = 24
    Height = 24
    DataSetIdx = 255
  end
  object lbJump1: TOrbLabelD
    Left = 328
    Top = 86
    Width = 70
    Height = 16
    DataSetIdx = 253
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object btnJump2: TOrbButtonD
    Left = 400
    Top = 82
    Width = 24
    Height = 24
    DataSetIdx = 268
  end
  object lbJump2: TOrbLabelD
    Left = 428
    Top = 86
    Width = 70
    Height = 16
    DataSetIdx = 266
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object btnJump3: TOrbButtonD
    Left = 500
    Top = 82
    Width = 24
    Height = 24
    DataSetIdx = 269
  end
  object lbJump3: TOrbLabelD
    Left = 528
    Top = 86
    Width = 70
    Height = 16
    DataSetIdx = 267
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object lbPaging: TOrbLabelD
    Left = 16
    Top = 86
    Width = 260
    Height = 16
    DataSetIdx = 276
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object btnTradeUp: TOrbButtonD
    Left = 560
    Top = 10
    Width = 24
    Height = 24
    DefaultImage = 'SP_ArrowLeft.png'
  end
  object btnTradeDown: TOrbButtonD
    Left = 590
    Top = 10
    Width = 24
    Height = 24
    DefaultImage = 'SP_ArrowRight.png'
  end
  object imgMarker1: TOrbImageD
    Left = 16
    Top = 118
    Width = 16
    Height = 16
    DataSetIdx = 278
  end
  object imgBanner1: TOrbImageD
    Left = 36
    Top = 116
    Width = 24
    Height = 20
    DataSetIdx = 290
  end
  object imgBuySell1: TOrbButtonD
    Left = 64
    Top = 114
    Width = 24
    Height = 24
    DataSetIdx = 302
  end
  object imgMerc1: TOrbButtonD
    Left = 92
    Top = 114
    Width = 24
    Height = 24
    DataSetIdx = 314
  end
  object lbAvailable1: TOrbLabelD
    Left = 124
    Top = 118
    Width = 70
    Height = 16
    DataSetIdx = 326
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object btnLeft1: TOrbButtonD
    Left = 200
    Top = 114
    Width = 24
    Height = 24
    DefaultImage = 'SP_ArrowLeft.png'
  end
  object lbQuantity1: TOrbLabelD
    Left = 228
    Top = 118
    Width = 60
    Height = 16
    DataSetIdx = 338
    FontId = '0'
    FontColor = 250|236|196|255
    Alignment = taCenter
  end
  object btnRight1: TOrbButtonD
    Left = 292
    Top = 114
    Width = 24
    Height = 24
    DefaultImage = 'SP_ArrowRight.png'
  end
  object lbPrice1: TOrbLabelD
    Left = 324
    Top = 118
    Width = 140
    Height = 16
    DataSetIdx = 350
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object imgMarker2: TOrbImageD
    Left = 16
    Top = 148
    Width = 16
    Height = 16
    DataSetIdx = 279
  end
  object imgBanner2: TOrbImageD
    Left = 36
    Top = 146
    Width = 24
    Height = 20
    DataSetIdx = 291
  end
  object imgBuySell2: TOrbButtonD
    Left = 64
    Top = 144
    Width = 24
    Height = 24
    DataSetIdx = 303
  end
  object imgMerc2: TOrbButtonD
    Left = 92
    Top = 144
    Width = 24
    Height = 24
    DataSetIdx = 315
  end
  object lbAvailable2: TOrbLabelD
    Left = 124
    Top = 148
    Width = 70
    Height = 16
    DataSetIdx = 327
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object btnLeft2: TOrbButtonD
    Left = 200
    Top = 144
    Width = 24
    Height = 24
    DefaultImage = 'SP_ArrowLeft.png'
  end
  object lbQuantity2: TOrbLabelD
    Left = 228
    Top = 148
    Width = 60
    Height = 16
    DataSetIdx = 339
    FontId = '0'
    FontColor = 250|236|196|255
    Alignment = taCenter
  end
  object btnRight2: TOrbButtonD
    Left = 292
    Top = 144
    Width = 24
    Height = 24
    DefaultImage = 'SP_ArrowRight.png'
  end
  object lbPrice2: TOrbLabelD
    Left = 324
    Top = 148
    Width = 140
    Height = 16
    DataSetIdx = 351
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object imgMarker3: TOrbImageD
    Left = 16
    Top = 178
    Width = 16
    Height = 16
    DataSetIdx = 280
  end
  object imgBanner3: TOrbImageD
    Left = 36
    Top = 176
    Width = 24
    Height = 20
    DataSetIdx = 292
  end
  object imgBuySell3: TOrbButtonD
    Left = 64
    Top = 174
    Width = 24
    Height = 24
    DataSetIdx = 304
  end
  object imgMerc3: TOrbButtonD
    Left = 92
    Top = 174
    Width = 24
    Height = 24
    DataSetIdx = 316
  end
  object lbAvailable3: TOrbLabelD
    Left = 124
    Top = 178
    Width = 70
    Height = 16
    DataSetIdx = 328
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object btnLeft3: TOrbButtonD
    Left = 200
    Top = 174
    Width = 24
    Height = 24
    DefaultImage = 'SP_ArrowLeft.png'
  end
  object lbQuantity3: TOrbLabelD
    Left = 228
    Top = 178
    Width = 60
    Height = 16
    DataSetIdx = 340
    FontId = '0'
    FontColor = 250|236|196|255
    Alignment = taCenter
  end
  object btnRight3: TOrbButtonD
    Left = 292
    Top = 174
    Width = 24
    Height = 24
    DefaultImage = 'SP_ArrowRight.png'
  end
  object lbPrice3: TOrbLabelD
    Left = 324
    Top = 178
    Width = 140
    Height = 16
    DataSetIdx = 352
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object imgMarker4: TOrbImageD
    Left = 16
    Top = 208
    Width = 16
    Height = 16
    DataSetIdx = 281
  end
  object imgBanner4: TOrbImageD
    Left = 36
    Top = 206
    Width = 24
    Height = 20
    DataSetIdx = 293
  end
  object imgBuySell4: TOrbButtonD
    Left = 64
    Top = 204
    Width = 24
    Height = 24
    DataSetIdx = 305
  end
  object imgMerc4: TOrbButtonD
    Left = 92
    Top = 204
    Width = 24
    Height = 24
    DataSetIdx = 317
  end
  object lbAvailable4: TOrbLabelD
    Left = 124
    Top = 208
    Width = 70
    Height = 16
    DataSetIdx = 329
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object btnLeft4: TOrbButtonD
    Left = 200
    Top = 204
    Width = 24
    Height = 24
    DefaultImage = 'SP_ArrowLeft.png'
  end
  object lbQuantity4: TOrbLabelD
    Left = 228
    Top = 208
    Width = 60
    Height = 16
    DataSetIdx = 341
    FontId = '0'
    FontColor = 250|236|196|255
    Alignment = taCenter
  end
  object btnRight4: TOrbButtonD
    Left = 292
    Top = 204
    Width = 24
    Height = 24
    DefaultImage = 'SP_ArrowRight.png'
  end
  object lbPrice4: TOrbLabelD
    Left = 324
    Top = 208
    Width = 140
    Height = 16
    DataSetIdx = 353
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object imgMarker5: TOrbImageD
    Left = 16
    Top = 238
    Width = 16
    Height = 16
    DataSetIdx = 282
  end
  object imgBanner5: TOrbImageD
    Left = 36
    Top = 236
    Width = 24
    Height = 20
    DataSetIdx = 294
  end
  object imgBuySell5: TOrbButtonD
    Left = 64
    Top = 234
    Width = 24
    Height = 24
    DataSetIdx = 306
  end
  object imgMerc5: TOrbButtonD
    Left = 92
    Top = 234
    Width = 24
    Height = 24
    DataSetIdx = 318
  end
  object lbAvailable5: TOrbLabelD
    Left = 124
    Top = 238
    Width = 70
    Height = 16
    DataSetIdx = 330
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object btnLeft5: TOrbButtonD
    Left = 200
    Top = 234
    Width = 24
    Height = 24
    DefaultImage = 'SP_ArrowLeft.png'
  end
  object lbQuantity5: TOrbLabelD
    Left = 228
    Top = 238
    Width = 60
    Height = 16
    DataSetIdx = 342
    FontId = '0'
    FontColor = 250|236|196|255
    Alignment = taCenter
  end
  object btnRight5: TOrbButtonD
    Left = 292
    Top = 234
    Width = 24
    Height = 24
    DefaultImage = 'SP_ArrowRight.png'
  end
  object lbPrice5: TOrbLabelD
    Left = 324
    Top = 238
    Width = 140
    Height = 16
    DataSetIdx = 354
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object imgMarker6: TOrbImageD
    Left = 16
    Top = 268
    Width = 16
    Height = 16
    DataSetIdx = 283
  end
  object imgBanner6: TOrbImageD
    Left = 36
    Top = 266
    Width = 24
    Height = 20
    DataSetIdx = 295
  end
  object imgBuySell6: TOrbButtonD
    Left = 64
    Top = 264
    Width = 24
    Height = 24
    DataSetIdx = 307
  end
  object imgMerc6: TOrbButtonD
    Left = 92
    Top = 264
    Width = 24
    Height = 24
    DataSetIdx = 319
  end
  object lbAvailable6: TOrbLabelD
    Left = 124
    Top = 268
    Width = 70
    Height = 16
    DataSetIdx = 331
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object btnLeft6: TOrbButtonD
    Left = 200
    Top = 264
    Width = 24
    Height = 24
    DefaultImage = 'SP_ArrowLeft.png'
  end
  object lbQuantity6: TOrbLabelD
    Left = 228
    Top = 268
    Width = 60
    Height = 16
    DataSetIdx = 343
    FontId = '0'
    FontColor = 250|236|196|255
    Alignment = taCenter
  end
  object btnRight6: TOrbButtonD
    Left = 292
    Top = 264
    Width = 24
    Height = 24
    DefaultImage = 'SP_ArrowRight.png'
  end
  object lbPrice6: TOrbLabelD
    Left = 324
    Top = 268
    Width = 140
    Height = 16
    DataSetIdx = 355
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object imgMarker7: TOrbImageD
    Left = 16
    Top = 298
    Width = 16
    Height = 16
    DataSetIdx = 284
  end
  object imgBanner7: TOrbImageD
    Left = 36
    Top = 296
    Width = 24
    Height = 20
    DataSetIdx = 296
  end
  object imgBuySell7: TOrbButtonD
    Left = 64
    Top = 294
    Width = 24
    Height = 24
    DataSetIdx = 308
  end
  object imgMerc7: TOrbButtonD
    Left = 92
    Top = 294
    Width = 24
    Height = 24
    DataSetIdx = 320
  end
  object lbAvailable7: TOrbLabelD
    Left = 124
    Top = 298
    Width = 70
    Height = 16
    DataSetIdx = 332
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object btnLeft7: TOrbButtonD
    Left = 200
    Top = 294
    Width = 24
    Height = 24
    DefaultImage = 'SP_ArrowLeft.png'
  end
  object lbQuantity7: TOrbLabelD
    Left = 228
    Top = 298
    Width = 60
    Height = 16
    DataSetIdx = 344
    FontId = '0'
    FontColor = 250|236|196|255
    Alignment = taCenter
  end
  object btnRight7: TOrbButtonD
    Left = 292
    Top = 294
    Width = 24
    Height = 24
    DefaultImage = 'SP_ArrowRight.png'
  end
  object lbPrice7: TOrbLabelD
    Left = 324
    Top = 298
    Width = 140
    Height = 16
    DataSetIdx = 356
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object imgMarker8: TOrbImageD
    Left = 16
    Top = 328
    Width = 16
    Height = 16
    DataSetIdx = 285
  end
  object imgBanner8: TOrbImageD
    Left = 36
    Top = 326
    Width = 24
    Height = 20
    DataSetIdx = 297
  end
  object imgBuySell8: TOrbButtonD
    Left = 64
    Top = 324
    Width = 24
    Height = 24
    DataSetIdx = 309
  end
  object imgMerc8: TOrbButtonD
    Left = 92
    Top = 324
    Width = 24
    Height = 24
    DataSetIdx = 321
  end
  object lbAvailable8: TOrbLabelD
    Left = 124
    Top = 328
    Width = 70
    Height = 16
    DataSetIdx = 333
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object btnLeft8: TOrbButtonD
    Left = 200
    Top = 324
    Width = 24
    Height = 24
    DefaultImage = 'SP_ArrowLeft.png'
  end
  object lbQuantity8: TOrbLabelD
    Left = 228
    Top = 328
    Width = 60
    Height = 16
    DataSetIdx = 345
    FontId = '0'
    FontColor = 250|236|196|255
    Alignment = taCenter
  end
  object btnRight8: TOrbButtonD
    Left = 292
    Top = 324
    Width = 24
    Height = 24
    DefaultImage = 'SP_ArrowRight.png'
  end
  object lbPrice8: TOrbLabelD
    Left = 324
    Top = 328
    Width = 140
    Height = 16
    DataSetIdx = 357
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object imgMarker9: TOrbImageD
    Left = 16
    Top = 358
    Width = 16
    Height = 16
    DataSetIdx = 286
  end
  object imgBanner9: TOrbImageD
    Left = 36
    Top = 356
    Width = 24
    Height = 20
    DataSetIdx = 298
  end
  object imgBuySell9: TOrbButtonD
    Left = 64
    Top = 354
    Width = 24
    Height = 24
    DataSetIdx = 310
  end
  object imgMerc9: TOrbButtonD
    Left = 92
    Top = 354
    Width = 24
    Height = 24
    DataSetIdx = 322
  end
  object lbAvailable9: TOrbLabelD
    Left = 124
    Top = 358
    Width = 70
    Height = 16
    DataSetIdx = 334
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object btnLeft9: TOrbButtonD
    Left = 200
    Top = 354
    Width = 24
    Height = 24
    DefaultImage = 'SP_ArrowLeft.png'
  end
  object lbQuantity9: TOrbLabelD
    Left = 228
    Top = 358
    Width = 60
    Height = 16
    DataSetIdx = 346
    FontId = '0'
    FontColor = 250|236|196|255
    Alignment = taCenter
  end
  object btnRight9: TOrbButtonD
    Left = 292
    Top = 354
    Width = 24
    Height = 24
    DefaultImage = 'SP_ArrowRight.png'
  end
  object lbPrice9: TOrbLabelD
    Left = 324
    Top = 358
    Width = 140
    Height = 16
    DataSetIdx = 358
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object imgMarker10: TOrbImageD
    Left = 16
    Top = 388
    Width = 16
    Height = 16
    DataSetIdx = 287
  end
  object imgBanner10: TOrbImageD
    Left = 36
    Top = 386
    Width = 24
    Height = 20
    DataSetIdx = 299
  end
  object imgBuySell10: TOrbButtonD
    Left = 64
    Top = 384
    Width = 24
    Height = 24
    DataSetIdx = 311
  end
  object imgMerc10: TOrbButtonD
    Left = 92
    Top = 384
    Width = 24
    Height = 24
    DataSetIdx = 323
  end
  object lbAvailable10: TOrbLabelD
    Left = 124
    Top = 388
    Width = 70
    Height = 16
    DataSetIdx = 335
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object btnLeft10: TOrbButtonD
    Left = 200
    Top = 384
    Width = 24
    Height = 24
    DefaultImage = 'SP_ArrowLeft.png'
  end
  object lbQuantity10: TOrbLabelD
    Left = 228
    Top = 388
    Width = 60
    Height = 16
    DataSetIdx = 347
    FontId = '0'
    FontColor = 250|236|196|255
    Alignment = taCenter
  end
  object btnRight10: TOrbButtonD
    Left = 292
    Top = 384
    Width = 24
    Height = 24
    DefaultImage = 'SP_ArrowRight.png'
  end
  object lbPrice10: TOrbLabelD
    Left = 324
    Top = 388
    Width = 140
    Height = 16
    DataSetIdx = 359
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object imgMarker11: TOrbImageD
    Left = 16
    Top = 418
    Width = 16
    Height = 16
    DataSetIdx = 288
  end
  object imgBanner11: TOrbImageD
    Left = 36
    Top = 416
    Width = 24
    Height = 20
    DataSetIdx = 300
  end
  object imgBuySell11: TOrbButtonD
    Left = 64
    Top = 414
    Width = 24
    Height = 24
    DataSetIdx = 312
  end
  object imgMerc11: TOrbButtonD
    Left = 92
    Top = 414
    Width = 24
    Height = 24
    DataSetIdx = 324
  end
  object lbAvailable11: TOrbLabelD
    Left = 124
    Top = 418
    Width = 70
    Height = 16
    DataSetIdx = 336
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object btnLeft11: TOrbButtonD
    Left = 200
    Top = 414
    Width = 24
    Height = 24
    DefaultImage = 'SP_ArrowLeft.png'
  end
  object lbQuantity11: TOrbLabelD
    Left = 228
    Top = 418
    Width = 60
    Height = 16
    DataSetIdx = 348
    FontId = '0'
    FontColor = 250|236|196|255
    Alignment = taCenter
  end
  object btnRight11: TOrbButtonD
    Left = 292
    Top = 414
    Width = 24
    Height = 24
    DefaultImage = 'SP_ArrowRight.png'
  end
  object lbPrice11: TOrbLabelD
    Left = 324
    Top = 418
    Width = 140
    Height = 16
    DataSetIdx = 360
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object imgMarker12: TOrbImageD
    Left = 16
    Top = 448
    Width = 16
    Height = 16
    DataSetIdx = 289
  end
  object imgBanner12: TOrbImageD
    Left = 36
    Top = 446
    Width = 24
    Height = 20
    DataSetIdx = 301
  end
  object imgBuySell12: TOrbButtonD
    Left = 64
    Top = 444
    Width = 24
    Height = 24
    DataSetIdx = 313
  end
  object imgMerc12: TOrbButtonD
    Left = 92
    Top = 444
    Width = 24
    Height = 24
    DataSetIdx = 325
  end
  object lbAvailable12: TOrbLabelD
    Left = 124
    Top = 448
    Width = 70
    Height = 16
    DataSetIdx = 337
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object btnLeft12: TOrbButtonD
    Left = 200
    Top = 444
    Width = 24
    Height = 24
    DefaultImage = 'SP_ArrowLeft.png'
  end
  object lbQuantity12: TOrbLabelD
    Left = 228
    Top = 448
    Width = 60
    Height = 16
    DataSetIdx = 349
    FontId = '0'
    FontColor = 250|236|196|255
    Alignment = taCenter
  end
  object btnRight12: TOrbButtonD
    Left = 292
    Top = 444
    Width = 24
    Height = 24
    DefaultImage = 'SP_ArrowRight.png'
  end
  object lbPrice12: TOrbLabelD
    Left = 324
    Top = 448
    Width = 140
    Height = 16
    DataSetIdx = 361
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object FormData: TOrbDxFormDataD
    OrbAnchors = aaCenterCenter
    BackImage = 'GUILandTradeBox_Back.png'
    GameState = stLandTradeBox
    Layer = 170
    uid = 52141
  end
end
