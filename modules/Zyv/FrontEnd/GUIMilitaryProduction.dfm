// The ledger's military production page: the title; on the left the
// cards of the units in production (made by the window itself at the
// slots the storage values give: three columns of 116 pixels from 20, 36,
// seven rows of 64); on the right the selected unit's details (four
// figures, the portrait narrow or wide with its back, eight element rows),
// the six military option buttons (entries 749 to 754) with their arrows,
// four stock-faction buttons (frames 756 to 759, flags 765 to 768) with
// their arrows, and twelve replacement rows (back, family symbol, stock
// and orders, missing hits).
// Storage values: 1 and 2 the first card slot, 3 and 4 the steps between
// slots, 5 the columns, 6 the replacement rows, 7 the element rows, 8 the
// option buttons, 9 to 14 the offsets of a card's portrait, name plate,
// name, turns icon, flag and laid mark (x single | x double | y), 15 and
// 16 the missing hits' normal and warning colours.
object GUIMilitaryProduction: TMainForm
  Left = 0
  Top = 0
  Caption = 'GUIMilitaryProduction'
  ClientHeight = 500
  ClientWidth = 980
  object lbTitle: TOrbLabelD
    Left = 16
    Top = 6
    Width = 220
    Height = 20
    FontId = '1'
    FontColor = 250|236|196|255
  end
  object lbUnitProdTitle: TOrbLabelD
    Left = 240
    Top = 12
    Width = 130
    Height = 14
    FontId = '6'
    FontColor = 255|255|255|255
  end
  object lbProdInfosTitle: TOrbLabelD
    Left = 400
    Top = 36
    Width = 560
    Height = 16
    FontId = '0'
    FontColor = 255|255|255|255
  end
  object lbUnitPower: TOrbLabelD
    Left = 400
    Top = 56
    Width = 220
    Height = 14
    FontId = '6'
    FontColor = 255|255|255|255
  end
  object lbUnitInProd: TOrbLabelD
    Left = 400
    Top = 72
    Width = 220
    Height = 14
    FontId = '6'
    FontColor = 255|255|255|255
  end
  object lbUnitInFP: TOrbLabelD
    Left = 400
    Top = 88
    Width = 220
    Height = 14
    FontId = '6'
    FontColor = 255|255|255|255
  end
  object lbUnitOnMap: TOrbLabelD
    Left = 400
    Top = 104
    Width = 220
    Height = 14
    FontId = '6'
    FontColor = 255|255|255|255
  end
  object imgROPortraitBg: TOrbImageD
    Left = 640
    Top = 56
    Width = 110
    Height = 100
  end
  object imgROPortrait: TOrbImageD
    Left = 640
    Top = 56
    Width = 110
    Height = 100
    LevelOffset = 1
  end
  object imgROPortraitDoubleBg: TOrbImageD
    Left = 640
    Top = 56
    Width = 220
    Height = 100
  end
  object imgROPortraitDouble: TOrbImageD
    Left = 640
    Top = 56
    Width = 220
    Height = 100
    LevelOffset = 1
  end
  object imgROBack1: TOrbImageD
    Left = 400
    Top = 123
    Width = 26
    Height = 18
  end
  object imgROSymbol1: TOrbImageD
    Left = 400
    Top = 126
    Width = 26
    Height = 18
    LevelOffset = 1
  end
  object lbROName1: TOrbLabelD
    Left = 430
    Top = 128
    Width = 86
    Height = 14
    FontId = '6'
    FontColor = 255|255|255|255
  end
  object imgROBack2: TOrbImageD
    Left = 400
    Top = 143
    Width = 26
    Height = 18
  end
  object imgROSymbol2: TOrbImageD
    Left = 400
    Top = 146
    Width = 26
    Height = 18
    LevelOffset = 1
  end
  object lbROName2: TOrbLabelD
    Left = 430
    Top = 148
    Width = 86
    Height = 14
    FontId = '6'
    FontColor = 255|255|255|255
  end
  object imgROBack3: TOrbImageD
    Left = 400
    Top = 163
    Width = 26
    Height = 18
  end
  object imgROSymbol3: TOrbImageD
    Left = 400
    Top = 166
    Width = 26
    Height = 18
    LevelOffset = 1
  end
  object lbROName3: TOrbLabelD
    Left = 430
    Top = 168
    Width = 86
    Height = 14
    FontId = '6'
    FontColor = 255|255|255|255
  end
  object imgROBack4: TOrbImageD
    Left = 400
    Top = 183
    Width = 26
    Height = 18
  end
  object imgROSymbol4: TOrbImageD
    Left = 400
    Top = 186
    Width = 26
    Height = 18
    LevelOffset = 1
  end
  object lbROName4: TOrbLabelD
    Left = 430
    Top = 188
    Width = 86
    Height = 14
    FontId = '6'
    FontColor = 255|255|255|255
  end
  object imgROBack5: TOrbImageD
    Left = 520
    Top = 123
    Width = 26
    Height = 18
  end
  object imgROSymbol5: TOrbImageD
    Left = 520
    Top = 126
    Width = 26
    Height = 18
    LevelOffset = 1
  end
  object lbROName5: TOrbLabelD
    Left = 550
    Top = 128
    Width = 86
    Height = 14
    FontId = '6'
    FontColor = 255|255|255|255
  end
  object imgROBack6: TOrbImageD
    Left = 520
    Top = 143
    Width = 26
    Height = 18
  end
  object imgROSymbol6: TOrbImageD
    Left = 520
    Top = 146
    Width = 26
    Height = 18
    LevelOffset = 1
  end
  object lbROName6: TOrbLabelD
    Left = 550
    Top = 148
    Width = 86
    Height = 14
    FontId = '6'
    FontColor = 255|255|255|255
  end
  object imgROBack7: TOrbImageD
    Left = 520
    Top = 163
    Width = 26
    Height = 18
  end
  object imgROSymbol7: TOrbImageD
    Left = 520
    Top = 166
    Width = 26
    Height = 18
    LevelOffset = 1
  end
  object lbROName7: TOrbLabelD
    Left = 550
    Top = 168
    Width = 86
    Height = 14
    FontId = '6'
    FontColor = 255|255|255|255
  end
  object imgROBack8: TOrbImageD
    Left = 520
    Top = 183
    Width = 26
    Height = 18
  end
  object imgROSymbol8: TOrbImageD
    Left = 520
    Top = 186
    Width = 26
    Height = 18
    LevelOffset = 1
  end
  object lbROName8: TOrbLabelD
    Left = 550
    Top = 188
    Width = 86
    Height = 14
    FontId = '6'
    FontColor = 255|255|255|255
  end
  object lb_ProdOptionsTitle: TOrbLabelD
    Left = 400
    Top = 212
    Width = 300
    Height = 14
    FontId = '6'
    FontColor = 255|255|255|255
  end
  object btnProdOptionLeft: TOrbButtonD
    Left = 400
    Top = 230
    Width = 20
    Height = 32
    DefaultImage = 'GUIMilitaryProduction_Left.png'
  end
  object img_ProdOption1: TOrbButtonD
    Left = 424
    Top = 230
    Width = 32
    Height = 32
    DataSetIdx = 749
  end
  object img_ProdOption2: TOrbButtonD
    Left = 460
    Top = 230
    Width = 32
    Height = 32
    DataSetIdx = 750
  end
  object img_ProdOption3: TOrbButtonD
    Left = 496
    Top = 230
    Width = 32
    Height = 32
    DataSetIdx = 751
  end
  object img_ProdOption4: TOrbButtonD
    Left = 532
    Top = 230
    Width = 32
    Height = 32
    DataSetIdx = 752
  end
  object img_ProdOption5: TOrbButtonD
    Left = 568
    Top = 230
    Width = 32
    Height = 32
    DataSetIdx = 753
  end
  object img_ProdOption6: TOrbButtonD
    Left = 604
    Top = 230
    Width = 32
    Height = 32
    DataSetIdx = 754
  end
  object btnProdOptionRight: TOrbButtonD
    Left = 640
    Top = 230
    Width = 20
    Height = 32
    DefaultImage = 'GUIMilitaryProduction_Right.png'
  end
  object btn_ProdStocksFacLeft: TOrbButtonD
    Left = 400
    Top = 276
    Width = 20
    Height = 32
    DefaultImage = 'GUIMilitaryProduction_Left.png'
  end
  object img_ProdStocksFacBtn1: TOrbButtonD
    Left = 424
    Top = 272
    Width = 44
    Height = 40
    DataSetIdx = 756
  end
  object img_ProdStocksFacImg1: TOrbButtonD
    Left = 430
    Top = 280
    Width = 32
    Height = 24
    DataSetIdx = 765
    LevelOffset = 1
  end
  object img_ProdStocksFacBtn2: TOrbButtonD
    Left = 474
    Top = 272
    Width = 44
    Height = 40
    DataSetIdx = 757
  end
  object img_ProdStocksFacImg2: TOrbButtonD
    Left = 480
    Top = 280
    Width = 32
    Height = 24
    DataSetIdx = 766
    LevelOffset = 1
  end
  object img_ProdStocksFacBtn3: TOrbButtonD
    Left = 524
    Top = 272
    Width = 44
    Height = 40
    DataSetIdx = 758
  end
  object img_ProdStocksFacImg3: TOrbButtonD
    Left = 530
    Top = 280
    Width = 32
    Height = 24
    DataSetIdx = 767
    LevelOffset = 1
  end
  object img_ProdStocksFacBtn4: TOrbButtonD
    Left = 574
    Top = 272
    Width = 44
    Height = 40
    DataSetIdx = 759
  end
  object img_ProdStocksFacImg4: TOrbButtonD
    Left = 580
    Top = 280
    Width = 32
    Height = 24
    DataSetIdx = 768
    LevelOffset = 1
  end
  object btn_ProdStocksFacRight: TOrbButtonD
    Left = 624
    Top = 276
    Width = 20
    Height = 32
    DefaultImage = 'GUIMilitaryProduction_Right.png'
  end
  object imgNATOBack1: TOrbImageD
    Left = 400
    Top = 322
    Width = 26
    Height = 15
  end
  object imgNATOSymbol1: TOrbImageD
    Left = 400
    Top = 322
    Width = 26
    Height = 18
    LevelOffset = 1
  end
  object lbNATONumber1: TOrbLabelD
    Left = 432
    Top = 324
    Width = 80
    Height = 14
    FontId = '6'
    FontColor = 255|255|255|255
  end
  object imgNATOMiss1: TOrbImageD
    Left = 516
    Top = 324
    Width = 12
    Height = 12
  end
  object lbNATOMiss1: TOrbLabelD
    Left = 532
    Top = 323
    Width = 60
    Height = 14
    FontId = '6'
    FontColor = 255|255|255|255
  end
  object imgNATOBack2: TOrbImageD
    Left = 400
    Top = 350
    Width = 26
    Height = 15
  end
  object imgNATOSymbol2: TOrbImageD
    Left = 400
    Top = 350
    Width = 26
    Height = 18
    LevelOffset = 1
  end
  object lbNATONumber2: TOrbLabelD
    Left = 432
    Top = 352
    Width = 80
    Height = 14
    FontId = '6'
    FontColor = 255|255|255|255
  end
  object imgNATOMiss2: TOrbImageD
    Left = 516
    Top = 352
    Width = 12
    Height = 12
  end
  object lbNATOMiss2: TOrbLabelD
    Left = 532
    Top = 351
    Width = 60
    Height = 14
    FontId = '6'
    FontColor = 255|255|255|255
  end
  object imgNATOBack3: TOrbImageD
    Left = 400
    Top = 378
    Width = 26
    Height = 15
  end
  object imgNATOSymbol3: TOrbImageD
    Left = 400
    Top = 378
    Width = 26
    Height = 18
    LevelOffset = 1
  end
  object lbNATONumber3: TOrbLabelD
    Left = 432
    Top = 380
    Width = 80
    Height = 14
    FontId = '6'
    FontColor = 255|255|255|255
  end
  object imgNATOMiss3: TOrbImageD
    Left = 516
    Top = 380
    Width = 12
    Height = 12
  end
  object lbNATOMiss3: TOrbLabelD
    Left = 532
    Top = 379
    Width = 60
    Height = 14
    FontId = '6'
    FontColor = 255|255|255|255
  end
  object imgNATOBack4: TOrbImageD
    Left = 400
    Top = 406
    Width = 26
    Height = 15
  end
  object imgNATOSymbol4: TOrbImageD
    Left = 400
    Top = 406
    Width = 26
    Height = 18
    LevelOffset = 1
  end
  object lbNATONumber4: TOrbLabelD
    Left = 432
    Top = 408
    Width = 80
    Height = 14
    FontId = '6'
    FontColor = 255|255|255|255
  end
  object imgNATOMiss4: TOrbImageD
    Left = 516
    Top = 408
    Width = 12
    Height = 12
  end
  object lbNATOMiss4: TOrbLabelD
    Left = 532
    Top = 407
    Width = 60
    Height = 14
    FontId = '6'
    FontColor = 255|255|255|255
  end
  object imgNATOBack5: TOrbImageD
    Left = 400
    Top = 434
    Width = 26
    Height = 15
  end
  object imgNATOSymbol5: TOrbImageD
    Left = 400
    Top = 434
    Width = 26
    Height = 18
    LevelOffset = 1
  end
  object lbNATONumber5: TOrbLabelD
    Left = 432
    Top = 436
    Width = 80
    Height = 14
    FontId = '6'
    FontColor = 255|255|255|255
  end
  object imgNATOMiss5: TOrbImageD
    Left = 516
    Top = 436
    Width = 12
    Height = 12
  end
  object lbNATOMiss5: TOrbLabelD
    Left = 532
    Top = 435
    Width = 60
    Height = 14
    FontId = '6'
    FontColor = 255|255|255|255
  end
  object imgNATOBack6: TOrbImageD
    Left = 400
    Top = 462
    Width = 26
    Height = 15
  end
  object imgNATOSymbol6: TOrbImageD
    Left = 400
    Top = 462
    Width = 26
    Height = 18
    LevelOffset = 1
  end
  object lbNATONumber6: TOrbLabelD
    Left = 432
    Top = 464
    Width = 80
    Height = 14
    FontId = '6'
    FontColor = 255|255|255|255
  end
  object imgNATOMiss6: TOrbImageD
    Left = 516
    Top = 464
    Width = 12
    Height = 12
  end
  object lbNATOMiss6: TOrbLabelD
    Left = 532
    Top = 463
    Width = 60
    Height = 14
    FontId = '6'
    FontColor = 255|255|255|255
  end
  object imgNATOBack7: TOrbImageD
    Left = 680
    Top = 322
    Width = 26
    Height = 15
  end
  object imgNATOSymbol7: TOrbImageD
    Left = 680
    Top = 322
    Width = 26
    Height = 18
    LevelOffset = 1
  end
  object lbNATONumber7: TOrbLabelD
    Left = 712
    Top = 324
    Width = 80
    Height = 14
    FontId = '6'
    FontColor = 255|255|255|255
  end
  object imgNATOMiss7: TOrbImageD
    Left = 796
    Top = 324
    Width = 12
    Height = 12
  end
  object lbNATOMiss7: TOrbLabelD
    Left = 812
    Top = 323
    Width = 60
    Height = 14
    FontId = '6'
    FontColor = 255|255|255|255
  end
  object imgNATOBack8: TOrbImageD
    Left = 680
    Top = 350
    Width = 26
    Height = 15
  end
  object imgNATOSymbol8: TOrbImageD
    Left = 680
    Top = 350
    Width = 26
    Height = 18
    LevelOffset = 1
  end
  object lbNATONumber8: TOrbLabelD
    Left = 712
    Top = 352
    Width = 80
    Height = 14
    FontId = '6'
    FontColor = 255|255|255|255
  end
  object imgNATOMiss8: TOrbImageD
    Left = 796
    Top = 352
    Width = 12
    Height = 12
  end
  object lbNATOMiss8: TOrbLabelD
    Left = 812
    Top = 351
    Width = 60
    Height = 14
    FontId = '6'
    FontColor = 255|255|255|255
  end
  object imgNATOBack9: TOrbImageD
    Left = 680
    Top = 378
    Width = 26
    Height = 15
  end
  object imgNATOSymbol9: TOrbImageD
    Left = 680
    Top = 378
    Width = 26
    Height = 18
    LevelOffset = 1
  end
  object lbNATONumber9: TOrbLabelD
    Left = 712
    Top = 380
    Width = 80
    Height = 14
    FontId = '6'
    FontColor = 255|255|255|255
  end
  object imgNATOMiss9: TOrbImageD
    Left = 796
    Top = 380
    Width = 12
    Height = 12
  end
  object lbNATOMiss9: TOrbLabelD
    Left = 812
    Top = 379
    Width = 60
    Height = 14
    FontId = '6'
    FontColor = 255|255|255|255
  end
  object imgNATOBack10: TOrbImageD
    Left = 680
    Top = 406
    Width = 26
    Height = 15
  end
  object imgNATOSymbol10: TOrbImageD
    Left = 680
    Top = 406
    Width = 26
    Height = 18
    LevelOffset = 1
  end
  object lbNATONumber10: TOrbLabelD
    Left = 712
    Top = 408
    Width = 80
    Height = 14
    FontId = '6'
    FontColor = 255|255|255|255
  end
  object imgNATOMiss10: TOrbImageD
    Left = 796
    Top = 408
    Width = 12
    Height = 12
  end
  object lbNATOMiss10: TOrbLabelD
    Left = 812
    Top = 407
    Width = 60
    Height = 14
    FontId = '6'
    FontColor = 255|255|255|255
  end
  object imgNATOBack11: TOrbImageD
    Left = 680
    Top = 434
    Width = 26
    Height = 15
  end
  object imgNATOSymbol11: TOrbImageD
    Left = 680
    Top = 434
    Width = 26
    Height = 18
    LevelOffset = 1
  end
  object lbNATONumber11: TOrbLabelD
    Left = 712
    Top = 436
    Width = 80
    Height = 14
    FontId = '6'
    FontColor = 255|255|255|255
  end
  object imgNATOMiss11: TOrbImageD
    Left = 796
    Top = 436
    Width = 12
    Height = 12
  end
  object lbNATOMiss11: TOrbLabelD
    Left = 812
    Top = 435
    Width = 60
    Height = 14
    FontId = '6'
    FontColor = 255|255|255|255
  end
  object imgNATOBack12: TOrbImageD
    Left = 680
    Top = 462
    Width = 26
    Height = 15
  end
  object imgNATOSymbol12: TOrbImageD
    Left = 680
    Top = 462
    Width = 26
    Height = 18
    LevelOffset = 1
  end
  object lbNATONumber12: TOrbLabelD
    Left = 712
    Top = 464
    Width = 80
    Height = 14
    FontId = '6'
    FontColor = 255|255|255|255
  end
  object imgNATOMiss12: TOrbImageD
    Left = 796
    Top = 464
    Width = 12
    Height = 12
  end
  object lbNATOMiss12: TOrbLabelD
    Left = 812
    Top = 463
    Width = 60
    Height = 14
    FontId = '6'
    FontColor = 255|255|255|255
  end
  object FormData: TOrbDxFormDataD
    BackImage = 'GUIMilitaryProduction_Back.png'
    GameState = stMilitaryProd
    OrbAnchors = aaCenterCenter
    Layer = 150
    uid = 52402
    za_storageval1 = 20
    zb_storageval2 = 36
    zc_storageval3 = 116
    zd_storageval4 = 64
    ze_storageval5 = 3
    zf_storageval6 = 12
    zg_storageval7 = 8
    zh_storageval8 = 6
    zi_storageval9 = 32|40|10
    zj_storageval10 = 1|4|38
    zk_storageval11 = 15|33|44
    zl_storageval12 = 84|200|12
    zm_storageval13 = 56|172|14
    zn_storageval14 = 36|36|20
    zo_storageval15 = 232|224|208|255
    zp_storageval16 = 230|60|40|255
  end
end
