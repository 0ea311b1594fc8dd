// The model detail, tabbed form: the name and title, the table of
// equipment, experience stars, hits and cohesion, the symbol on its
// coloured back, the nation's roundel and tag; four tabs of sixteen line
// pairs (a header and a value, each line with an image that carries its
// hint); fifteen ability slots; the portrait pictures, bound to data-set
// entries 47, 48, 49 and 631 over their backs 588, 589 and 630.
object GUIModelDetail: TMainForm
  Left = 0
  Top = 0
  Caption = 'GUIModelDetail'
  ClientHeight = 520
  ClientWidth = 640
  object imgNatoSymbolBg: TOrbImageD
    Left = 12
    Top = 10
    Width = 28
    Height = 20
  end
  object imgNatoSymbol: TOrbImageD
    Left = 12
    Top = 10
    Width = 28
    Height = 20
  end
  object lbName: TOrbLabelD
    Left = 50
    Top = 8
    Width = 380
    Height = 18
    FontId = '1'
    FontColor = 40|32|24|255
  end
  object lbTitle: TOrbLabelD
    Left = 50
    Top = 28
    Width = 380
    Height = 16
    FontId = '0'
    FontColor = 40|32|24|255
  end
  object imgFactionFlag: TOrbImageD
    Left = 452
    Top = 8
    Width = 32
    Height = 24
  end
  object lbFactionTag: TOrbLabelD
    Left = 490
    Top = 12
    Width = 80
    Height = 16
    FontId = '0'
    FontColor = 40|32|24|255
  end
  object lbTOE: TOrbLabelD
    Left = 12
    Top = 52
    Width = 616
    Height = 20
    FontId = '0'
    FontColor = 40|32|24|255
    AdvText = True
  end
  object imgExp1: TOrbImageD
    Left = 12
    Top = 78
    Width = 12
    Height = 12
  end
  object imgExp2: TOrbImageD
    Left = 28
    Top = 78
    Width = 12
    Height = 12
  end
  object imgExp3: TOrbImageD
    Left = 44
    Top = 78
    Width = 12
    Height = 12
  end
  object imgExp4: TOrbImageD
    Left = 60
    Top = 78
    Width = 12
    Height = 12
  end
  object imgExp5: TOrbImageD
    Left = 76
    Top = 78
    Width = 12
    Height = 12
  end
  object lbHits: TOrbLabelD
    Left = 120
    Top = 76
    Width = 150
    Height = 16
    FontId = '0'
    FontColor = 40|32|24|255
  end
  object lbCohesion: TOrbLabelD
    Left = 280
    Top = 76
    Width = 150
    Height = 16
    FontId = '0'
    FontColor = 40|32|24|255
  end
  object rgDataTab: TOrbRadioGroupD
    Left = 12
    Top = 100
    Width = 616
    Height = 28
    Background = 'NothingBitmap.bmp'
    RbDefaultImg = 'GUIModelDetailTab_OFF.png'
    RbCheckedImg = 'GUIModelDetailTab_ON.png'
    FontId = '0'
    FontColor = 255|255|255|255
    Columns = 4
    ItemIndex = 0
    Items.Strings = (
      'Overview'
      'Combat'
      'Mobility'
      'Various')
  end
  object imgData0: TOrbImageD
    Left = 12
    Top = 136
    Width = 344
    Height = 16
  end
  object lbHeader0: TOrbLabelD
    Left = 14
    Top = 136
    Width = 200
    Height = 16
    FontId = '0'
    FontColor = 40|32|24|255
  end
  object lbData0: TOrbLabelD
    Left = 220
    Top = 136
    Width = 136
    Height = 16
    FontId = '0'
    FontColor = 40|32|24|255
  end
  object imgData1: TOrbImageD
    Left = 12
    Top = 154
    Width = 344
    Height = 16
  end
  object lbHeader1: TOrbLabelD
    Left = 14
    Top = 154
    Width = 200
    Height = 16
    FontId = '0'
    FontColor = 40|32|24|255
  end
  object lbData1: TOrbLabelD
    Left = 220
    Top = 154
    Width = 136
    Height = 16
    FontId = '0'
    FontColor = 40|32|24|255
  end
  object imgData2: TOrbImageD
    Left = 12
    Top = 172
    Width = 344
    Height = 16
  end
  object lbHeader2: TOrbLabelD
    Left = 14
    Top = 172
    Width = 200
    Height = 16
    FontId = '0'
    FontColor = 40|32|24|255
  end
  object lbData2: TOrbLabelD
    Left = 220
    Top = 172
    Width = 136
    Height = 16
    FontId = '0'
    FontColor = 40|32|24|255
  end
  object imgData3: TOrbImageD
    Left = 12
    Top = 190
    Width = 344
    Height = 16
  end
  object lbHeader3: TOrbLabelD
    Left = 14
    Top = 190
    Width = 200
    Height = 16
    FontId = '0'
    FontColor = 40|32|24|255
  end
  object lbData3: TOrbLabelD
    Left = 220
    Top = 190
    Width = 136
    Height = 16
    FontId = '0'
    FontColor = 40|32|24|255
  end
  object imgData4: TOrbImageD
    Left = 12
    Top = 208
    Width = 344
    Height = 16
  end
  object lbHeader4: TOrbLabelD
    Left = 14
    Top = 208
    Width = 200
    Height = 16
    FontId = '0'
    FontColor = 40|32|24|255
  end
  object lbData4: TOrbLabelD
    Left = 220
    Top = 208
    Width = 136
    Height = 16
    FontId = '0'
    FontColor = 40|32|24|255
  end
  object imgData5: TOrbImageD
    Left = 12
    Top = 226
    Width = 344
    Height = 16
  end
  object lbHeader5: TOrbLabelD
    Left = 14
    Top = 226
    Width = 200
    Height = 16
    FontId = '0'
    FontColor = 40|32|24|255
  end
  object lbData5: TOrbLabelD
    Left = 220
    Top = 226
    Width = 136
    Height = 16
    FontId = '0'
    FontColor = 40|32|24|255
  end
  object imgData6: TOrbImageD
    Left = 12
    Top = 244
    Width = 344
    Height = 16
  end
  object lbHeader6: TOrbLabelD
    Left = 14
    Top = 244
    Width = 200
    Height = 16
    FontId = '0'
    FontColor = 40|32|24|255
  end
  object lbData6: TOrbLabelD
    Left = 220
    Top = 244
    Width = 136
    Height = 16
    FontId = '0'
    FontColor = 40|32|24|255
  end
  object imgData7: TOrbImageD
    Left = 12
    Top = 262
    Width = 344
    Height = 16
  end
  object lbHeader7: TOrbLabelD
    Left = 14
    Top = 262
    Width = 200
    Height = 16
    FontId = '0'
    FontColor = 40|32|24|255
  end
  object lbData7: TOrbLabelD
    Left = 220
    Top = 262
    Width = 136
    Height = 16
    FontId = '0'
    FontColor = 40|32|24|255
  end
  object imgData8: TOrbImageD
    Left = 12
    Top = 280
    Width = 344
    Height = 16
  end
  object lbHeader8: TOrbLabelD
    Left = 14
    Top = 280
    Width = 200
    Height = 16
    FontId = '0'
    FontColor = 40|32|24|255
  end
  object lbData8: TOrbLabelD
    Left = 220
    Top = 280
    Width = 136
    Height = 16
    FontId = '0'
    FontColor = 40|32|24|255
  end
  object imgData9: TOrbImageD
    Left = 12
    Top = 298
    Width = 344
    Height = 16
  end
  object lbHeader9: TOrbLabelD
    Left = 14
    Top = 298
    Width = 200
    Height = 16
    FontId = '0'
    FontColor = 40|32|24|255
  end
  object lbData9: TOrbLabelD
    Left = 220
    Top = 298
    Width = 136
    Height = 16
    FontId = '0'
    FontColor = 40|32|24|255
  end
  object imgData10: TOrbImageD
    Left = 12
    Top = 316
    Width = 344
    Height = 16
  end
  object lbHeader10: TOrbLabelD
    Left = 14
    Top = 316
    Width = 200
    Height = 16
    FontId = '0'
    FontColor = 40|32|24|255
  end
  object lbData10: TOrbLabelD
    Left = 220
    Top = 316
    Width = 136
    Height = 16
    FontId = '0'
    FontColor = 40|32|24|255
  end
  object imgData11: TOrbImageD
    Left = 12
    Top = 334
    Width = 344
    Height = 16
  end
  object lbHeader11: TOrbLabelD
    Left = 14
    Top = 334
    Width = 200
    Height = 16
    FontId = '0'
    FontColor = 40|32|24|255
  end
  object lbData11: TOrbLabelD
    Left = 220
    Top = 334
    Width = 136
    Height = 16
    FontId = '0'
    FontColor = 40|32|24|255
  end
  object imgData12: TOrbImageD
    Left = 12
    Top = 352
    Width = 344
    Height = 16
  end
  object lbHeader12: TOrbLabelD
    Left = 14
    Top = 352
    Width = 200
    Height = 16
    FontId = '0'
    FontColor = 40|32|24|255
  end
  object lbData12: TOrbLabelD
    Left = 220
    Top = 352
    Width = 136
    Height = 16
    FontId = '0'
    FontColor = 40|32|24|255
  end
  object imgData13: TOrbImageD
    Left = 12
    Top = 370
    Width = 344
    Height = 16
  end
  object lbHeader13: TOrbLabelD
    Left = 14
    Top = 370
    Width = 200
    Height = 16
    FontId = '0'
    FontColor = 40|32|24|255
  end
  object lbData13: TOrbLabelD
    Left = 220
    Top = 370
    Width = 136
    Height = 16
    FontId = '0'
    FontColor = 40|32|24|255
  end
  object imgData14: TOrbImageD
    Left = 12
    Top = 388
    Width = 344
    Height = 16
  end
  object lbHeader14: TOrbLabelD
    Left = 14
    Top = 388
    Width = 200
    Height = 16
    FontId = '0'
    FontColor = 40|32|24|255
  end
  object lbData14: TOrbLabelD
    Left = 220
    Top = 388
    Width = 136
    Height = 16
    FontId = '0'
    FontColor = 40|32|24|255
  end
  object imgData15: TOrbImageD
    Left = 12
    Top = 406
    Width = 344
    Height = 16
  end
  object lbHeader15: TOrbLabelD
    Left = 14
    Top = 406
    Width = 200
    Height = 16
    FontId = '0'
    FontColor = 40|32|24|255
  end
  object lbData15: TOrbLabelD
    Left = 220
    Top = 406
    Width = 136
    Height = 16
    FontId = '0'
    FontColor = 40|32|24|255
  end
  object imgSoldierBack: TOrbImageD
    Left = 380
    Top = 136
    Width = 240
    Height = 280
    DataSetIdx = 588
  end
  object imgNavalBack: TOrbImageD
    Left = 380
    Top = 136
    Width = 240
    Height = 280
    DataSetIdx = 589
  end
  object imgLargeBack: TOrbImageD
    Left = 380
    Top = 136
    Width = 240
    Height = 280
    DataSetIdx = 630
  end
  object imgUnit: TOrbImageD
    Left = 420
    Top = 176
    Width = 160
    Height = 200
    DataSetIdx = 47
  end
  object imgBigUnit: TOrbImageD
    Left = 380
    Top = 176
    Width = 240
    Height = 200
    DataSetIdx = 48
  end
  object imgLargeUnit: TOrbImageD
    Left = 380
    Top = 176
    Width = 240
    Height = 200
    DataSetIdx = 631
  end
  object imgCommand: TOrbImageD
    Left = 420
    Top = 176
    Width = 160
    Height = 200
    DataSetIdx = 49
  end
  object ImgAbiBg1: TOrbImageD
    Left = 12
    Top = 440
    Width = 12
    Height = 12
  end
  object ImgAbi1: TOrbImageD
    Left = 12
    Top = 440
    Width = 32
    Height = 32
  end
  object ImgAbiBg2: TOrbImageD
    Left = 52
    Top = 440
    Width = 12
    Height = 12
  end
  object ImgAbi2: TOrbImageD
    Left = 52
    Top = 440
    Width = 32
    Height = 32
  end
  object ImgAbiBg3: TOrbImageD
    Left = 92
    Top = 440
    Width = 12
    Height = 12
  end
  object ImgAbi3: TOrbImageD
    Left = 92
    Top = 440
    Width = 32
    Height = 32
  end
  object ImgAbiBg4: TOrbImageD
    Left = 132
    Top = 440
    Width = 12
    Height = 12
  end
  object ImgAbi4: TOrbImageD
    Left = 132
    Top = 440
    Width = 32
    Height = 32
  end
  object ImgAbiBg5: TOrbImageD
    Left = 172
    Top = 440
    Width = 12
    Height = 12
  end
  object ImgAbi5: TOrbImageD
    Left = 172
    Top = 440
    Width = 32
    Height = 32
  end
  object ImgAbiBg6: TOrbImageD
    Left = 212
    Top = 440
    Width = 12
    Height = 12
  end
  object ImgAbi6: TOrbImageD
    Left = 212
    Top = 440
    Width = 32
    Height = 32
  end
  object ImgAbiBg7: TOrbImageD
    Left = 252
    Top = 440
    Width = 12
    Height = 12
  end
  object ImgAbi7: TOrbImageD
    Left = 252
    Top = 440
    Width = 32
    Height = 32
  end
  object ImgAbiBg8: TOrbImageD
    Left = 292
    Top = 440
    Width = 12
    Height = 12
  end
  object ImgAbi8: TOrbImageD
    Left = 292
    Top = 440
    Width = 32
    Height = 32
  end
  object ImgAbiBg9: TOrbImageD
    Left = 332
    Top = 440
    Width = 12
    Height = 12
  end
  object ImgAbi9: TOrbImageD
    Left = 332
    Top = 440
    Width = 32
    Height = 32
  end
  object ImgAbiBg10: TOrbImageD
    Left = 372
    Top = 440
    Width = 12
    Height = 12
  end
  object ImgAbi10: TOrbImageD
    Left = 372
    Top = 440
    Width = 32
    Height = 32
  end
  object ImgAbiBg11: TOrbImageD
    Left = 412
    Top = 440
    Width = 12
    Height = 12
  end
  object ImgAbi11: TOrbImageD
    Left = 412
    Top = 440
    Width = 32
    Height = 32
  end
  object ImgAbiBg12: TOrbImageD
    Left = 452
    Top = 440
    Width = 12
    Height = 12
  end
  object ImgAbi12: TOrbImageD
    Left = 452
    Top = 440
    Width = 32
    Height = 32
  end
  object ImgAbiBg13: TOrbImageD
    Left = 492
    Top = 440
    Width = 12
    Height = 12
  end
  object ImgAbi13: TOrbImageD
    Left = 492
    Top = 440
    Width = 32
    Height = 32
  end
  object ImgAbiBg14: TOrbImageD
    Left = 532
    Top = 440
    Width = 12
    Height = 12
  end
  object ImgAbi14: TOrbImageD
    Left = 532
    Top = 440
    Width = 32
    Height = 32
  end
  object ImgAbiBg15: TOrbImageD
    Left = 572
    Top = 440
    Width = 12
    Height = 12
  end
  object ImgAbi15: TOrbImageD
    Left = 572
    Top = 440
    Width = 32
    Height = 32
  end
  object FormData: TOrbDxFormDataD
    OrbAnchors = aaCenterCenter
    BackImage = 'GUIModelDetailBack.png'
    GameState = stModelDetail
    Layer = 176
    uid = 52300
  end
end
