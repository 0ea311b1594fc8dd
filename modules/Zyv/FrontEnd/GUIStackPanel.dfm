// The panel of the selected stack at the bottom of the screen, below 1600
// pixels (GUIStackPanel@1600.dfm from there): the title, six tabs of the
// stacks in the region, five unit plates (four at 1024 pixels), the
// posture and rules-of-engagement buttons (the program moves them left of
// the panel; they stand above the bottom-left bar's height), the seven
// status buttons and, right of them on the same line, the three order
// categories and a row of five special orders, the arrows, sentry and
// split. It stands between the bottom-left bar and the inspector from 1280
// pixels.
// Storage values: 1 the plates shown at the five screen classes (the last
// also the plate slots), 2 the ability icons a plate, 3 the tabs, 4 the
// categories' x|y|step, 5 and 6 the tops of the tab rows and their labels,
// 7 the order row's dx|step|dy, 8 the land, naval and selected tab colours.
object GUIStackPanel: TMainForm
  Left = 330
  Top = 0
  Caption = 'GUIStackPanel'
  ClientHeight = 170
  ClientWidth = 600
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
    Left = 534
    Top = 64
    Width = 24
    Height = 24
    DefaultImage = 'SP_ArrowRight.png'
  end
  object btnDbleArrowRight: TOrbButtonD
    Left = 560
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
    Left = 60
    Top = 4
    Width = 520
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
    Left = 60
    Top = 22
    Width = 76
    Height = 18
  end
  object lbTab0: TOrbLabelD
    Left = 64
    Top = 24
    Width = 70
    Height = 14
    FontId = '6'
    FontColor = 255|255|255|255
    AdvText = True
  end
  object btnTab1: TOrbButtonD
    Left = 140
    Top = 22
    Width = 76
    Height = 18
  end
  object lbTab1: TOrbLabelD
    Left = 144
    Top = 24
    Width = 70
    Height = 14
    FontId = '6'
    FontColor = 255|255|255|255
    AdvText = True
  end
  object btnTab2: TOrbButtonD
    Left = 220
    Top = 22
    Width = 76
    Height = 18
  end
  object lbTab2: TOrbLabelD
    Left = 224
    Top = 24
    Width = 70
    Height = 14
    FontId = '6'
    FontColor = 255|255|255|255
    AdvText = True
  end
  object btnTab3: TOrbButtonD
    Left = 300
    Top = 22
    Width = 76
    Height = 18
  end
  object lbTab3: TOrbLabelD
    Left = 304
    Top = 24
    Width = 70
    Height = 14
    FontId = '6'
    FontColor = 255|255|255|255
    AdvText = True
  end
  object btnTab4: TOrbButtonD
    Left = 380
    Top = 22
    Width = 76
    Height = 18
  end
  object lbTab4: TOrbLabelD
    Left = 384
    Top = 24
    Width = 70
    Height = 14
    FontId = '6'
    FontColor = 255|255|255|255
    AdvText = True
  end
  object btnTab5: TOrbButtonD
    Left = 460
    Top = 22
    Width = 76
    Height = 18
  end
  object lbTab5: TOrbLabelD
    Left = 464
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
  object imgSelector00: TOrbImageD
    Left = 60
    Top = 42
    Width = 90
    Height = 4
  end
  object btnBack0: TOrbButtonD
    Left = 60
    Top = 46
    Width = 90
    Height = 78
  end
  object btnUnit0: TOrbButtonD
    Left = 64
    Top = 50
    Width = 40
    Height = 40
    LevelOffset = 1
  end
  object btnNATOBack0: TOrbButtonD
    Left = 108
    Top = 50
    Width = 28
    Height = 20
  end
  object btnNATO0: TOrbButtonD
    Left = 108
    Top = 50
    Width = 28
    Height = 20
  end
  object btnPower0: TOrbButtonD
    Left = 108
    Top = 72
    Width = 24
    Height = 12
  end
  object imgXP0: TOrbImageD
    Left = 138
    Top = 50
    Width = 10
    Height = 10
  end
  object imgChevronBack0: TOrbImageD
    Left = 138
    Top = 62
    Width = 10
    Height = 10
  end
  object imgChevron0: TOrbImageD
    Left = 138
    Top = 62
    Width = 10
    Height = 10
  end
  object imgAbiesBack00_0: TOrbImageD
    Left = 106
    Top = 86
    Width = 12
    Height = 12
  end
  object imgAbies00_0: TOrbImageD
    Left = 106
    Top = 86
    Width = 12
    Height = 12
  end
  object imgAbiesBack00_1: TOrbImageD
    Left = 120
    Top = 86
    Width = 12
    Height = 12
  end
  object imgAbies00_1: TOrbImageD
    Left = 120
    Top = 86
    Width = 12
    Height = 12
  end
  object imgAbiesBack00_2: TOrbImageD
    Left = 134
    Top = 86
    Width = 12
    Height = 12
  end
  object imgAbies00_2: TOrbImageD
    Left = 134
    Top = 86
    Width = 12
    Height = 12
  end
  object btnGaugeA0: TOrbButtonD
    Left = 64
    Top = 93
    Width = 30
    Height = 5
  end
  object btnGaugeB0: TOrbButtonD
    Left = 64
    Top = 99
    Width = 30
    Height = 5
  end
  object btnUnitPlate0: TOrbButtonD
    Left = 60
    Top = 106
    Width = 90
    Height = 18
  end
  object lbUnit0: TOrbLabelD
    Left = 64
    Top = 108
    Width = 82
    Height = 14
    FontId = '6'
    FontColor = 0|0|0|255
  end
  object imgLock0: TOrbImageD
    Left = 71
    Top = 126
    Width = 68
    Height = 4
  end
  object imgSelector01: TOrbImageD
    Left = 154
    Top = 42
    Width = 90
    Height = 4
  end
  object btnBack1: TOrbButtonD
    Left = 154
    Top = 46
    Width = 90
    Height = 78
  end
  object btnUnit1: TOrbButtonD
    Left = 158
    Top = 50
    Width = 40
    Height = 40
    LevelOffset = 1
  end
  object btnNATOBack1: TOrbButtonD
    Left = 202
    Top = 50
    Width = 28
    Height = 20
  end
  object btnNATO1: TOrbButtonD
    Left = 202
    Top = 50
    Width = 28
    Height = 20
  end
  object btnPower1: TOrbButtonD
    Left = 202
    Top = 72
    Width = 24
    Height = 12
  end
  object imgXP1: TOrbImageD
    Left = 232
    Top = 50
    Width = 10
    Height = 10
  end
  object imgChevronBack1: TOrbImageD
    Left = 232
    Top = 62
    Width = 10
    Height = 10
  end
  object imgChevron1: TOrbImageD
    Left = 232
    Top = 62
    Width = 10
    Height = 10
  end
  object imgAbiesBack01_0: TOrbImageD
    Left = 200
    Top = 86
    Width = 12
    Height = 12
  end
  object imgAbies01_0: TOrbImageD
    Left = 200
    Top = 86
    Width = 12
    Height = 12
  end
  object imgAbiesBack01_1: TOrbImageD
    Left = 214
    Top = 86
    Width = 12
    Height = 12
  end
  object imgAbies01_1: TOrbImageD
    Left = 214
    Top = 86
    Width = 12
    Height = 12
  end
  object imgAbiesBack01_2: TOrbImageD
    Left = 228
    Top = 86
    Width = 12
    Height = 12
  end
  object imgAbies01_2: TOrbImageD
    Left = 228
    Top = 86
    Width = 12
    Height = 12
  end
  object btnGaugeA1: TOrbButtonD
    Left = 158
    Top = 93
    Width = 30
    Height = 5
  end
  object btnGaugeB1: TOrbButtonD
    Left = 158
    Top = 99
    Width = 30
    Height = 5
  end
  object btnUnitPlate1: TOrbButtonD
    Left = 154
    Top = 106
    Width = 90
    Height = 18
  end
  object lbUnit1: TOrbLabelD
    Left = 158
    Top = 108
    Width = 82
    Height = 14
    FontId = '6'
    FontColor = 0|0|0|255
  end
  object imgLock1: TOrbImageD
    Left = 165
    Top = 126
    Width = 68
    Height = 4
  end
  object imgSelector02: TOrbImageD
    Left = 248
    Top = 42
    Width = 90
    Height = 4
  end
  object btnBack2: TOrbButtonD
    Left = 248
    Top = 46
    Width = 90
    Height = 78
  end
  object btnUnit2: TOrbButtonD
    Left = 252
    Top = 50
    Width = 40
    Height = 40
    LevelOffset = 1
  end
  object btnNATOBack2: TOrbButtonD
    Left = 296
    Top = 50
    Width = 28
    Height = 20
  end
  object btnNATO2: TOrbButtonD
    Left = 296
    Top = 50
    Width = 28
    Height = 20
  end
  object btnPower2: TOrbButtonD
    Left = 296
    Top = 72
    Width = 24
    Height = 12
  end
  object imgXP2: TOrbImageD
    Left = 326
    Top = 50
    Width = 10
    Height = 10
  end
  object imgChevronBack2: TOrbImageD
    Left = 326
    Top = 62
    Width = 10
    Height = 10
  end
  object imgChevron2: TOrbImageD
    Left = 326
    Top = 62
    Width = 10
    Height = 10
  end
  object imgAbiesBack02_0: TOrbImageD
    Left = 294
    Top = 86
    Width = 12
    Height = 12
  end
  object imgAbies02_0: TOrbImageD
    Left = 294
    Top = 86
    Width = 12
    Height = 12
  end
  object imgAbiesBack02_1: TOrbImageD
    Left = 308
    Top = 86
    Width = 12
    Height = 12
  end
  object imgAbies02_1: TOrbImageD
    Left = 308
    Top = 86
    Width = 12
    Height = 12
  end
  object imgAbiesBack02_2: TOrbImageD
    Left = 322
    Top = 86
    Width = 12
    Height = 12
  end
  object imgAbies02_2: TOrbImageD
    Left = 322
    Top = 86
    Width = 12
    Height = 12
  end
  object btnGaugeA2: TOrbButtonD
    Left = 252
    Top = 93
    Width = 30
    Height = 5
  end
  object btnGaugeB2: TOrbButtonD
    Left = 252
    Top = 99
    Width = 30
    Height = 5
  end
  object btnUnitPlate2: TOrbButtonD
    Left = 248
    Top = 106
    Width = 90
    Height = 18
  end
  object lbUnit2: TOrbLabelD
    Left = 252
    Top = 108
    Width = 82
    Height = 14
    FontId = '6'
    FontColor = 0|0|0|255
  end
  object imgLock2: TOrbImageD
    Left = 259
    Top = 126
    Width = 68
    Height = 4
  end
  object imgSelector03: TOrbImageD
    Left = 342
    Top = 42
    Width = 90
    Height = 4
  end
  object btnBack3: TOrbButtonD
    Left = 342
    Top = 46
    Width = 90
    Height = 78
  end
  object btnUnit3: TOrbButtonD
    Left = 346
    Top = 50
    Width = 40
    Height = 40
    LevelOffset = 1
  end
  object btnNATOBack3: TOrbButtonD
    Left = 390
    Top = 50
    Width = 28
    Height = 20
  end
  object btnNATO3: TOrbButtonD
    Left = 390
    Top = 50
    Width = 28
    Height = 20
  end
  object btnPower3: TOrbButtonD
    Left = 390
    Top = 72
    Width = 24
    Height = 12
  end
  object imgXP3: TOrbImageD
    Left = 420
    Top = 50
    Width = 10
    Height = 10
  end
  object imgChevronBack3: TOrbImageD
    Left = 420
    Top = 62
    Width = 10
    Height = 10
  end
  object imgChevron3: TOrbImageD
    Left = 420
    Top = 62
    Width = 10
    Height = 10
  end
  object imgAbiesBack03_0: TOrbImageD
    Left = 388
    Top = 86
    Width = 12
    Height = 12
  end
  object imgAbies03_0: TOrbImageD
    Left = 388
    Top = 86
    Width = 12
    Height = 12
  end
  object imgAbiesBack03_1: TOrbImageD
    Left = 402
    Top = 86
    Width = 12
    Height = 12
  end
  object imgAbies03_1: TOrbImageD
    Left = 402
    Top = 86
    Width = 12
    Height = 12
  end
  object imgAbiesBack03_2: TOrbImageD
    Left = 416
    Top = 86
    Width = 12
    Height = 12
  end
  object imgAbies03_2: TOrbImageD
    Left = 416
    Top = 86
    Width = 12
    Height = 12
  end
  object btnGaugeA3: TOrbButtonD
    Left = 346
    Top = 93
    Width = 30
    Height = 5
  end
  object btnGaugeB3: TOrbButtonD
    Left = 346
    Top = 99
    Width = 30
    Height = 5
  end
  object btnUnitPlate3: TOrbButtonD
    Left = 342
    Top = 106
    Width = 90
    Height = 18
  end
  object lbUnit3: TOrbLabelD
    Left = 346
    Top = 108
    Width = 82
    Height = 14
    FontId = '6'
    FontColor = 0|0|0|255
  end
  object imgLock3: TOrbImageD
    Left = 353
    Top = 126
    Width = 68
    Height = 4
  end
  object imgSelector04: TOrbImageD
    Left = 436
    Top = 42
    Width = 90
    Height = 4
  end
  object btnBack4: TOrbButtonD
    Left = 436
    Top = 46
    Width = 90
    Height = 78
  end
  object btnUnit4: TOrbButtonD
    Left = 440
    Top = 50
    Width = 40
    Height = 40
    LevelOffset = 1
  end
  object btnNATOBack4: TOrbButtonD
    Left = 484
    Top = 50
    Width = 28
    Height = 20
  end
  object btnNATO4: TOrbButtonD
    Left = 484
    Top = 50
    Width = 28
    Height = 20
  end
  object btnPower4: TOrbButtonD
    Left = 484
    Top = 72
    Width = 24
    Height = 12
  end
  object imgXP4: TOrbImageD
    Left = 514
    Top = 50
    Width = 10
    Height = 10
  end
  object imgChevronBack4: TOrbImageD
    Left = 514
    Top = 62
    Width = 10
    Height = 10
  end
  object imgChevron4: TOrbImageD
    Left = 514
    Top = 62
    Width = 10
    Height = 10
  end
  object imgAbiesBack04_0: TOrbImageD
    Left = 482
    Top = 86
    Width = 12
    Height = 12
  end
  object imgAbies04_0: TOrbImageD
    Left = 482
    Top = 86
    Width = 12
    Height = 12
  end
  object imgAbiesBack04_1: TOrbImageD
    Left = 496
    Top = 86
    Width = 12
    Height = 12
  end
  object imgAbies04_1: TOrbImageD
    Left = 496
    Top = 86
    Width = 12
    Height = 12
  end
  object imgAbiesBack04_2: TOrbImageD
    Left = 510
    Top = 86
    Width = 12
    Height = 12
  end
  object imgAbies04_2: TOrbImageD
    Left = 510
    Top = 86
    Width = 12
    Height = 12
  end
  object btnGaugeA4: TOrbButtonD
    Left = 440
    Top = 93
    Width = 30
    Height = 5
  end
  object btnGaugeB4: TOrbButtonD
    Left = 440
    Top = 99
    Width = 30
    Height = 5
  end
  object btnUnitPlate4: TOrbButtonD
    Left = 436
    Top = 106
    Width = 90
    Height = 18
  end
  object lbUnit4: TOrbLabelD
    Left = 440
    Top = 108
    Width = 82
    Height = 14
    FontId = '6'
    FontColor = 0|0|0|255
  end
  object imgLock4: TOrbImageD
    Left = 447
    Top = 126
    Width = 68
    Height = 4
  end
  object btnStatus0: TOrbButtonD
    Left = 60
    Top = 136
    Width = 28
    Height = 28
    Caption = ''
  end
  object btnStatus1: TOrbButtonD
    Left = 100
    Top = 136
    Width = 28
    Height = 28
    Caption = ''
  end
  object btnStatus2: TOrbButtonD
    Left = 140
    Top = 136
    Width = 28
    Height = 28
    Caption = ''
  end
  object btnStatus3: TOrbButtonD
    Left = 180
    Top = 136
    Width = 28
    Height = 28
    Caption = ''
  end
  object btnStatus4: TOrbButtonD
    Left = 220
    Top = 136
    Width = 28
    Height = 28
    Caption = ''
  end
  object btnStatus5: TOrbButtonD
    Left = 260
    Top = 136
    Width = 28
    Height = 28
    Caption = ''
  end
  object btnStatus6: TOrbButtonD
    Left = 300
    Top = 136
    Width = 28
    Height = 28
    Caption = ''
  end
  object FormData: TOrbDxFormDataD
    BackImage = 'StackPanelBack_Compact.png'
    GameState = stGUIStackPanel
    OrbAnchors = aaDownLeft
    Layer = 160
    uid = 50114
    za_storageval1 = 4|5|5|5|5
    zb_storageval2 = 3
    zc_storageval3 = 6
    zd_storageval4 = 340|136|28
    ze_storageval5 = 22
    zf_storageval6 = 24
    zg_storageval7 = 0|34|0
    zh_storageval8 = 240|232|210|255|120|190|255|255|20|20|20|255
  end
end
