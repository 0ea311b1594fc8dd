// The panel of the selected stack at the bottom of the screen, from 1600
// pixels: the title, the tabs of the stacks in the region, eight unit
// plates (seven at 1600 pixels), the posture and rules-of-engagement
// buttons (the program moves them left of the panel; they stand above the
// bottom-left bar's height), the three order categories and the row of
// special orders right of them, the seven status buttons, the arrows,
// sentry and split. It stands between the bottom-left bar and the
// inspector.
// Storage values: 1 the plates shown at the five screen classes (the last
// also the plate slots), 2 the ability icons a plate, 3 the tabs, 4 the
// categories' x|y|step, 5 and 6 the tops of the tab rows and their labels,
// 7 the order row's dx|step|dy, 8 the land, naval and selected tab colours.
object GUIStackPanel: TMainForm
  Left = 330
  Top = 0
  Caption = 'GUIStackPanel'
  ClientHeight = 170
  ClientWidth = 960
  object btnDbleArrowLeft: TOrbButtonD
    Left = 4
    Top = 64
    Width = 24
    Height = 24
    DefaultImage = 'SP_DbleArrowLeft.png'
  end
  object btnArrowLeft: TOrbButtonD
    Left = 30
    Top = 64
    Width = 24
    Height = 24
    DefaultImage = 'SP_ArrowLeft.png'
  end
  object btnArrowRight: TOrbButtonD
    Left = 880
    Top = 64
    Width = 24
    Height = 24
    DefaultImage = 'SP_ArrowRight.png'
  end
  object btnDbleArrowRight: TOrbButtonD
    Left = 906
    Top = 64
    Width = 24
    Height = 24
    DefaultImage = 'SP_DbleArrowRight.png'
  end
  object btnSentry: TOrbButtonD
    Left = 4
    Top = 100
    Width = 24
    Height = 24
    DefaultImage = 'SP_Sentry.png'
  end
  object btnStackSplit: TOrbButtonD
    Left = 30
    Top = 100
    Width = 24
    Height = 24
    DefaultImage = 'SP_Split.png'
  end
  object lbArmyTitle: TOrbLabelD
    Left = 120
    Top = 4
    Width = 470
    Height = 16
    FontId = '0'
    FontColor = 255|255|255|255
  end
  object btnStackPosture: TOrbButtonD
    Left = 0
    Top = -4
    Width = 32
    Height = 32
    DefaultImage = 'StackPosture1.png'
  end
  object btnSubPosture0: TOrbButtonD
    Left = 0
    Top = -4
    Width = 32
    Height = 32
    DefaultImage = 'StackPosture0.png'
  end
  object btnSubPosture1: TOrbButtonD
    Left = 0
    Top = -4
    Width = 32
    Height = 32
    DefaultImage = 'StackPosture1.png'
  end
  object btnSubPosture2: TOrbButtonD
    Left = 0
    Top = -4
    Width = 32
    Height = 32
    DefaultImage = 'StackPosture2.png'
  end
  object btnSubPosture3: TOrbButtonD
    Left = 0
    Top = -4
    Width = 32
    Height = 32
    DefaultImage = 'StackPosture3.png'
  end
  object btnStackROE: TOrbButtonD
    Left = 0
    Top = 28
    Width = 32
    Height = 32
    DefaultImage = 'StackROEdef1.png'
  end
  object btnSubROE0: TOrbButtonD
    Left = 0
    Top = 28
    Width = 32
    Height = 32
    DefaultImage = 'StackROEdef0.png'
  end
  object btnSubROE1: TOrbButtonD
    Left = 0
    Top = 28
    Width = 32
    Height = 32
    DefaultImage = 'StackROEdef1.png'
  end
  object btnSubROE2: TOrbButtonD
    Left = 0
    Top = 28
    Width = 32
    Height = 32
    DefaultImage = 'StackROEdef2.png'
  end
  object btnSubROE3: TOrbButtonD
    Left = 0
    Top = 28
    Width = 32
    Height = 32
    DefaultImage = 'StackROEdef3.png'
  end
  object btnTab0: TOrbButtonD
    Left = 120
    Top = 22
    Width = 76
    Height = 18
  end
  object lbTab0: TOrbLabelD
    Left = 124
    Top = 24
    Width = 70
    Height = 14
    FontId = '6'
    FontColor = 255|255|255|255
    AdvText = True
  end
  object btnTab1: TOrbButtonD
    Left = 200
    Top = 22
    Width = 76
    Height = 18
  end
  object lbTab1: TOrbLabelD
    Left = 204
    Top = 24
    Width = 70
    Height = 14
    FontId = '6'
    FontColor = 255|255|255|255
    AdvText = True
  end
  object btnTab2: TOrbButtonD
    Left = 280
    Top = 22
    Width = 76
    Height = 18
  end
  object lbTab2: TOrbLabelD
    Left = 284
    Top = 24
    Width = 70
    Height = 14
    FontId = '6'
    FontColor = 255|255|255|255
    AdvText = True
  end
  object btnTab3: TOrbButtonD
    Left = 360
    Top = 22
    Width = 76
    Height = 18
  end
  object lbTab3: TOrbLabelD
    Left = 364
    Top = 24
    Width = 70
    Height = 14
    FontId = '6'
    FontColor = 255|255|255|255
    AdvText = True
  end
  object btnTab4: TOrbButtonD
    Left = 440
    Top = 22
    Width = 76
    Height = 18
  end
  object lbTab4: TOrbLabelD
    Left = 444
    Top = 24
    Width = 70
    Height = 14
    FontId = '6'
    FontColor = 255|255|255|255
    AdvText = True
  end
  object btnTab5: TOrbButtonD
    Left = 520
    Top = 22
    Width = 76
    Height = 18
  end
  object lbTab5: TOrbLabelD
    Left = 524
    Top = 24
    Width = 70
    Height = 14
    FontId = '6'
    FontColor = 255|255|255|255
    AdvText = True
  end
  object btnStackActionCbt: TOrbButtonD
    Left = 0
    Top = 0
    Width = 24
    Height = 20
    DefaultImage = 'SP_CatCbt.png'
    DownImage = 'SP_CatCbt_ON.png'
    DataSetIdx = -1
  end
  object btnStackActionOrg: TOrbButtonD
    Left = 0
    Top = 0
    Width = 24
    Height = 20
    DefaultImage = 'SP_CatOrg.png'
    DownImage = 'SP_CatOrg_ON.png'
    DataSetIdx = -2
  end
  object btnStackActionBld: TOrbButtonD
    Left = 0
    Top = 0
    Width = 24
    Height = 20
    DefaultImage = 'SP_CatBld.png'
    DownImage = 'SP_CatBld_ON.png'
    DataSetIdx = -3
  end
  object btnOrder0: TOrbButtonD
    Left = 0
    Top = 0
    Width = 32
    Height = 32
  end
  object btnOrderFrame0: TOrbButtonD
    Left = 0
    Top = 0
    Width = 32
    Height = 32
  end
  object btnOrder1: TOrbButtonD
    Left = 0
    Top = 0
    Width = 32
    Height = 32
  end
  object btnOrderFrame1: TOrbButtonD
    Left = 0
    Top = 0
    Width = 32
    Height = 32
  end
  object btnOrder2: TOrbButtonD
    Left = 0
    Top = 0
    Width = 32
    Height = 32
  end
  object btnOrderFrame2: TOrbButtonD
    Left = 0
    Top = 0
    Width = 32
    Height = 32
  end
  object btnOrder3: TOrbButtonD
    Left = 0
    Top = 0
    Width = 32
    Height = 32
  end
  object btnOrderFrame3: TOrbButtonD
    Left = 0
    Top = 0
    Width = 32
    Height = 32
  end
  object btnOrder4: TOrbButtonD
    Left = 0
    Top = 0
    Width = 32
    Height = 32
  end
  object btnOrderFrame4: TOrbButtonD
    Left = 0
    Top = 0
    Width = 32
    Height = 32
  end
  object btnOrder5: TOrbButtonD
    Left = 0
    Top = 0
    Width = 32
    Height = 32
  end
  object btnOrderFrame5: TOrbButtonD
    Left = 0
    Top = 0
    Width = 32
    Height = 32
  end
  object btnOrder6: TOrbButtonD
    Left = 0
    Top = 0
    Width = 32
    Height = 32
  end
  object btnOrderFrame6: TOrbButtonD
    Left = 0
    Top = 0
    Width = 32
    Height = 32
  end
  object btnOrder7: TOrbButtonD
    Left = 0
    Top = 0
    Width = 32
    Height = 32
  end
  object btnOrderFrame7: TOrbButtonD
    Left = 0
    Top = 0
    Width = 32
    Height = 32
  end
  object imgSelector00: TOrbImageD
    Left = 120
    Top = 42
    Width = 90
    Height = 4
  end
  object btnBack0: TOrbButtonD
    Left = 120
    Top = 46
    Width = 90
    Height = 78
  end
  object btnUnit0: TOrbButtonD
    Left = 124
    Top = 50
    Width = 40
    Height = 40
    LevelOffset = 1
  end
  object btnNATOBack0: TOrbButtonD
    Left = 168
    Top = 50
    Width = 28
    Height = 20
  end
  object btnNATO0: TOrbButtonD
    Left = 168
    Top = 50
    Width = 28
    Height = 20
  end
  object btnPower0: TOrbButtonD
    Left = 168
    Top = 72
    Width = 24
    Height = 12
  end
  object imgXP0: TOrbImageD
    Left = 198
    Top = 50
    Width = 10
    Height = 10
  end
  object imgChevronBack0: TOrbImageD
    Left = 198
    Top = 62
    Width = 10
    Height = 10
  end
  object imgChevron0: TOrbImageD
    Left = 198
    Top = 62
    Width = 10
    Height = 10
  end
  object imgAbiesBack00_0: TOrbImageD
    Left = 166
    Top = 86
    Width = 12
    Height = 12
  end
  object imgAbies00_0: TOrbImageD
    Left = 166
    Top = 86
    Width = 12
    Height = 12
  end
  object imgAbiesBack00_1: TOrbImageD
    Left = 180
    Top = 86
    Width = 12
    Height = 12
  end
  object imgAbies00_1: TOrbImageD
    Left = 180
    Top = 86
    Width = 12
    Height = 12
  end
  object imgAbiesBack00_2: TOrbImageD
    Left = 194
    Top = 86
    Width = 12
    Height = 12
  end
  object imgAbies00_2: TOrbImageD
    Left = 194
    Top = 86
    Width = 12
    Height = 12
  end
  object btnGaugeA0: TOrbButtonD
    Left = 124
    Top = 93
    Width = 30
    Height = 5
  end
  object btnGaugeB0: TOrbButtonD
    Left = 124
    Top = 99
    Width = 30
    Height = 5
  end
  object btnUnitPlate0: TOrbButtonD
    Left = 120
    Top = 106
    Width = 90
    Height = 18
  end
  object lbUnit0: TOrbLabelD
    Left = 124
    Top = 108
    Width = 82
    Height = 14
    FontId = '6'
    FontColor = 0|0|0|255
  end
  object imgLock0: TOrbImageD
    Left = 131
    Top = 126
    Width = 68
    Height = 4
  end
  object imgSelector01: TOrbImageD
    Left = 214
    Top = 42
    Width = 90
    Height = 4
  end
  object btnBack1: TOrbButtonD
    Left = 214
    Top = 46
    Width = 90
    Height = 78
  end
  object btnUnit1: TOrbButtonD
    Left = 218
    Top = 50
    Width = 40
    Height = 40
    LevelOffset = 1
  end
  object btnNATOBack1: TOrbButtonD
    Left = 262
    Top = 50
    Width = 28
    Height = 20
  end
  object btnNATO1: TOrbButtonD
    Left = 262
    Top = 50
    Width = 28
    Height = 20
  end
  object btnPower1: TOrbButtonD
    Left = 262
    Top = 72
    Width = 24
    Height = 12
  end
  object imgXP1: TOrbImageD
    Left = 292
    Top = 50
    Width = 10
    Height = 10
  end
  object imgChevronBack1: TOrbImageD
    Left = 292
    Top = 62
    Width = 10
    Height = 10
  end
  object imgChevron1: TOrbImageD
    Left = 292
    Top = 62
    Width = 10
    Height = 10
  end
  object imgAbiesBack01_0: TOrbImageD
    Left = 260
    Top = 86
    Width = 12
    Height = 12
  end
  object imgAbies01_0: TOrbImageD
    Left = 260
    Top = 86
    Width = 12
    Height = 12
  end
  object imgAbiesBack01_1: TOrbImageD
    Left = 274
    Top = 86
    Width = 12
    Height = 12
  end
  object imgAbies01_1: TOrbImageD
    Left = 274
    Top = 86
    Width = 12
    Height = 12
  end
  object imgAbiesBack01_2: TOrbImageD
    Left = 288
    Top = 86
    Width = 12
    Height = 12
  end
  object imgAbies01_2: TOrbImageD
    Left = 288
    Top = 86
    Width = 12
    Height = 12
  end
  object btnGaugeA1: TOrbButtonD
    Left = 218
    Top = 93
    Width = 30
    Height = 5
  end
  object btnGaugeB1: TOrbButtonD
    Left = 218
    Top = 99
    Width = 30
    Height = 5
  end
  object btnUnitPlate1: TOrbButtonD
    Left = 214
    Top = 106
    Width = 90
    Height = 18
  end
  object lbUnit1: TOrbLabelD
    Left = 218
    Top = 108
    Width = 82
    Height = 14
    FontId = '6'
    FontColor = 0|0|0|255
  end
  object imgLock1: TOrbImageD
    Left = 225
    Top = 126
    Width = 68
    Height = 4
  end
  object imgSelector02: TOrbImageD
    Left = 308
    Top = 42
    Width = 90
    Height = 4
  end
  object btnBack2: TOrbButtonD
    Left = 308
    Top = 46
    Width = 90
    Height = 78
  end
  object btnUnit2: TOrbButtonD
    Left = 312
    Top = 50
    Width = 40
    Height = 40
    LevelOffset = 1
  end
  object btnNATOBack2: TOrbButtonD
    Left = 356
    Top = 50
    Width = 28
    Height = 20
  end
  object btnNATO2: TOrbButtonD
    Left = 356
    Top = 50
    Width = 28
    Height = 20
  end
  object btnPower2: TOrbButtonD
    Left = 356
    Top = 72
    Width = 24
    Height = 12
  end
  object imgXP2: TOrbImageD
    Left = 386
    Top = 50
    Width = 10
    Height = 10
  end
  object imgChevronBack2: TOrbImageD
    Left = 386
    Top = 62
    Width = 10
    Height = 10
  end
  object imgChevron2: TOrbImageD
    Left = 386
    Top = 62
    Width = 10
    Height = 10
  end
  object imgAbiesBack02_0: TOrbImageD
    Left = 354
    Top = 86
    Width = 12
    Height = 12
  end
  object imgAbies02_0: TOrbImageD
    Left = 354
    Top = 86
    Width = 12
    Height = 12
  end
  object imgAbiesBack02_1: TOrbImageD
    Left = 368
    Top = 86
    Width = 12
    Height = 12
  end
  object imgAbies02_1: TOrbImageD
    Left = 368
    Top = 86
    Width = 12
    Height = 12
  end
  object imgAbiesBack02_2: TOrbImageD
    Left = 382
    Top = 86
    Width = 12
    Height = 12
  end
  object imgAbies02_2: TOrbImageD
    Left = 382
    Top = 86
    Width = 12
    Height = 12
  end
  object btnGaugeA2: TOrbButtonD
    Left = 312
    Top = 93
    Width = 30
    Height = 5
  end
  object btnGaugeB2: TOrbButtonD
    Left = 312
    Top = 99
    Width = 30
    Height = 5
  end
  object btnUnitPlate2: TOrbButtonD
    Left = 308
    Top = 106
    Width = 90
    Height = 18
  end
  object lbUnit2: TOrbLabelD
    Left = 312
    Top = 108
    Width = 82
    Height = 14
    FontId = '6'
    FontColor = 0|0|0|255
  end
  object imgLock2: TOrbImageD
    Left = 319
    Top = 126
    Width = 68
    Height = 4
  end
  object imgSelector03: TOrbImageD
    Left = 402
    Top = 42
    Width = 90
    Height = 4
  end
  object btnBack3: TOrbButtonD
    Left = 402
    Top = 46
    Width = 90
    Height = 78
  end
  object btnUnit3: TOrbButtonD
    Left = 406
    Top = 50
    Width = 40
    Height = 40
    LevelOffset = 1
  end
  object btnNATOBack3: TOrbButtonD
    Left = 450
    Top = 50
    Width = 28
    Height = 20
  end
  object btnNATO3: TOrbButtonD
    Left = 450
    Top = 50
    Width = 28
    Height = 20
  end
  object btnPower3: TOrbButtonD
    Left = 450
    Top = 72
    Width = 24
    Height = 12
  end
  object imgXP3: TOrbImageD
    Left = 480
    Top = 50
    Width = 10
    Height = 10
  end
  object imgChevronBack3: TOrbImageD
    Left = 480
    Top = 62
    Width = 10
    Height = 10
  end
  object imgChevron3: TOrbImageD
    Left = 480
    Top = 62
    Width = 10
    Height = 10
  end
  object imgAbiesBack03_0: TOrbImageD
    Left = 448
    Top = 86
    Width = 12
    Height = 12
  end
  object imgAbies03_0: TOrbImageD
    Left = 448
    Top = 86
    Width = 12
    Height = 12
  end
  object imgAbiesBack03_1: TOrbImageD
    Left = 462
    Top = 86
    Width = 12
    Height = 12
  end
  object imgAbies03_1: TOrbImageD
    Left = 462
    Top = 86
    Width = 12
    Height = 12
  end
  object imgAbiesBack03_2: TOrbImageD
    Left = 476
    Top = 86
    Width = 12
    Height = 12
  end
  object imgAbies03_2: TOrbImageD
    Left = 476
    Top = 86
    Width = 12
    Height = 12
  end
  object btnGaugeA3: TOrbButtonD
    Left = 406
    Top = 93
    Width = 30
    Height = 5
  end
  object btnGaugeB3: TOrbButtonD
    Left = 406
    Top = 99
    Width = 30
    Height = 5
  end
  object btnUnitPlate3: TOrbButtonD
    Left = 402
    Top = 106
    Width = 90
    Height = 18
  end
  object lbUnit3: TOrbLabelD
    Left = 406
    Top = 108
    Width = 82
    Height = 14
    FontId = '6'
    FontColor = 0|0|0|255
  end
  object imgLock3: TOrbImageD
    Left = 413
    Top = 126
    Width = 68
    Height = 4
  end
  object imgSelector04: TOrbImageD
    Left = 496
    Top = 42
    Width = 90
    Height = 4
  end
  object btnBack4: TOrbButtonD
    Left = 496
    Top = 46
    Width = 90
    Height = 78
  end
  object btnUnit4: TOrbButtonD
    Left = 500
    Top = 50
    Width = 40
    Height = 40
    LevelOffset = 1
  end
  object btnNATOBack4: TOrbButtonD
    Left = 544
    Top = 50
    Width = 28
    Height = 20
  end
  object btnNATO4: TOrbButtonD
    Left = 544
    Top = 50
    Width = 28
    Height = 20
  end
  object btnPower4: TOrbButtonD
    Left = 544
    Top = 72
    Width = 24
    Height = 12
  end
  object imgXP4: TOrbImageD
    Left = 574
    Top = 50
    Width = 10
    Height = 10
  end
  object imgChevronBack4: TOrbImageD
    Left = 574
    Top = 62
    Width = 10
    Height = 10
  end
  object imgChevron4: TOrbImageD
    Left = 574
    Top = 62
    Width = 10
    Height = 10
  end
  object imgAbiesBack04_0: TOrbImageD
    Left = 542
    Top = 86
    Width = 12
    Height = 12
  end
  object imgAbies04_0: TOrbImageD
    Left = 542
    Top = 86
    Width = 12
    Height = 12
  end
  object imgAbiesBack04_1: TOrbImageD
    Left = 556
    Top = 86
    Width = 12
    Height = 12
  end
  object imgAbies04_1: TOrbImageD
    Left = 556
    Top = 86
    Width = 12
    Height = 12
  end
  object imgAbiesBack04_2: TOrbImageD
    Left = 570
    Top = 86
    Width = 12
    Height = 12
  end
  object imgAbies04_2: TOrbImageD
    Left = 570
    Top = 86
    Width = 12
    Height = 12
  end
  object btnGaugeA4: TOrbButtonD
    Left = 500
    Top = 93
    Width = 30
    Height = 5
  end
  object btnGaugeB4: TOrbButtonD
    Left = 500
    Top = 99
    Width = 30
    Height = 5
  end
  object btnUnitPlate4: TOrbButtonD
    Left = 496
    Top = 106
    Width = 90
    Height = 18
  end
  object lbUnit4: TOrbLabelD
    Left = 500
    Top = 108
    Width = 82
    Height = 14
    FontId = '6'
    FontColor = 0|0|0|255
  end
  object imgLock4: TOrbImageD
    Left = 507
    Top = 126
    Width = 68
    Height = 4
  end
  object imgSelector05: TOrbImageD
    Left = 590
    Top = 42
    Width = 90
    Height = 4
  end
  object btnBack5: TOrbButtonD
    Left = 590
    Top = 46
    Width = 90
    Height = 78
  end
  object btnUnit5: TOrbButtonD
    Left = 594
    Top = 50
    Width = 40
    Height = 40
    LevelOffset = 1
  end
  object btnNATOBack5: TOrbButtonD
    Left = 638
    Top = 50
    Width = 28
    Height = 20
  end
  object btnNATO5: TOrbButtonD
    Left = 638
    Top = 50
    Width = 28
    Height = 20
  end
  object btnPower5: TOrbButtonD
    Left = 638
    Top = 72
    Width = 24
    Height = 12
  end
  object imgXP5: TOrbImageD
    Left = 668
    Top = 50
    Width = 10
    Height = 10
  end
  object imgChevronBack5: TOrbImageD
    Left = 668
    Top = 62
    Width = 10
    Height = 10
  end
  object imgChevron5: TOrbImageD
    Left = 668
    Top = 62
    Width = 10
    Height = 10
  end
  object imgAbiesBack05_0: TOrbImageD
    Left = 636
    Top = 86
    Width = 12
    Height = 12
  end
  object imgAbies05_0: TOrbImageD
    Left = 636
    Top = 86
    Width = 12
    Height = 12
  end
  object imgAbiesBack05_1: TOrbImageD
    Left = 650
    Top = 86
    Width = 12
    Height = 12
  end
  object imgAbies05_1: TOrbImageD
    Left = 650
    Top = 86
    Width = 12
    Height = 12
  end
  object imgAbiesBack05_2: TOrbImageD
    Left = 664
    Top = 86
    Width = 12
    Height = 12
  end
  object imgAbies05_2: TOrbImageD
    Left = 664
    Top = 86
    Width = 12
    Height = 12
  end
  object btnGaugeA5: TOrbButtonD
    Left = 594
    Top = 93
    Width = 30
    Height = 5
  end
  object btnGaugeB5: TOrbButtonD
    Left = 594
    Top = 99
    Width = 30
    Height = 5
  end
  object btnUnitPlate5: TOrbButtonD
    Left = 590
    Top = 106
    Width = 90
    Height = 18
  end
  object lbUnit5: TOrbLabelD
    Left = 594
    Top = 108
    Width = 82
    Height = 14
    FontId = '6'
    FontColor = 0|0|0|255
  end
  object imgLock5: TOrbImageD
    Left = 601
    Top = 126
    Width = 68
    Height = 4
  end
  object imgSelector06: TOrbImageD
    Left = 684
    Top = 42
    Width = 90
    Height = 4
  end
  object btnBack6: TOrbButtonD
    Left = 684
    Top = 46
    Width = 90
    Height = 78
  end
  object btnUnit6: TOrbButtonD
    Left = 688
    Top = 50
    Width = 40
    Height = 40
    LevelOffset = 1
  end
  object btnNATOBack6: TOrbButtonD
    Left = 732
    Top = 50
    Width = 28
    Height = 20
  end
  object btnNATO6: TOrbButtonD
    Left = 732
    Top = 50
    Width = 28
    Height = 20
  end
  object btnPower6: TOrbButtonD
    Left = 732
    Top = 72
    Width = 24
    Height = 12
  end
  object imgXP6: TOrbImageD
    Left = 762
    Top = 50
    Width = 10
    Height = 10
  end
  object imgChevronBack6: TOrbImageD
    Left = 762
    Top = 62
    Width = 10
    Height = 10
  end
  object imgChevron6: TOrbImageD
    Left = 762
    Top = 62
    Width = 10
    Height = 10
  end
  object imgAbiesBack06_0: TOrbImageD
    Left = 730
    Top = 86
    Width = 12
    Height = 12
  end
  object imgAbies06_0: TOrbImageD
    Left = 730
    Top = 86
    Width = 12
    Height = 12
  end
  object imgAbiesBack06_1: TOrbImageD
    Left = 744
    Top = 86
    Width = 12
    Height = 12
  end
  object imgAbies06_1: TOrbImageD
    Left = 744
    Top = 86
    Width = 12
    Height = 12
  end
  object imgAbiesBack06_2: TOrbImageD
    Left = 758
    Top = 86
    Width = 12
    Height = 12
  end
  object imgAbies06_2: TOrbImageD
    Left = 758
    Top = 86
    Width = 12
    Height = 12
  end
  object btnGaugeA6: TOrbButtonD
    Left = 688
    Top = 93
    Width = 30
    Height = 5
  end
  object btnGaugeB6: TOrbButtonD
    Left = 688
    Top = 99
    Width = 30
    Height = 5
  end
  object btnUnitPlate6: TOrbButtonD
    Left = 684
    Top = 106
    Width = 90
    Height = 18
  end
  object lbUnit6: TOrbLabelD
    Left = 688
    Top = 108
    Width = 82
    Height = 14
    FontId = '6'
    FontColor = 0|0|0|255
  end
  object imgLock6: TOrbImageD
    Left = 695
    Top = 126
    Width = 68
    Height = 4
  end
  object imgSelector07: TOrbImageD
    Left = 778
    Top = 42
    Width = 90
    Height = 4
  end
  object btnBack7: TOrbButtonD
    Left = 778
    Top = 46
    Width = 90
    Height = 78
  end
  object btnUnit7: TOrbButtonD
    Left = 782
    Top = 50
    Width = 40
    Height = 40
    LevelOffset = 1
  end
  object btnNATOBack7: TOrbButtonD
    Left = 826
    Top = 50
    Width = 28
    Height = 20
  end
  object btnNATO7: TOrbButtonD
    Left = 826
    Top = 50
    Width = 28
    Height = 20
  end
  object btnPower7: TOrbButtonD
    Left = 826
    Top = 72
    Width = 24
    Height = 12
  end
  object imgXP7: TOrbImageD
    Left = 856
    Top = 50
    Width = 10
    Height = 10
  end
  object imgChevronBack7: TOrbImageD
    Left = 856
    Top = 62
    Width = 10
    Height = 10
  end
  object imgChevron7: TOrbImageD
    Left = 856
    Top = 62
    Width = 10
    Height = 10
  end
  object imgAbiesBack07_0: TOrbImageD
    Left = 824
    Top = 86
    Width = 12
    Height = 12
  end
  object imgAbies07_0: TOrbImageD
    Left = 824
    Top = 86
    Width = 12
    Height = 12
  end
  object imgAbiesBack07_1: TOrbImageD
    Left = 838
    Top = 86
    Width = 12
    Height = 12
  end
  object imgAbies07_1: TOrbImageD
    Left = 838
    Top = 86
    Width = 12
    Height = 12
  end
  object imgAbiesBack07_2: TOrbImageD
    Left = 852
    Top = 86
    Width = 12
    Height = 12
  end
  object imgAbies07_2: TOrbImageD
    Left = 852
    Top = 86
    Width = 12
    Height = 12
  end
  object btnGaugeA7: TOrbButtonD
    Left = 782
    Top = 93
    Width = 30
    Height = 5
  end
  object btnGaugeB7: TOrbButtonD
    Left = 782
    Top = 99
    Width = 30
    Height = 5
  end
  object btnUnitPlate7: TOrbButtonD
    Left = 778
    Top = 106
    Width = 90
    Height = 18
  end
  object lbUnit7: TOrbLabelD
    Left = 782
    Top = 108
    Width = 82
    Height = 14
    FontId = '6'
    FontColor = 0|0|0|255
  end
  object imgLock7: TOrbImageD
    Left = 789
    Top = 126
    Width = 68
    Height = 4
  end
  object btnStatus0: TOrbButtonD
    Left = 120
    Top = 136
    Width = 28
    Height = 28
    Caption = ''
  end
  object btnStatus1: TOrbButtonD
    Left = 160
    Top = 136
    Width = 28
    Height = 28
    Caption = ''
  end
  object btnStatus2: TOrbButtonD
    Left = 200
    Top = 136
    Width = 28
    Height = 28
    Caption = ''
  end
  object btnStatus3: TOrbButtonD
    Left = 240
    Top = 136
    Width = 28
    Height = 28
    Caption = ''
  end
  object btnStatus4: TOrbButtonD
    Left = 280
    Top = 136
    Width = 28
    Height = 28
    Caption = ''
  end
  object btnStatus5: TOrbButtonD
    Left = 320
    Top = 136
    Width = 28
    Height = 28
    Caption = ''
  end
  object btnStatus6: TOrbButtonD
    Left = 360
    Top = 136
    Width = 28
    Height = 28
    Caption = ''
  end
  object FormData: TOrbDxFormDataD
    BackImage = 'StackPanelBack.png'
    GameState = stGUIStackPanel
    OrbAnchors = aaDownLeft
    Layer = 160
    uid = 50114
    za_storageval1 = 4|5|6|7|8
    zb_storageval2 = 3
    zc_storageval3 = 6
    zd_storageval4 = 600|2|28
    ze_storageval5 = 22
    zf_storageval6 = 24
    zg_storageval7 = 0|34|0
    zh_storageval8 = 240|232|210|255|120|190|255|255|20|20|20|255
  end
end
