// The model detail, older sheet: nearly every value is a data-set entry
// the window writes (the title line 2, experience 3..12, the symbol 46,
// the portraits 47, 48, 49 and 631 over their backs 588, 589, 630, the
// nation's tag 50 and flag 51, the values 52..73, the leader's ratings
// 75..77, the cost 80..95, the table of equipment 431..433 and 569..571,
// one figure a hit 590..629); the model's text 111 and the per-range
// combat table 112 with the slide and close buttons serve style 2.
object ModelDetail: TMainForm
  Left = 0
  Top = 0
  Caption = 'ModelDetail'
  ClientHeight = 520
  ClientWidth = 640
  object UnitTitle: TOrbLabelD
    Left = 50
    Top = 8
    Width = 380
    Height = 18
    FontId = '1'
    FontColor = 40|32|24|255
  end
  object lbTitleLine: TOrbLabelD
    Left = 50
    Top = 28
    Width = 380
    Height = 16
    FontId = '0'
    FontColor = 40|32|24|255
    DataSetIdx = 2
  end
  object imgSymbol: TOrbImageD
    Left = 12
    Top = 10
    Width = 28
    Height = 20
    DataSetIdx = 46
  end
  object lbNationTag: TOrbLabelD
    Left = 490
    Top = 12
    Width = 80
    Height = 16
    FontId = '0'
    FontColor = 40|32|24|255
    DataSetIdx = 50
  end
  object imgFlag: TOrbImageD
    Left = 452
    Top = 8
    Width = 32
    Height = 24
    DataSetIdx = 51
  end
  object ImgRoster0: TOrbImageD
    Left = 12
    Top = 52
    Width = 16
    Height = 16
    DataSetIdx = 569
  end
  object lbRoster0: TOrbLabelD
    Left = 32
    Top = 52
    Width = 86
    Height = 16
    FontId = '0'
    FontColor = 40|32|24|255
    DataSetIdx = 431
  end
  object ImgRoster1: TOrbImageD
    Left = 122
    Top = 52
    Width = 16
    Height = 16
    DataSetIdx = 570
  end
  object lbRoster1: TOrbLabelD
    Left = 142
    Top = 52
    Width = 86
    Height = 16
    FontId = '0'
    FontColor = 40|32|24|255
    DataSetIdx = 432
  end
  object ImgRoster2: TOrbImageD
    Left = 232
    Top = 52
    Width = 16
    Height = 16
    DataSetIdx = 571
  end
  object lbRoster2: TOrbLabelD
    Left = 252
    Top = 52
    Width = 86
    Height = 16
    FontId = '0'
    FontColor = 40|32|24|255
    DataSetIdx = 433
  end
  object Exp0: TOrbImageD
    Left = 12
    Top = 76
    Width = 12
    Height = 12
    DataSetIdx = 3
  end
  object Exp1: TOrbImageD
    Left = 26
    Top = 76
    Width = 12
    Height = 12
    DataSetIdx = 4
  end
  object Exp2: TOrbImageD
    Left = 40
    Top = 76
    Width = 12
    Height = 12
    DataSetIdx = 5
  end
  object Exp3: TOrbImageD
    Left = 54
    Top = 76
    Width = 12
    Height = 12
    DataSetIdx = 6
  end
  object Exp4: TOrbImageD
    Left = 68
    Top = 76
    Width = 12
    Height = 12
    DataSetIdx = 7
  end
  object Exp5: TOrbImageD
    Left = 82
    Top = 76
    Width = 12
    Height = 12
    DataSetIdx = 8
  end
  object Exp6: TOrbImageD
    Left = 96
    Top = 76
    Width = 12
    Height = 12
    DataSetIdx = 9
  end
  object Exp7: TOrbImageD
    Left = 110
    Top = 76
    Width = 12
    Height = 12
    DataSetIdx = 10
  end
  object Exp8: TOrbImageD
    Left = 124
    Top = 76
    Width = 12
    Height = 12
    DataSetIdx = 11
  end
  object Exp9: TOrbImageD
    Left = 138
    Top = 76
    Width = 12
    Height = 12
    DataSetIdx = 12
  end
  object imgHit0: TOrbImageD
    Left = 160
    Top = 72
    Width = 12
    Height = 12
    DataSetIdx = 590
  end
  object imgHit1: TOrbImageD
    Left = 172
    Top = 72
    Width = 12
    Height = 12
    DataSetIdx = 591
  end
  object imgHit2: TOrbImageD
    Left = 184
    Top = 72
    Width = 12
    Height = 12
    DataSetIdx = 592
  end
  object imgHit3: TOrbImageD
    Left = 196
    Top = 72
    Width = 12
    Height = 12
    DataSetIdx = 593
  end
  object imgHit4: TOrbImageD
    Left = 208
    Top = 72
    Width = 12
    Height = 12
    DataSetIdx = 594
  end
  object imgHit5: TOrbImageD
    Left = 220
    Top = 72
    Width = 12
    Height = 12
    DataSetIdx = 595
  end
  object imgHit6: TOrbImageD
    Left = 232
    Top = 72
    Width = 12
    Height = 12
    DataSetIdx = 596
  end
  object imgHit7: TOrbImageD
    Left = 244
    Top = 72
    Width = 12
    Height = 12
    DataSetIdx = 597
  end
  object imgHit8: TOrbImageD
    Left = 256
    Top = 72
    Width = 12
    Height = 12
    DataSetIdx = 598
  end
  object imgHit9: TOrbImageD
    Left = 268
    Top = 72
    Width = 12
    Height = 12
    DataSetIdx = 599
  end
  object imgHit10: TOrbImageD
    Left = 280
    Top = 72
    Width = 12
    Height = 12
    DataSetIdx = 600
  end
  object imgHit11: TOrbImageD
    Left = 292
    Top = 72
    Width = 12
    Height = 12
    DataSetIdx = 601
  end
  object imgHit12: TOrbImageD
    Left = 304
    Top = 72
    Width = 12
    Height = 12
    DataSetIdx = 602
  end
  object imgHit13: TOrbImageD
    Left = 316
    Top = 72
    Width = 12
    Height = 12
    DataSetIdx = 603
  end
  object imgHit14: TOrbImageD
    Left = 328
    Top = 72
    Width = 12
    Height = 12
    DataSetIdx = 604
  end
  object imgHit15: TOrbImageD
    Left = 340
    Top = 72
    Width = 12
    Height = 12
    DataSetIdx = 605
  end
  object imgHit16: TOrbImageD
    Left = 352
    Top = 72
    Width = 12
    Height = 12
    DataSetIdx = 606
  end
  object imgHit17: TOrbImageD
    Left = 364
    Top = 72
    Width = 12
    Height = 12
    DataSetIdx = 607
  end
  object imgHit18: TOrbImageD
    Left = 376
    Top = 72
    Width = 12
    Height = 12
    DataSetIdx = 608
  end
  object imgHit19: TOrbImageD
    Left = 388
    Top = 72
    Width = 12
    Height = 12
    DataSetIdx = 609
  end
  object imgHit20: TOrbImageD
    Left = 160
    Top = 84
    Width = 12
    Height = 12
    DataSetIdx = 610
  end
  object imgHit21: TOrbImageD
    Left = 172
    Top = 84
    Width = 12
    Height = 12
    DataSetIdx = 611
  end
  object imgHit22: TOrbImageD
    Left = 184
    Top = 84
    Width = 12
    Height = 12
    DataSetIdx = 612
  end
  object imgHit23: TOrbImageD
    Left = 196
    Top = 84
    Width = 12
    Height = 12
    DataSetIdx = 613
  end
  object imgHit24: TOrbImageD
    Left = 208
    Top = 84
    Width = 12
    Height = 12
    DataSetIdx = 614
  end
  object imgHit25: TOrbImageD
    Left = 220
    Top = 84
    Width = 12
    Height = 12
    DataSetIdx = 615
  end
  object imgHit26: TOrbImageD
    Left = 232
    Top = 84
    Width = 12
    Height = 12
    DataSetIdx = 616
  end
  object imgHit27: TOrbImageD
    Left = 244
    Top = 84
    Width = 12
    Height = 12
    DataSetIdx = 617
  end
  object imgHit28: TOrbImageD
    Left = 256
    Top = 84
    Width = 12
    Height = 12
    DataSetIdx = 618
  end
  object imgHit29: TOrbImageD
    Left = 268
    Top = 84
    Width = 12
    Height = 12
    DataSetIdx = 619
  end
  object imgHit30: TOrbImageD
    Left = 280
    Top = 84
    Width = 12
    Height = 12
    DataSetIdx = 620
  end
  object imgHit31: TOrbImageD
    Left = 292
    Top = 84
    Width = 12
    Height = 12
    DataSetIdx = 621
  end
  object imgHit32: TOrbImageD
    Left = 304
    Top = 84
    Width = 12
    Height = 12
    DataSetIdx = 622
  end
  object imgHit33: TOrbImageD
    Left = 316
    Top = 84
    Width = 12
    Height = 12
    DataSetIdx = 623
  end
  object imgHit34: TOrbImageD
    Left = 328
    Top = 84
    Width = 12
    Height = 12
    DataSetIdx = 624
  end
  object imgHit35: TOrbImageD
    Left = 340
    Top = 84
    Width = 12
    Height = 12
    DataSetIdx = 625
  end
  object imgHit36: TOrbImageD
    Left = 352
    Top = 84
    Width = 12
    Height = 12
    DataSetIdx = 626
  end
  object imgHit37: TOrbImageD
    Left = 364
    Top = 84
    Width = 12
    Height = 12
    DataSetIdx = 627
  end
  object imgHit38: TOrbImageD
    Left = 376
    Top = 84
    Width = 12
    Height = 12
    DataSetIdx = 628
  end
  object imgHit39: TOrbImageD
    Left = 388
    Top = 84
    Width = 12
    Height = 12
    DataSetIdx = 629
  end
  object lbValOffFire: TOrbLabelD
    Left = 12
    Top = 104
    Width = 170
    Height = 16
    FontId = '0'
    FontColor = 40|32|24|255
    DataSetIdx = 52
  end
  object lbValDefFire: TOrbLabelD
    Left = 12
    Top = 122
    Width = 170
    Height = 16
    FontId = '0'
    FontColor = 40|32|24|255
    DataSetIdx = 53
  end
  object lbValInitiative: TOrbLabelD
    Left = 12
    Top = 140
    Width = 170
    Height = 16
    FontId = '0'
    FontColor = 40|32|24|255
    DataSetIdx = 54
  end
  object lbValRange: TOrbLabelD
    Left = 12
    Top = 158
    Width = 170
    Height = 16
    FontId = '0'
    FontColor = 40|32|24|255
    DataSetIdx = 55
  end
  object lbValROF: TOrbLabelD
    Left = 12
    Top = 176
    Width = 170
    Height = 16
    FontId = '0'
    FontColor = 40|32|24|255
    DataSetIdx = 56
  end
  object lbValProtection: TOrbLabelD
    Left = 12
    Top = 194
    Width = 170
    Height = 16
    FontId = '0'
    FontColor = 40|32|24|255
    DataSetIdx = 57
  end
  object lbValTQ: TOrbLabelD
    Left = 12
    Top = 212
    Width = 170
    Height = 16
    FontId = '0'
    FontColor = 40|32|24|255
    DataSetIdx = 58
  end
  object lbValAssault: TOrbLabelD
    Left = 12
    Top = 230
    Width = 170
    Height = 16
    FontId = '0'
    FontColor = 40|32|24|255
    DataSetIdx = 59
  end
  object lbValDmgDone: TOrbLabelD
    Left = 12
    Top = 248
    Width = 170
    Height = 16
    FontId = '0'
    FontColor = 40|32|24|255
    DataSetIdx = 60
  end
  object lbValAsltDmgDone: TOrbLabelD
    Left = 12
    Top = 266
    Width = 170
    Height = 16
    FontId = '0'
    FontColor = 40|32|24|255
    DataSetIdx = 61
  end
  object LbCohesionVal: TOrbLabelD
    Left = 12
    Top = 284
    Width = 170
    Height = 16
    FontId = '0'
    FontColor = 40|32|24|255
    DataSetIdx = 62
  end
  object lbValAmmo: TOrbLabelD
    Left = 192
    Top = 104
    Width = 170
    Height = 16
    FontId = '0'
    FontColor = 40|32|24|255
    DataSetIdx = 63
  end
  object lbValPolice: TOrbLabelD
    Left = 192
    Top = 122
    Width = 170
    Height = 16
    FontId = '0'
    FontColor = 40|32|24|255
    DataSetIdx = 64
  end
  object lbValPatrolEvasion: TOrbLabelD
    Left = 192
    Top = 140
    Width = 170
    Height = 16
    FontId = '0'
    FontColor = 40|32|24|255
    DataSetIdx = 65
  end
  object lbValMoveRatio: TOrbLabelD
    Left = 192
    Top = 158
    Width = 170
    Height = 16
    FontId = '0'
    FontColor = 40|32|24|255
    DataSetIdx = 66
  end
  object lbValIsSupport: TOrbLabelD
    Left = 192
    Top = 176
    Width = 170
    Height = 16
    FontId = '0'
    FontColor = 40|32|24|255
    DataSetIdx = 67
  end
  object lbValDetectLand: TOrbLabelD
    Left = 192
    Top = 194
    Width = 170
    Height = 16
    FontId = '0'
    FontColor = 40|32|24|255
    DataSetIdx = 68
  end
  object lbValMoveType: TOrbLabelD
    Left = 192
    Top = 212
    Width = 170
    Height = 16
    FontId = '0'
    FontColor = 40|32|24|255
    DataSetIdx = 69
  end
  object lbValWeight: TOrbLabelD
    Left = 192
    Top = 230
    Width = 170
    Height = 16
    FontId = '0'
    FontColor = 40|32|24|255
    DataSetIdx = 70
  end
  object lbValSupply: TOrbLabelD
    Left = 192
    Top = 248
    Width = 170
    Height = 16
    FontId = '0'
    FontColor = 40|32|24|255
    DataSetIdx = 71
  end
  object lbValDetectSea: TOrbLabelD
    Left = 192
    Top = 266
    Width = 170
    Height = 16
    FontId = '0'
    FontColor = 40|32|24|255
    DataSetIdx = 72
  end
  object lbValHideValue: TOrbLabelD
    Left = 192
    Top = 284
    Width = 170
    Height = 16
    FontId = '0'
    FontColor = 40|32|24|255
    DataSetIdx = 73
  end
  object lbCommandRating: TOrbLabelD
    Left = 380
    Top = 104
    Width = 240
    Height = 16
    FontId = '0'
    FontColor = 40|32|24|255
  end
  object lbStrategic: TOrbLabelD
    Left = 380
    Top = 122
    Width = 160
    Height = 16
    FontId = '0'
    FontColor = 40|32|24|255
  end
  object lbStrategicVal: TOrbLabelD
    Left = 550
    Top = 122
    Width = 60
    Height = 16
    FontId = '0'
    FontColor = 40|32|24|255
    DataSetIdx = 75
  end
  object lbOffensive: TOrbLabelD
    Left = 380
    Top = 140
    Width = 160
    Height = 16
    FontId = '0'
    FontColor = 40|32|24|255
  end
  object lbOffensiveVal: TOrbLabelD
    Left = 550
    Top = 140
    Width = 60
    Height = 16
    FontId = '0'
    FontColor = 40|32|24|255
    DataSetIdx = 76
  end
  object lbDefensive: TOrbLabelD
    Left = 380
    Top = 158
    Width = 160
    Height = 16
    FontId = '0'
    FontColor = 40|32|24|255
  end
  object lbDefensiveVal: TOrbLabelD
    Left = 550
    Top = 158
    Width = 60
    Height = 16
    FontId = '0'
    FontColor = 40|32|24|255
    DataSetIdx = 77
  end
  object lbCostTitle: TOrbLabelD
    Left = 12
    Top = 310
    Width = 160
    Height = 16
    FontId = '1'
    FontColor = 40|32|24|255
  end
  object lbCostName0: TOrbLabelD
    Left = 12
    Top = 330
    Width = 100
    Height = 16
    FontId = '0'
    FontColor = 40|32|24|255
    DataSetIdx = 80
  end
  object lbCostVal0: TOrbLabelD
    Left = 112
    Top = 330
    Width = 40
    Height = 16
    FontId = '0'
    FontColor = 40|32|24|255
    DataSetIdx = 88
  end
  object lbCostName1: TOrbLabelD
    Left = 162
    Top = 330
    Width = 100
    Height = 16
    FontId = '0'
    FontColor = 40|32|24|255
    DataSetIdx = 81
  end
  object lbCostVal1: TOrbLabelD
    Left = 262
    Top = 330
    Width = 40
    Height = 16
    FontId = '0'
    FontColor = 40|32|24|255
    DataSetIdx = 89
  end
  object lbCostName2: TOrbLabelD
    Left = 312
    Top = 330
    Width = 100
    Height = 16
    FontId = '0'
    FontColor = 40|32|24|255
    DataSetIdx = 82
  end
  object lbCostVal2: TOrbLabelD
    Left = 412
    Top = 330
    Width = 40
    Height = 16
    FontId = '0'
    FontColor = 40|32|24|255
    DataSetIdx = 90
  end
  object lbCostName3: TOrbLabelD
    Left = 462
    Top = 330
    Width = 100
    Height = 16
    FontId = '0'
    FontColor = 40|32|24|255
    DataSetIdx = 83
  end
  object lbCostVal3: TOrbLabelD
    Left = 562
    Top = 330
    Width = 40
    Height = 16
    FontId = '0'
    FontColor = 40|32|24|255
    DataSetIdx = 91
  end
  object lbCostName4: TOrbLabelD
    Left = 12
    Top = 348
    Width = 100
    Height = 16
    FontId = '0'
    FontColor = 40|32|24|255
    DataSetIdx = 84
  end
  object lbCostVal4: TOrbLabelD
    Left = 112
    Top = 348
    Width = 40
    Height = 16
    FontId = '0'
    FontColor = 40|32|24|255
    DataSetIdx = 92
  end
  object lbCostName5: TOrbLabelD
    Left = 162
    Top = 348
    Width = 100
    Height = 16
    FontId = '0'
    FontColor = 40|32|24|255
    DataSetIdx = 85
  end
  object lbCostVal5: TOrbLabelD
    Left = 262
    Top = 348
    Width = 40
    Height = 16
    FontId = '0'
    FontColor = 40|32|24|255
    DataSetIdx = 93
  end
  object lbCostName6: TOrbLabelD
    Left = 312
    Top = 348
    Width = 100
    Height = 16
    FontId = '0'
    FontColor = 40|32|24|255
    DataSetIdx = 86
  end
  object lbCostVal6: TOrbLabelD
    Left = 412
    Top = 348
    Width = 40
    Height = 16
    FontId = '0'
    FontColor = 40|32|24|255
    DataSetIdx = 94
  end
  object lbCostName7: TOrbLabelD
    Left = 462
    Top = 348
    Width = 100
    Height = 16
    FontId = '0'
    FontColor = 40|32|24|255
    DataSetIdx = 87
  end
  object lbCostVal7: TOrbLabelD
    Left = 562
    Top = 348
    Width = 40
    Height = 16
    FontId = '0'
    FontColor = 40|32|24|255
    DataSetIdx = 95
  end
  object imgSoldierBack: TOrbImageD
    Left = 380
    Top = 176
    Width = 240
    Height = 120
    DataSetIdx = 588
  end
  object imgNavalBack: TOrbImageD
    Left = 380
    Top = 176
    Width = 240
    Height = 120
    DataSetIdx = 589
  end
  object imgLargeBack: TOrbImageD
    Left = 380
    Top = 176
    Width = 240
    Height = 120
    DataSetIdx = 630
  end
  object imgUnit: TOrbImageD
    Left = 420
    Top = 176
    Width = 160
    Height = 120
    DataSetIdx = 47
  end
  object imgBigUnit: TOrbImageD
    Left = 380
    Top = 176
    Width = 240
    Height = 120
    DataSetIdx = 48
  end
  object imgDoubleLength: TOrbImageD
    Left = 380
    Top = 176
    Width = 240
    Height = 120
    DataSetIdx = 631
  end
  object imgCommand: TOrbImageD
    Left = 420
    Top = 176
    Width = 160
    Height = 120
    DataSetIdx = 49
  end
  object ImgAbiBg1: TOrbImageD
    Left = 12
    Top = 380
    Width = 12
    Height = 12
  end
  object ImgAbi1: TOrbImageD
    Left = 12
    Top = 380
    Width = 32
    Height = 32
  end
  object ImgAbiBg2: TOrbImageD
    Left = 52
    Top = 380
    Width = 12
    Height = 12
  end
  object ImgAbi2: TOrbImageD
    Left = 52
    Top = 380
    Width = 32
    Height = 32
  end
  object ImgAbiBg3: TOrbImageD
    Left = 92
    Top = 380
    Width = 12
    Height = 12
  end
  object ImgAbi3: TOrbImageD
    Left = 92
    Top = 380
    Width = 32
    Height = 32
  end
  object ImgAbiBg4: TOrbImageD
    Left = 132
    Top = 380
    Width = 12
    Height = 12
  end
  object ImgAbi4: TOrbImageD
    Left = 132
    Top = 380
    Width = 32
    Height = 32
  end
  object ImgAbiBg5: TOrbImageD
    Left = 172
    Top = 380
    Width = 12
    Height = 12
  end
  object ImgAbi5: TOrbImageD
    Left = 172
    Top = 380
    Width = 32
    Height = 32
  end
  object ImgAbiBg6: TOrbImageD
    Left = 212
    Top = 380
    Width = 12
    Height = 12
  end
  object ImgAbi6: TOrbImageD
    Left = 212
    Top = 380
    Width = 32
    Height = 32
  end
  object ImgAbiBg7: TOrbImageD
    Left = 252
    Top = 380
    Width = 12
    Height = 12
  end
  object ImgAbi7: TOrbImageD
    Left = 252
    Top = 380
    Width = 32
    Height = 32
  end
  object ImgAbiBg8: TOrbImageD
    Left = 292
    Top = 380
    Width = 12
    Height = 12
  end
  object ImgAbi8: TOrbImageD
    Left = 292
    Top = 380
    Width = 32
    Height = 32
  end
  object ImgAbiBg9: TOrbImageD
    Left = 332
    Top = 380
    Width = 12
    Height = 12
  end
  object ImgAbi9: TOrbImageD
    Left = 332
    Top = 380
    Width = 32
    Height = 32
  end
  object ImgAbiBg10: TOrbImageD
    Left = 372
    Top = 380
    Width = 12
    Height = 12
  end
  object ImgAbi10: TOrbImageD
    Left = 372
    Top = 380
    Width = 32
    Height = 32
  end
  object ImgAbiBg11: TOrbImageD
    Left = 412
    Top = 380
    Width = 12
    Height = 12
  end
  object ImgAbi11: TOrbImageD
    Left = 412
    Top = 380
    Width = 32
    Height = 32
  end
  object ImgAbiBg12: TOrbImageD
    Left = 452
    Top = 380
    Width = 12
    Height = 12
  end
  object ImgAbi12: TOrbImageD
    Left = 452
    Top = 380
    Width = 32
    Height = 32
  end
  object ImgAbiBg13: TOrbImageD
    Left = 492
    Top = 380
    Width = 12
    Height = 12
  end
  object ImgAbi13: TOrbImageD
    Left = 492
    Top = 380
    Width = 32
    Height = 32
  end
  object ImgAbiBg14: TOrbImageD
    Left = 532
    Top = 380
    Width = 12
    Height = 12
  end
  object ImgAbi14: TOrbImageD
    Left = 532
    Top = 380
    Width = 32
    Height = 32
  end
  object ImgAbiBg15: TOrbImageD
    Left = 572
    Top = 380
    Width = 12
    Height = 12
  end
  object ImgAbi15: TOrbImageD
    Left = 572
    Top = 380
    Width = 32
    Height = 32
  end
  object lbModelText: TOrbLabelD
    Left = 12
    Top = 420
    Width = 360
    Height = 60
    FontId = '0'
    FontColor = 40|32|24|255
    DataSetIdx = 111
  end
  object gridRanges: TOrbStringGridD
    Left = 380
    Top = 300
    Width = 252
    Height = 100
    DataSetIdx = 112
    ColCount = 9
    RowCount = 5
    DefaultColWidth = 28
    DefaultRowHeight = 20
    FontId = '0'
    FontColor = 40|32|24|255
  end
  object BtnMove: TOrbButtonD
    Left = 600
    Top = 488
    Width = 32
    Height = 24
    DefaultImage = 'ModelDetailMove.png'
    DisaImage = 'ModelDetailMoveDisa.png'
  end
  object BtnClose: TOrbButtonD
    Left = 600
    Top = 8
    Width = 24
    Height = 24
    DefaultImage = 'ModelDetailClose.png'
  end
  object FormData: TOrbDxFormDataD
    OrbAnchors = aaCenterCenter
    BackImage = 'ModelDetailSheetBack.png'
    GameState = stModelDetail
    Layer = 176
    uid = 52301
  end
end
