// The military production screen: the title, the page switch, a grid of
// four columns and two rows of units in production (each a back, the
// portrait, the nation's banner, the turns left and a plate with the
// region), and on the right either the information block on the unit
// under the mouse (four lines, a tall or a wide portrait with their backs,
// eight element symbols) or, on the second page, the replacement stocks:
// three rows of a family's banner and its five categories (colour back,
// symbol, reserve and requested, missing hits), the two row arrows, the
// AI switch and the one-or-five button.
// Storage values: 1 columns, 2 rows, 3 the cells' back, 4 the shift of the
// information block, 6 the stock cells, 7 the element cells, 15 and 16 the
// missing hits' normal and alert colours.
object GUIReinforceReplace: TMainForm
  Left = 0
  Top = 0
  Caption = 'GUIReinforceReplace'
  ClientHeight = 400
  ClientWidth = 900
  object lbTitle: TOrbLabelD
    Left = 20
    Top = 10
    Width = 400
    Height = 18
    FontId = '0'
    FontColor = 255|255|255|255
  end
  object lb_ProdOptionsTitle: TOrbLabelD
    Left = 560
    Top = 36
    Width = 320
    Height = 14
    FontId = '6'
    FontColor = 255|255|255|255
  end
  object lbUnitProdTitle: TOrbLabelD
    Left = 20
    Top = 36
    Width = 400
    Height = 14
    FontId = '6'
    FontColor = 255|255|255|255
  end
  object btnSwitchTab: TOrbButtonD
    Left = 780
    Top = 6
    Width = 100
    Height = 24
    DefaultImage = 'MilProd_SwitchTab.png'
    OverImage = 'MilProd_SwitchTab_hl.png'
    DownImage = 'MilProd_SwitchTab_on.png'
  end
  object imgBackProdUnit1: TOrbImageD
    Left = 20
    Top = 60
    Width = 120
    Height = 150
  end
  object imgProdUnit1: TOrbImageD
    Left = 40
    Top = 90
    Width = 80
    Height = 80
    LevelOffset = 1
  end
  object imgProdTopRight1: TOrbImageD
    Left = 110
    Top = 64
    Width = 26
    Height = 18
    LevelOffset = 1
  end
  object imgProdTopLeft1: TOrbImageD
    Left = 24
    Top = 64
    Width = 24
    Height = 24
    LevelOffset = 1
  end
  object imgProdPlate1: TOrbImageD
    Left = 25
    Top = 182
    Width = 110
    Height = 22
    LevelOffset = 1
  end
  object lbProdLabel1: TOrbLabelD
    Left = 29
    Top = 186
    Width = 102
    Height = 14
    FontId = '6'
    FontColor = 0|0|0|255
    LevelOffset = 2
  end
  object imgBackProdUnit2: TOrbImageD
    Left = 150
    Top = 60
    Width = 120
    Height = 150
  end
  object imgProdUnit2: TOrbImageD
    Left = 170
    Top = 90
    Width = 80
    Height = 80
    LevelOffset = 1
  end
  object imgProdTopRight2: TOrbImageD
    Left = 240
    Top = 64
    Width = 26
    Height = 18
    LevelOffset = 1
  end
  object imgProdTopLeft2: TOrbImageD
    Left = 154
    Top = 64
    Width = 24
    Height = 24
    LevelOffset = 1
  end
  object imgProdPlate2: TOrbImageD
    Left = 155
    Top = 182
    Width = 110
    Height = 22
    LevelOffset = 1
  end
  object lbProdLabel2: TOrbLabelD
    Left = 159
    Top = 186
    Width = 102
    Height = 14
    FontId = '6'
    FontColor = 0|0|0|255
    LevelOffset = 2
  end
  object imgBackProdUnit3: TOrbImageD
    Left = 280
    Top = 60
    Width = 120
    Height = 150
  end
  object imgProdUnit3: TOrbImageD
    Left = 300
    Top = 90
    Width = 80
    Height = 80
    LevelOffset = 1
  end
  object imgProdTopRight3: TOrbImageD
    Left = 370
    Top = 64
    Width = 26
    Height = 18
    LevelOffset = 1
  end
  object imgProdTopLeft3: TOrbImageD
    Left = 284
    Top = 64
    Width = 24
    Height = 24
    LevelOffset = 1
  end
  object imgProdPlate3: TOrbImageD
    Left = 285
    Top = 182
    Width = 110
    Height = 22
    LevelOffset = 1
  end
  object lbProdLabel3: TOrbLabelD
    Left = 289
    Top = 186
    Width = 102
    Height = 14
    FontId = '6'
    FontColor = 0|0|0|255
    LevelOffset = 2
  end
  object imgBackProdUnit4: TOrbImageD
    Left = 410
    Top = 60
    Width = 120
    Height = 150
  end
  object imgProdUnit4: TOrbImageD
    Left = 430
    Top = 90
    Width = 80
    Height = 80
    LevelOffset = 1
  end
  object imgProdTopRight4: TOrbImageD
    Left = 500
    Top = 64
    Width = 26
    Height = 18
    LevelOffset = 1
  end
  object imgProdTopLeft4: TOrbImageD
    Left = 414
    Top = 64
    Width = 24
    Height = 24
    LevelOffset = 1
  end
  object imgProdPlate4: TOrbImageD
    Left = 415
    Top = 182
    Width = 110
    Height = 22
    LevelOffset = 1
  end
  object lbProdLabel4: TOrbLabelD
    Left = 419
    Top = 186
    Width = 102
    Height = 14
    FontId = '6'
    FontColor = 0|0|0|255
    LevelOffset = 2
  end
  object imgBackProdUnit5: TOrbImageD
    Left = 20
    Top = 225
    Width = 120
    Height = 150
  end
  object imgProdUnit5: TOrbImageD
    Left = 40
    Top = 255
    Width = 80
    Height = 80
    LevelOffset = 1
  end
  object imgProdTopRight5: TOrbImageD
    Left = 110
    Top = 229
    Width = 26
    Height = 18
    LevelOffset = 1
  end
  object imgProdTopLeft5: TOrbImageD
    Left = 24
    Top = 229
    Width = 24
    Height = 24
    LevelOffset = 1
  end
  object imgProdPlate5: TOrbImageD
    Left = 25
    Top = 347
    Width = 110
    Height = 22
    LevelOffset = 1
  end
  object lbProdLabel5: TOrbLabelD
    Left = 29
    Top = 351
    Width = 102
    Height = 14
    FontId = '6'
    FontColor = 0|0|0|255
    LevelOffset = 2
  end
  object imgBackProdUnit6: TOrbImageD
    Left = 150
    Top = 225
    Width = 120
    Height = 150
  end
  object imgProdUnit6: TOrbImageD
    Left = 170
    Top = 255
    Width = 80
    Height = 80
    LevelOffset = 1
  end
  object imgProdTopRight6: TOrbImageD
    Left = 240
    Top = 229
    Width = 26
    Height = 18
    LevelOffset = 1
  end
  object imgProdTopLeft6: TOrbImageD
    Left = 154
    Top = 229
    Width = 24
    Height = 24
    LevelOffset = 1
  end
  object imgProdPlate6: TOrbImageD
    Left = 155
    Top = 347
    Width = 110
    Height = 22
    LevelOffset = 1
  end
  object lbProdLabel6: TOrbLabelD
    Left = 159
    Top = 351
    Width = 102
    Height = 14
    FontId = '6'
    FontColor = 0|0|0|255
    LevelOffset = 2
  end
  object imgBackProdUnit7: TOrbImageD
    Left = 280
    Top = 225
    Width = 120
    Height = 150
  end
  object imgProdUnit7: TOrbImageD
    Left = 300
    Top = 255
    Width = 80
    Height = 80
    LevelOffset = 1
  end
  object imgProdTopRight7: TOrbImageD
    Left = 370
    Top = 229
    Width = 26
    Height = 18
    LevelOffset = 1
  end
  object imgProdTopLeft7: TOrbImageD
    Left = 284
    Top = 229
    Width = 24
    Height = 24
    LevelOffset = 1
  end
  object imgProdPlate7: TOrbImageD
    Left = 285
    Top = 347
    Width = 110
    Height = 22
    LevelOffset = 1
  end
  object lbProdLabel7: TOrbLabelD
    Left = 289
    Top = 351
    Width = 102
    Height = 14
    FontId = '6'
    FontColor = 0|0|0|255
    LevelOffset = 2
  end
  object imgBackProdUnit8: TOrbImageD
    Left = 410
    Top = 225
    Width = 120
    Height = 150
  end
  object imgProdUnit8: TOrbImageD
    Left = 430
    Top = 255
    Width = 80
    Height = 80
    LevelOffset = 1
  end
  object imgProdTopRight8: TOrbImageD
    Left = 500
    Top = 229
    Width = 26
    Height = 18
    LevelOffset = 1
  end
  object imgProdTopLeft8: TOrbImageD
    Left = 414
    Top = 229
    Width = 24
    Height = 24
    LevelOffset = 1
  end
  object imgProdPlate8: TOrbImageD
    Left = 415
    Top = 347
    Width = 110
    Height = 22
    LevelOffset = 1
  end
  object lbProdLabel8: TOrbLabelD
    Left = 419
    Top = 351
    Width = 102
    Height = 14
    FontId = '6'
    FontColor = 0|0|0|255
    LevelOffset = 2
  end
  object lbProdInfosTitle: TOrbLabelD
    Left = 560
    Top = 60
    Width = 320
    Height = 16
    FontId = '0'
    FontColor = 255|255|255|255
  end
  object lbUnitPower: TOrbLabelD
    Left = 560
    Top = 84
    Width = 320
    Height = 14
    FontId = '6'
    FontColor = 255|255|255|255
  end
  object lbUnitInProd: TOrbLabelD
    Left = 560
    Top = 104
    Width = 320
    Height = 14
    FontId = '6'
    FontColor = 255|255|255|255
  end
  object lbUnitInFP: TOrbLabelD
    Left = 560
    Top = 124
    Width = 320
    Height = 14
    FontId = '6'
    FontColor = 255|255|255|255
  end
  object lbUnitOnMap: TOrbLabelD
    Left = 560
    Top = 144
    Width = 320
    Height = 14
    FontId = '6'
    FontColor = 255|255|255|255
  end
  object imgROPortraitBg: TOrbImageD
    Left = 560
    Top = 168
    Width = 110
    Height = 100
  end
  object imgROPortraitDoubleBg: TOrbImageD
    Left = 560
    Top = 168
    Width = 220
    Height = 100
  end
  object imgROPortrait: TOrbImageD
    Left = 575
    Top = 178
    Width = 80
    Height = 80
    LevelOffset = 1
  end
  object imgROPortraitDouble: TOrbImageD
    Left = 580
    Top = 178
    Width = 180
    Height = 80
    LevelOffset = 1
  end
  object imgROBack1: TOrbImageD
    Left = 560
    Top = 287
    Width = 26
    Height = 18
  end
  object imgROSymbol1: TOrbImageD
    Left = 560
    Top = 290
    Width = 26
    Height = 18
    LevelOffset = 1
  end
  object lbROName1: TOrbLabelD
    Left = 592
    Top = 292
    Width = 120
    Height = 14
    FontId = '6'
    FontColor = 255|255|255|255
  end
  object imgROBack2: TOrbImageD
    Left = 720
    Top = 287
    Width = 26
    Height = 18
  end
  object imgROSymbol2: TOrbImageD
    Left = 720
    Top = 290
    Width = 26
    Height = 18
    LevelOffset = 1
  end
  object lbROName2: TOrbLabelD
    Left = 752
    Top = 292
    Width = 120
    Height = 14
    FontId = '6'
    FontColor = 255|255|255|255
  end
  object imgROBack3: TOrbImageD
    Left = 560
    Top = 313
    Width = 26
    Height = 18
  end
  object imgROSymbol3: TOrbImageD
    Left = 560
    Top = 316
    Width = 26
    Height = 18
    LevelOffset = 1
  end
  object lbROName3: TOrbLabelD
    Left = 592
    Top = 318
    Width = 120
    Height = 14
    FontId = '6'
    FontColor = 255|255|255|255
  end
  object imgROBack4: TOrbImageD
    Left = 720
    Top = 313
    Width = 26
    Height = 18
  end
  object imgROSymbol4: TOrbImageD
    Left = 720
    Top = 316
    Width = 26
    Height = 18
    LevelOffset = 1
  end
  object lbROName4: TOrbLabelD
    Left = 752
    Top = 318
    Width = 120
    Height = 14
    FontId = '6'
    FontColor = 255|255|255|255
  end
  object imgROBack5: TOrbImageD
    Left = 560
    Top = 339
    Width = 26
    Height = 18
  end
  object imgROSymbol5: TOrbImageD
    Left = 560
    Top = 342
    Width = 26
    Height = 18
    LevelOffset = 1
  end
  object lbROName5: TOrbLabelD
    Left = 592
    Top = 344
    Width = 120
    Height = 14
    FontId = '6'
    FontColor = 255|255|255|255
  end
  object imgROBack6: TOrbImageD
    Left = 720
    Top = 339
    Width = 26
    Height = 18
  end
  object imgROSymbol6: TOrbImageD
    Left = 720
    Top = 342
    Width = 26
    Height = 18
    LevelOffset = 1
  end
  object lbROName6: TOrbLabelD
    Left = 752
    Top = 344
    Width = 120
    Height = 14
    FontId = '6'
    FontColor = 255|255|255|255
  end
  object imgROBack7: TOrbImageD
    Left = 560
    Top = 365
    Width = 26
    Height = 18
  end
  object imgROSymbol7: TOrbImageD
    Left = 560
    Top = 368
    Width = 26
    Height = 18
    LevelOffset = 1
  end
  object lbROName7: TOrbLabelD
    Left = 592
    Top = 370
    Width = 120
    Height = 14
    FontId = '6'
    FontColor = 255|255|255|255
  end
  object imgROBack8: TOrbImageD
    Left = 720
    Top = 365
    Width = 26
    Height = 18
  end
  object imgROSymbol8: TOrbImageD
    Left = 720
    Top = 368
    Width = 26
    Height = 18
    LevelOffset = 1
  end
  object lbROName8: TOrbLabelD
    Left = 752
    Top = 370
    Width = 120
    Height = 14
    FontId = '6'
    FontColor = 255|255|255|255
  end
  object lb_ProdStocksTitle: TOrbLabelD
    Left = 560
    Top = 60
    Width = 320
    Height = 16
    FontId = '0'
    FontColor = 255|255|255|255
  end
  object btnReplacementUp: TOrbButtonD
    Left = 850
    Top = 84
    Width = 24
    Height = 24
    DefaultImage = 'SP_ArrowUp.png'
  end
  object btnReplacementDown: TOrbButtonD
    Left = 850
    Top = 290
    Width = 24
    Height = 24
    DefaultImage = 'SP_ArrowDown.png'
  end
  object btnAISwitch: TOrbButtonD
    Left = 560
    Top = 340
    Width = 50
    Height = 40
    DefaultImage = 'MilProd_AISwitch.png'
  end
  object btnTransactionRepl: TOrbButtonD
    Left = 620
    Top = 340
    Width = 50
    Height = 40
    DefaultImage = 'Silhouette+1_on.png'
    OverImage = 'Silhouette+1_hl.png'
    DownImage = 'Silhouette+1_on.png'
  end
  object img_ProdStocksFacBtn1: TOrbButtonD
    Left = 560
    Top = 90
    Width = 60
    Height = 40
  end
  object img_ProdStocksFacImg1: TOrbButtonD
    Left = 560
    Top = 90
    Width = 60
    Height = 40
    LevelOffset = 1
  end
  object imgNATOBack1: TOrbImageD
    Left = 628
    Top = 90
    Width = 40
    Height = 30
  end
  object imgNATOSymbol1: TOrbImageD
    Left = 635
    Top = 96
    Width = 26
    Height = 18
    LevelOffset = 1
  end
  object lbNATONumber1: TOrbLabelD
    Left = 628
    Top = 122
    Width = 44
    Height = 14
    FontId = '6'
    FontColor = 255|255|255|255
  end
  object imgNATOMiss1: TOrbImageD
    Left = 628
    Top = 138
    Width = 12
    Height = 12
  end
  object lbNATOMiss1: TOrbLabelD
    Left = 642
    Top = 138
    Width = 30
    Height = 14
    FontId = '6'
    FontColor = 255|255|255|255
  end
  object imgNATOBack2: TOrbImageD
    Left = 672
    Top = 90
    Width = 40
    Height = 30
  end
  object imgNATOSymbol2: TOrbImageD
    Left = 679
    Top = 96
    Width = 26
    Height = 18
    LevelOffset = 1
  end
  object lbNATONumber2: TOrbLabelD
    Left = 672
    Top = 122
    Width = 44
    Height = 14
    FontId = '6'
    FontColor = 255|255|255|255
  end
  object imgNATOMiss2: TOrbImageD
    Left = 672
    Top = 138
    Width = 12
    Height = 12
  end
  object lbNATOMiss2: TOrbLabelD
    Left = 686
    Top = 138
    Width = 30
    Height = 14
    FontId = '6'
    FontColor = 255|255|255|255
  end
  object imgNATOBack3: TOrbImageD
    Left = 716
    Top = 90
    Width = 40
    Height = 30
  end
  object imgNATOSymbol3: TOrbImageD
    Left = 723
    Top = 96
    Width = 26
    Height = 18
    LevelOffset = 1
  end
  object lbNATONumber3: TOrbLabelD
    Left = 716
    Top = 122
    Width = 44
    Height = 14
    FontId = '6'
    FontColor = 255|255|255|255
  end
  object imgNATOMiss3: TOrbImageD
    Left = 716
    Top = 138
    Width = 12
    Height = 12
  end
  object lbNATOMiss3: TOrbLabelD
    Left = 730
    Top = 138
    Width = 30
    Height = 14
    FontId = '6'
    FontColor = 255|255|255|255
  end
  object imgNATOBack4: TOrbImageD
    Left = 760
    Top = 90
    Width = 40
    Height = 30
  end
  object imgNATOSymbol4: TOrbImageD
    Left = 767
    Top = 96
    Width = 26
    Height = 18
    LevelOffset = 1
  end
  object lbNATONumber4: TOrbLabelD
    Left = 760
    Top = 122
    Width = 44
    Height = 14
    FontId = '6'
    FontColor = 255|255|255|255
  end
  object imgNATOMiss4: TOrbImageD
    Left = 760
    Top = 138
    Width = 12
    Height = 12
  end
  object lbNATOMiss4: TOrbLabelD
    Left = 774
    Top = 138
    Width = 30
    Height = 14
    FontId = '6'
    FontColor = 255|255|255|255
  end
  object imgNATOBack5: TOrbImageD
    Left = 804
    Top = 90
    Width = 40
    Height = 30
  end
  object imgNATOSymbol5: TOrbImageD
    Left = 811
    Top = 96
    Width = 26
    Height = 18
    LevelOffset = 1
  end
  object lbNATONumber5: TOrbLabelD
    Left = 804
    Top = 122
    Width = 44
    Height = 14
    FontId = '6'
    FontColor = 255|255|255|255
  end
  object imgNATOMiss5: TOrbImageD
    Left = 804
    Top = 138
    Width = 12
    Height = 12
  end
  object lbNATOMiss5: TOrbLabelD
    Left = 818
    Top = 138
    Width = 30
    Height = 14
    FontId = '6'
    FontColor = 255|255|255|255
  end
  object img_ProdStocksFacBtn2: TOrbButtonD
    Left = 560
    Top = 164
    Width = 60
    Height = 40
  end
  object img_ProdStocksFacImg2: TOrbButtonD
    Left = 560
    Top = 164
    Width = 60
    Height = 40
    LevelOffset = 1
  end
  object imgNATOBack6: TOrbImageD
    Left = 628
    Top = 164
    Width = 40
    Height = 30
  end
  object imgNATOSymbol6: TOrbImageD
    Left = 635
    Top = 170
    Width = 26
    Height = 18
    LevelOffset = 1
  end
  object lbNATONumber6: TOrbLabelD
    Left = 628
    Top = 196
    Width = 44
    Height = 14
    FontId = '6'
    FontColor = 255|255|255|255
  end
  object imgNATOMiss6: TOrbImageD
    Left = 628
    Top = 212
    Width = 12
    Height = 12
  end
  object lbNATOMiss6: TOrbLabelD
    Left = 642
    Top = 212
    Width = 30
    Height = 14
    FontId = '6'
    FontColor = 255|255|255|255
  end
  object imgNATOBack7: TOrbImageD
    Left = 672
    Top = 164
    Width = 40
    Height = 30
  end
  object imgNATOSymbol7: TOrbImageD
    Left = 679
    Top = 170
    Width = 26
    Height = 18
    LevelOffset = 1
  end
  object lbNATONumber7: TOrbLabelD
    Left = 672
    Top = 196
    Width = 44
    Height = 14
    FontId = '6'
    FontColor = 255|255|255|255
  end
  object imgNATOMiss7: TOrbImageD
    Left = 672
    Top = 212
    Width = 12
    Height = 12
  end
  object lbNATOMiss7: TOrbLabelD
    Left = 686
    Top = 212
    Width = 30
    Height = 14
    FontId = '6'
    FontColor = 255|255|255|255
  end
  object imgNATOBack8: TOrbImageD
    Left = 716
    Top = 164
    Width = 40
    Height = 30
  end
  object imgNATOSymbol8: TOrbImageD
    Left = 723
    Top = 170
    Width = 26
    Height = 18
    LevelOffset = 1
  end
  object lbNATONumber8: TOrbLabelD
    Left = 716
    Top = 196
    Width = 44
    Height = 14
    FontId = '6'
    FontColor = 255|255|255|255
  end
  object imgNATOMiss8: TOrbImageD
    Left = 716
    Top = 212
    Width = 12
    Height = 12
  end
  object lbNATOMiss8: TOrbLabelD
    Left = 730
    Top = 212
    Width = 30
    Height = 14
    FontId = '6'
    FontColor = 255|255|255|255
  end
  object imgNATOBack9: TOrbImageD
    Left = 760
    Top = 164
    Width = 40
    Height = 30
  end
  object imgNATOSymbol9: TOrbImageD
    Left = 767
    Top = 170
    Width = 26
    Height = 18
    LevelOffset = 1
  end
  object lbNATONumber9: TOrbLabelD
    Left = 760
    Top = 196
    Width = 44
    Height = 14
    FontId = '6'
    FontColor = 255|255|255|255
  end
  object imgNATOMiss9: TOrbImageD
    Left = 760
    Top = 212
    Width = 12
    Height = 12
  end
  object lbNATOMiss9: TOrbLabelD
    Left = 774
    Top = 212
    Width = 30
    Height = 14
    FontId = '6'
    FontColor = 255|255|255|255
  end
  object imgNATOBack10: TOrbImageD
    Left = 804
    Top = 164
    Width = 40
    Height = 30
  end
  object imgNATOSymbol10: TOrbImageD
    Left = 811
    Top = 170
    Width = 26
    Height = 18
    LevelOffset = 1
  end
  object lbNATONumber10: TOrbLabelD
    Left = 804
    Top = 196
    Width = 44
    Height = 14
    FontId = '6'
    FontColor = 255|255|255|255
  end
  object imgNATOMiss10: TOrbImageD
    Left = 804
    Top = 212
    Width = 12
    Height = 12
  end
  object lbNATOMiss10: TOrbLabelD
    Left = 818
    Top = 212
    Width = 30
    Height = 14
    FontId = '6'
    FontColor = 255|255|255|255
  end
  object img_ProdStocksFacBtn3: TOrbButtonD
    Left = 560
    Top = 238
    Width = 60
    Height = 40
  end
  object img_ProdStocksFacImg3: TOrbButtonD
    Left = 560
    Top = 238
    Width = 60
    Height = 40
    LevelOffset = 1
  end
  object imgNATOBack11: TOrbImageD
    Left = 628
    Top = 238
    Width = 40
    Height = 30
  end
  object imgNATOSymbol11: TOrbImageD
    Left = 635
    Top = 244
    Width = 26
    Height = 18
    LevelOffset = 1
  end
  object lbNATONumber11: TOrbLabelD
    Left = 628
    Top = 270
    Width = 44
    Height = 14
    FontId = '6'
    FontColor = 255|255|255|255
  end
  object imgNATOMiss11: TOrbImageD
    Left = 628
    Top = 286
    Width = 12
    Height = 12
  end
  object lbNATOMiss11: TOrbLabelD
    Left = 642
    Top = 286
    Width = 30
    Height = 14
    FontId = '6'
    FontColor = 255|255|255|255
  end
  object imgNATOBack12: TOrbImageD
    Left = 672
    Top = 238
    Width = 40
    Height = 30
  end
  object imgNATOSymbol12: TOrbImageD
    Left = 679
    Top = 244
    Width = 26
    Height = 18
    LevelOffset = 1
  end
  object lbNATONumber12: TOrbLabelD
    Left = 672
    Top = 270
    Width = 44
    Height = 14
    FontId = '6'
    FontColor = 255|255|255|255
  end
  object imgNATOMiss12: TOrbImageD
    Left = 672
    Top = 286
    Width = 12
    Height = 12
  end
  object lbNATOMiss12: TOrbLabelD
    Left = 686
    Top = 286
    Width = 30
    Height = 14
    FontId = '6'
    FontColor = 255|255|255|255
  end
  object imgNATOBack13: TOrbImageD
    Left = 716
    Top = 238
    Width = 40
    Height = 30
  end
  object imgNATOSymbol13: TOrbImageD
    Left = 723
    Top = 244
    Width = 26
    Height = 18
    LevelOffset = 1
  end
  object lbNATONumber13: TOrbLabelD
    Left = 716
    Top = 270
    Width = 44
    Height = 14
    FontId = '6'
    FontColor = 255|255|255|255
  end
  object imgNATOMiss13: TOrbImageD
    Left = 716
    Top = 286
    Width = 12
    Height = 12
  end
  object lbNATOMiss13: TOrbLabelD
    Left = 730
    Top = 286
    Width = 30
    Height = 14
    FontId = '6'
    FontColor = 255|255|255|255
  end
  object imgNATOBack14: TOrbImageD
    Left = 760
    Top = 238
    Width = 40
    Height = 30
  end
  object imgNATOSymbol14: TOrbImageD
    Left = 767
    Top = 244
    Width = 26
    Height = 18
    LevelOffset = 1
  end
  object lbNATONumber14: TOrbLabelD
    Left = 760
    Top = 270
    Width = 44
    Height = 14
    FontId = '6'
    FontColor = 255|255|255|255
  end
  object imgNATOMiss14: TOrbImageD
    Left = 760
    Top = 286
    Width = 12
    Height = 12
  end
  object lbNATOMiss14: TOrbLabelD
    Left = 774
    Top = 286
    Width = 30
    Height = 14
    FontId = '6'
    FontColor = 255|255|255|255
  end
  object imgNATOBack15: TOrbImageD
    Left = 804
    Top = 238
    Width = 40
    Height = 30
  end
  object imgNATOSymbol15: TOrbImageD
    Left = 811
    Top = 244
    Width = 26
    Height = 18
    LevelOffset = 1
  end
  object lbNATONumber15: TOrbLabelD
    Left = 804
    Top = 270
    Width = 44
    Height = 14
    FontId = '6'
    FontColor = 255|255|255|255
  end
  object imgNATOMiss15: TOrbImageD
    Left = 804
    Top = 286
    Width = 12
    Height = 12
  end
  object lbNATOMiss15: TOrbLabelD
    Left = 818
    Top = 286
    Width = 30
    Height = 14
    FontId = '6'
    FontColor = 255|255|255|255
  end
  object FormData: TOrbDxFormDataD
    BackImage = 'ReinforceReplaceBack.png'
    GameState = stMilitaryProd
    OrbAnchors = aaCenterCenter
    Layer = 150
    uid = 50131
    za_storageval1 = 4
    zb_storageval2 = 2
    zc_storageval3 = MilProd_CellBack.png
    zd_storageval4 = 0
    zf_storageval6 = 15
    zg_storageval7 = 8
    zo_storageval15 = 232|224|208|255
    zp_storageval16 = 230|60|40|255
  end
end
