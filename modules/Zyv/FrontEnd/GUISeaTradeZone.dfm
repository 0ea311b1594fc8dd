// The sea trade zone box: the zone's name, up to ten trading factions
// (plate and ship silhouette by their level, banner, tag; the ship holds
// the hint), and the grid of the trade areas the zone serves, nine rows
// of nine cells, each row with its area's picture and a go-to button.
// The box shows what its window writes into the data set: entries 434 to
// 568, each widget bound to one.
object GUISeaTradeZone: TMainForm
  Left = 0
  Top = 0
  Caption = 'GUISeaTradeZone'
  ClientHeight = 320
  ClientWidth = 524
  object lbZoneName: TOrbLabelD
    Left = 8
    Top = 10
    Width = 300
    Height = 18
    DataSetIdx = 568
    FontId = '1'
    FontColor = 250|236|196|255
    Shadow = True
  end
  object imgPlate1: TOrbImageD
    Left = 8
    Top = 40
    Width = 150
    Height = 24
    DataSetIdx = 445
  end
  object imgBanner1: TOrbImageD
    Left = 10
    Top = 42
    Width = 20
    Height = 20
    DataSetIdx = 456
  end
  object imgShip1: TOrbImageD
    Left = 34
    Top = 42
    Width = 40
    Height = 20
    DataSetIdx = 434
  end
  object lbTag1: TOrbLabelD
    Left = 80
    Top = 44
    Width = 70
    Height = 16
    DataSetIdx = 467
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object imgPlate2: TOrbImageD
    Left = 8
    Top = 67
    Width = 150
    Height = 24
    DataSetIdx = 446
  end
  object imgBanner2: TOrbImageD
    Left = 10
    Top = 69
    Width = 20
    Height = 20
    DataSetIdx = 457
  end
  object imgShip2: TOrbImageD
    Left = 34
    Top = 69
    Width = 40
    Height = 20
    DataSetIdx = 435
  end
  object lbTag2: TOrbLabelD
    Left = 80
    Top = 71
    Width = 70
    Height = 16
    DataSetIdx = 468
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object imgPlate3: TOrbImageD
    Left = 8
    Top = 94
    Width = 150
    Height = 24
    DataSetIdx = 447
  end
  object imgBanner3: TOrbImageD
    Left = 10
    Top = 96
    Width = 20
    Height = 20
    DataSetIdx = 458
  end
  object imgShip3: TOrbImageD
    Left = 34
    Top = 96
    Width = 40
    Height = 20
    DataSetIdx = 436
  end
  object lbTag3: TOrbLabelD
    Left = 80
    Top = 98
    Width = 70
    Height = 16
    DataSetIdx = 469
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object imgPlate4: TOrbImageD
    Left = 8
    Top = 121
    Width = 150
    Height = 24
    DataSetIdx = 448
  end
  object imgBanner4: TOrbImageD
    Left = 10
    Top = 123
    Width = 20
    Height = 20
    DataSetIdx = 459
  end
  object imgShip4: TOrbImageD
    Left = 34
    Top = 123
    Width = 40
    Height = 20
    DataSetIdx = 437
  end
  object lbTag4: TOrbLabelD
    Left = 80
    Top = 125
    Width = 70
    Height = 16
    DataSetIdx = 470
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object imgPlate5: TOrbImageD
    Left = 8
    Top = 148
    Width = 150
    Height = 24
    DataSetIdx = 449
  end
  object imgBanner5: TOrbImageD
    Left = 10
    Top = 150
    Width = 20
    Height = 20
    DataSetIdx = 460
  end
  object imgShip5: TOrbImageD
    Left = 34
    Top = 150
    Width = 40
    Height = 20
    DataSetIdx = 438
  end
  object lbTag5: TOrbLabelD
    Left = 80
    Top = 152
    Width = 70
    Height = 16
    DataSetIdx = 471
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object imgPlate6: TOrbImageD
    Left = 8
    Top = 175
    Width = 150
    Height = 24
    DataSetIdx = 450
  end
  object imgBanner6: TOrbImageD
    Left = 10
    Top = 177
    Width = 20
    Height = 20
    DataSetIdx = 461
  end
  object imgShip6: TOrbImageD
    Left = 34
    Top = 177
    Width = 40
    Height = 20
    DataSetIdx = 439
  end
  object lbTag6: TOrbLabelD
    Left = 80
    Top = 179
    Width = 70
    Height = 16
    DataSetIdx = 472
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object imgPlate7: TOrbImageD
    Left = 8
    Top = 202
    Width = 150
    Height = 24
    DataSetIdx = 451
  end
  object imgBanner7: TOrbImageD
    Left = 10
    Top = 204
    Width = 20
    Height = 20
    DataSetIdx = 462
  end
  object imgShip7: TOrbImageD
    Left = 34
    Top = 204
    Width = 40
    Height = 20
    DataSetIdx = 440
  end
  object lbTag7: TOrbLabelD
    Left = 80
    Top = 206
    Width = 70
    Height = 16
    DataSetIdx = 473
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object imgPlate8: TOrbImageD
    Left = 8
    Top = 229
    Width = 150
    Height = 24
    DataSetIdx = 452
  end
  object imgBanner8: TOrbImageD
    Left = 10
    Top = 231
    Width = 20
    Height = 20
    DataSetIdx = 463
  end
  object imgShip8: TOrbImageD
    Left = 34
    Top = 231
    Width = 40
    Height = 20
    DataSetIdx = 441
  end
  object lbTag8: TOrbLabelD
    Left = 80
    Top = 233
    Width = 70
    Height = 16
    DataSetIdx = 474
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object imgPlate9: TOrbImageD
    Left = 8
    Top = 256
    Width = 150
    Height = 24
    DataSetIdx = 453
  end
  object imgBanner9: TOrbImageD
    Left = 10
    Top = 258
    Width = 20
    Height = 20
    DataSetIdx = 464
  end
  object imgShip9: TOrbImageD
    Left = 34
    Top = 258
    Width = 40
    Height = 20
    DataSetIdx = 442
  end
  object lbTag9: TOrbLabelD
    Left = 80
    Top = 260
    Width = 70
    Height = 16
    DataSetIdx = 475
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object imgPlate10: TOrbImageD
    Left = 8
    Top = 283
    Width = 150
    Height = 24
    DataSetIdx = 454
  end
  object imgBanner10: TOrbImageD
    Left = 10
    Top = 285
    Width = 20
    Height = 20
    DataSetIdx = 465
  end
  object imgShip10: TOrbImageD
    Left = 34
    Top = 285
    Width = 40
    Height = 20
    DataSetIdx = 443
  end
  object lbTag10: TOrbLabelD
    Left = 80
    Top = 287
    Width = 70
    Height = 16
    DataSetIdx = 476
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object btnTradeZone1: TOrbButtonD
    Left = 168
    Top = 40
    Width = 24
    Height = 24
    DefaultImage = 'SeaTrade_GoTo.png'
  end
  object imgRow1: TOrbImageD
    Left = 196
    Top = 40
    Width = 80
    Height = 24
    DataSetIdx = 478
  end
  object imgCell11: TOrbImageD
    Left = 280
    Top = 40
    Width = 24
    Height = 24
    DataSetIdx = 487
  end
  object imgCell12: TOrbImageD
    Left = 306
    Top = 40
    Width = 24
    Height = 24
    DataSetIdx = 488
  end
  object imgCell13: TOrbImageD
    Left = 332
    Top = 40
    Width = 24
    Height = 24
    DataSetIdx = 489
  end
  object imgCell14: TOrbImageD
    Left = 358
    Top = 40
    Width = 24
    Height = 24
    DataSetIdx = 490
  end
  object imgCell15: TOrbImageD
    Left = 384
    Top = 40
    Width = 24
    Height = 24
    DataSetIdx = 491
  end
  object imgCell16: TOrbImageD
    Left = 410
    Top = 40
    Width = 24
    Height = 24
    DataSetIdx = 492
  end
  object imgCell17: TOrbImageD
    Left = 436
    Top = 40
    Width = 24
    Height = 24
    DataSetIdx = 493
  end
  object imgCell18: TOrbImageD
    Left = 462
    Top = 40
    Width = 24
    Height = 24
    DataSetIdx = 494
  end
  object imgCell19: TOrbImageD
    Left = 488
    Top = 40
    Width = 24
    Height = 24
    DataSetIdx = 495
  end
  object btnTradeZone2: TOrbButtonD
    Left = 168
    Top = 70
    Width = 24
    Height = 24
    DefaultImage = 'SeaTrade_GoTo.png'
  end
  object imgRow2: TOrbImageD
    Left = 196
    Top = 70
    Width = 80
    Height = 24
    DataSetIdx = 479
  end
  object imgCell21: TOrbImageD
    Left = 280
    Top = 70
    Width = 24
    Height = 24
    DataSetIdx = 496
  end
  object imgCell22: TOrbImageD
    Left = 306
    Top = 70
    Width = 24
    Height = 24
    DataSetIdx = 497
  end
  object imgCell23: TOrbImageD
    Left = 332
    Top = 70
    Width = 24
    Height = 24
    DataSetIdx = 498
  end
  object imgCell24: TOrbImageD
    Left = 358
    Top = 70
    Width = 24
    Height = 24
    DataSetIdx = 499
  end
  object imgCell25: TOrbImageD
    Left = 384
    Top = 70
    Width = 24
    Height = 24
    DataSetIdx = 500
  end
  object imgCell26: TOrbImageD
    Left = 410
    Top = 70
    Width = 24
    Height = 24
    DataSetIdx = 501
  end
  object imgCell27: TOrbImageD
    Left = 436
    Top = 70
    Width = 24
    Height = 24
    DataSetIdx = 502
  end
  object imgCell28: TOrbImageD
    Left = 462
    Top = 70
    Width = 24
    Height = 24
    DataSetIdx = 503
  end
  object imgCell29: TOrbImageD
    Left = 488
    Top = 70
    Width = 24
    Height = 24
    DataSetIdx = 504
  end
  object btnTradeZone3: TOrbButtonD
    Left = 168
    Top = 100
    Width = 24
    Height = 24
    DefaultImage = 'SeaTrade_GoTo.png'
  end
  object imgRow3: TOrbImageD
    Left = 196
    Top = 100
    Width = 80
    Height = 24
    DataSetIdx = 480
  end
  object imgCell31: TOrbImageD
    Left = 280
    Top = 100
    Width = 24
    Height = 24
    DataSetIdx = 505
  end
  object imgCell32: TOrbImageD
    Left = 306
    Top = 100
    Width = 24
    Height = 24
    DataSetIdx = 506
  end
  object imgCell33: TOrbImageD
    Left = 332
    Top = 100
    Width = 24
    Height = 24
    DataSetIdx = 507
  end
  object imgCell34: TOrbImageD
    Left = 358
    Top = 100
    Width = 24
    Height = 24
    DataSetIdx = 508
  end
  object imgCell35: TOrbImageD
    Left = 384
    Top = 100
    Width = 24
    Height = 24
    DataSetIdx = 509
  end
  object imgCell36: TOrbImageD
    Left = 410
    Top = 100
    Width = 24
    Height = 24
    DataSetIdx = 510
  end
  object imgCell37: TOrbImageD
    Left = 436
    Top = 100
    Width = 24
    Height = 24
    DataSetIdx = 511
  end
  object imgCell38: TOrbImageD
    Left = 462
    Top = 100
    Width = 24
    Height = 24
    DataSetIdx = 512
  end
  object imgCell39: TOrbImageD
    Left = 488
    Top = 100
    Width = 24
    Height = 24
    DataSetIdx = 513
  end
  object btnTradeZone4: TOrbButtonD
    Left = 168
    Top = 130
    Width = 24
    Height = 24
    DefaultImage = 'SeaTrade_GoTo.png'
  end
  object imgRow4: TOrbImageD
    Left = 196
    Top = 130
    Width = 80
    Height = 24
    DataSetIdx = 481
  end
  object imgCell41: TOrbImageD
    Left = 280
    Top = 130
    Width = 24
    Height = 24
    DataSetIdx = 514
  end
  object imgCell42: TOrbImageD
    Left = 306
    Top = 130
    Width = 24
    Height = 24
    DataSetIdx = 515
  end
  object imgCell43: TOrbImageD
    Left = 332
    Top = 130
    Width = 24
    Height = 24
    DataSetIdx = 516
  end
  object imgCell44: TOrbImageD
    Left = 358
    Top = 130
    Width = 24
    Height = 24
    DataSetIdx = 517
  end
  object imgCell45: TOrbImageD
    Left = 384
    Top = 130
    Width = 24
    Height = 24
    DataSetIdx = 518
  end
  object imgCell46: TOrbImageD
    Left = 410
    Top = 130
    Width = 24
    Height = 24
    DataSetIdx = 519
  end
  object imgCell47: TOrbImageD
    Left = 436
    Top = 130
    Width = 24
    Height = 24
    DataSetIdx = 520
  end
  object imgCell48: TOrbImageD
    Left = 462
    Top = 130
    Width = 24
    Height = 24
    DataSetIdx = 521
  end
  object imgCell49: TOrbImageD
    Left = 488
    Top = 130
    Width = 24
    Height = 24
    DataSetIdx = 522
  end
  object btnTradeZone5: TOrbButtonD
    Left = 168
    Top = 160
    Width = 24
    Height = 24
    DefaultImage = 'SeaTrade_GoTo.png'
  end
  object imgRow5: TOrbImageD
    Left = 196
    Top = 160
    Width = 80
    Height = 24
    DataSetIdx = 482
  end
  object imgCell51: TOrbImageD
    Left = 280
    Top = 160
    Width = 24
    Height = 24
    DataSetIdx = 523
  end
  object imgCell52: TOrbImageD
    Left = 306
    Top = 160
    Width = 24
    Height = 24
    DataSetIdx = 524
  end
  object imgCell53: TOrbImageD
    Left = 332
    Top = 160
    Width = 24
    Height = 24
    DataSetIdx = 525
  end
  object imgCell54: TOrbImageD
    Left = 358
    Top = 160
    Width = 24
    Height = 24
    DataSetIdx = 526
  end
  object imgCell55: TOrbImageD
    Left = 384
    Top = 160
    Width = 24
    Height = 24
    DataSetIdx = 527
  end
  object imgCell56: TOrbImageD
    Left = 410
    Top = 160
    Width = 24
    Height = 24
    DataSetIdx = 528
  end
  object imgCell57: TOrbImageD
    Left = 436
    Top = 160
    Width = 24
    Height = 24
    DataSetIdx = 529
  end
  object imgCell58: TOrbImageD
    Left = 462
    Top = 160
    Width = 24
    Height = 24
    DataSetIdx = 530
  end
  object imgCell59: TOrbImageD
    Left = 488
    Top = 160
    Width = 24
    Height = 24
    DataSetIdx = 531
  end
  object btnTradeZone6: TOrbButtonD
    Left = 168
    Top = 190
    Width = 24
    Height = 24
    DefaultImage = 'SeaTrade_GoTo.png'
  end
  object imgRow6: TOrbImageD
    Left = 196
    Top = 190
    Width = 80
    Height = 24
    DataSetIdx = 483
  end
  object imgCell61: TOrbImageD
    Left = 280
    Top = 190
    Width = 24
    Height = 24
    DataSetIdx = 532
  end
  object imgCell62: TOrbImageD
    Left = 306
    Top = 190
    Width = 24
    Height = 24
    DataSetIdx = 533
  end
  object imgCell63: TOrbImageD
    Left = 332
    Top = 190
    Width = 24
    Height = 24
    DataSetIdx = 534
  end
  object imgCell64: TOrbImageD
    Left = 358
    Top = 190
    Width = 24
    Height = 24
    DataSetIdx = 535
  end
  object imgCell65: TOrbImageD
    Left = 384
    Top = 190
    Width = 24
    Height = 24
    DataSetIdx = 536
  end
  object imgCell66: TOrbImageD
    Left = 410
    Top = 190
    Width = 24
    Height = 24
    DataSetIdx = 537
  end
  object imgCell67: TOrbImageD
    Left = 436
    Top = 190
    Width = 24
    Height = 24
    DataSetIdx = 538
  end
  object imgCell68: TOrbImageD
    Left = 462
    Top = 190
    Width = 24
    Height = 24
    DataSetIdx = 539
  end
  object imgCell69: TOrbImageD
    Left = 488
    Top = 190
    Width = 24
    Height = 24
    DataSetIdx = 540
  end
  object btnTradeZone7: TOrbButtonD
    Left = 168
    Top = 220
    Width = 24
    Height = 24
    DefaultImage = 'SeaTrade_GoTo.png'
  end
  object imgRow7: TOrbImageD
    Left = 196
    Top = 220
    Width = 80
    Height = 24
    DataSetIdx = 484
  end
  object imgCell71: TOrbImageD
    Left = 280
    Top = 220
    Width = 24
    Height = 24
    DataSetIdx = 541
  end
  object imgCell72: TOrbImageD
    Left = 306
    Top = 220
    Width = 24
    Height = 24
    DataSetIdx = 542
  end
  object imgCell73: TOrbImageD
    Left = 332
    Top = 220
    Width = 24
    Height = 24
    DataSetIdx = 543
  end
  object imgCell74: TOrbImageD
    Left = 358
    Top = 220
    Width = 24
    Height = 24
    DataSetIdx = 544
  end
  object imgCell75: TOrbImageD
    Left = 384
    Top = 220
    Width = 24
    Height = 24
    DataSetIdx = 545
  end
  object imgCell76: TOrbImageD
    Left = 410
    Top = 220
    Width = 24
    Height = 24
    DataSetIdx = 546
  end
  object imgCell77: TOrbImageD
    Left = 436
    Top = 220
    Width = 24
    Height = 24
    DataSetIdx = 547
  end
  object imgCell78: TOrbImageD
    Left = 462
    Top = 220
    Width = 24
    Height = 24
    DataSetIdx = 548
  end
  object imgCell79: TOrbImageD
    Left = 488
    Top = 220
    Width = 24
    Height = 24
    DataSetIdx = 549
  end
  object btnTradeZone8: TOrbButtonD
    Left = 168
    Top = 250
    Width = 24
    Height = 24
    DefaultImage = 'SeaTrade_GoTo.png'
  end
  object imgRow8: TOrbImageD
    Left = 196
    Top = 250
    Width = 80
    Height = 24
    DataSetIdx = 485
  end
  object imgCell81: TOrbImageD
    Left = 280
    Top = 250
    Width = 24
    Height = 24
    DataSetIdx = 550
  end
  object imgCell82: TOrbImageD
    Left = 306
    Top = 250
    Width = 24
    Height = 24
    DataSetIdx = 551
  end
  object imgCell83: TOrbImageD
    Left = 332
    Top = 250
    Width = 24
    Height = 24
    DataSetIdx = 552
  end
  object imgCell84: TOrbImageD
    Left = 358
    Top = 250
    Width = 24
    Height = 24
    DataSetIdx = 553
  end
  object imgCell85: TOrbImageD
    Left = 384
    Top = 250
    Width = 24
    Height = 24
    DataSetIdx = 554
  end
  object imgCell86: TOrbImageD
    Left = 410
    Top = 250
    Width = 24
    Height = 24
    DataSetIdx = 555
  end
  object imgCell87: TOrbImageD
    Left = 436
    Top = 250
    Width = 24
    Height = 24
    DataSetIdx = 556
  end
  object imgCell88: TOrbImageD
    Left = 462
    Top = 250
    Width = 24
    Height = 24
    DataSetIdx = 557
  end
  object imgCell89: TOrbImageD
    Left = 488
    Top = 250
    Width = 24
    Height = 24
    DataSetIdx = 558
  end
  object btnTradeZone9: TOrbButtonD
    Left = 168
    Top = 280
    Width = 24
    Height = 24
    DefaultImage = 'SeaTrade_GoTo.png'
  end
  object imgRow9: TOrbImageD
    Left = 196
    Top = 280
    Width = 80
    Height = 24
    DataSetIdx = 486
  end
  object imgCell91: TOrbImageD
    Left = 280
    Top = 280
    Width = 24
    Height = 24
    DataSetIdx = 559
  end
  object imgCell92: TOrbImageD
    Left = 306
    Top = 280
    Width = 24
    Height = 24
    DataSetIdx = 560
  end
  object imgCell93: TOrbImageD
    Left = 332
    Top = 280
    Width = 24
    Height = 24
    DataSetIdx = 561
  end
  object imgCell94: TOrbImageD
    Left = 358
    Top = 280
    Width = 24
    Height = 24
    DataSetIdx = 562
  end
  object imgCell95: TOrbImageD
    Left = 384
    Top = 280
    Width = 24
    Height = 24
    DataSetIdx = 563
  end
  object imgCell96: TOrbImageD
    Left = 410
    Top = 280
    Width = 24
    Height = 24
    DataSetIdx = 564
  end
  object imgCell97: TOrbImageD
    Left = 436
    Top = 280
    Width = 24
    Height = 24
    DataSetIdx = 565
  end
  object imgCell98: TOrbImageD
    Left = 462
    Top = 280
    Width = 24
    Height = 24
    DataSetIdx = 566
  end
  object imgCell99: TOrbImageD
    Left = 488
    Top = 280
    Width = 24
    Height = 24
    DataSetIdx = 567
  end
  object FormData: TOrbDxFormDataD
    OrbAnchors = aaCenterCenter
    BackImage = 'SeaTradeZoneBack.png'
    GameState = stSeaTradeBox
    Layer = 170
    uid = 51281
  end
end
