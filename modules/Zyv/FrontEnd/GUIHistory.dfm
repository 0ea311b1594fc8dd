// The history window: the title, four statistic buttons (their data-set
// index, negative so that it binds no entry, is the series: treasury,
// victory points, morale and 999), the statistic's title, ten turns of a value, a bar and
// a turn label, most recent at the right, and five nation flags.
object GUIHistory: TMainForm
  Left = 0
  Top = 0
  Caption = 'GUIHistory'
  ClientHeight = 370
  ClientWidth = 640
  object lbTitle: TOrbLabelD
    Left = 20
    Top = 10
    Width = 600
    Height = 20
    FontId = '1'
    FontColor = 236|226|200|255
  end
  object btnHistory0: TOrbButtonD
    Left = 20
    Top = 40
    Width = 44
    Height = 22
    DataSetIdx = -1104
    DefaultImage = 'GUIHistory_Type0'
  end
  object btnHistory1: TOrbButtonD
    Left = 70
    Top = 40
    Width = 44
    Height = 22
    DataSetIdx = -1075
    DefaultImage = 'GUIHistory_Type1'
  end
  object btnHistory2: TOrbButtonD
    Left = 120
    Top = 40
    Width = 44
    Height = 22
    DataSetIdx = -1350
    DefaultImage = 'GUIHistory_Type2'
  end
  object btnHistory3: TOrbButtonD
    Left = 170
    Top = 40
    Width = 44
    Height = 22
    DataSetIdx = -999
    DefaultImage = 'GUIHistory_Type3'
  end
  object lbStatTitle: TOrbLabelD
    Left = 240
    Top = 44
    Width = 380
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbValue0: TOrbLabelD
    Left = 560
    Top = 80
    Width = 50
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgTurn0: TOrbImageD
    Left = 572
    Top = 100
    Width = 24
    Height = 100
  end
  object lbTurn0: TOrbLabelD
    Left = 560
    Top = 310
    Width = 50
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbValue1: TOrbLabelD
    Left = 506
    Top = 80
    Width = 50
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgTurn1: TOrbImageD
    Left = 518
    Top = 100
    Width = 24
    Height = 100
  end
  object lbTurn1: TOrbLabelD
    Left = 506
    Top = 310
    Width = 50
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbValue2: TOrbLabelD
    Left = 452
    Top = 80
    Width = 50
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgTurn2: TOrbImageD
    Left = 464
    Top = 100
    Width = 24
    Height = 100
  end
  object lbTurn2: TOrbLabelD
    Left = 452
    Top = 310
    Width = 50
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbValue3: TOrbLabelD
    Left = 398
    Top = 80
    Width = 50
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgTurn3: TOrbImageD
    Left = 410
    Top = 100
    Width = 24
    Height = 100
  end
  object lbTurn3: TOrbLabelD
    Left = 398
    Top = 310
    Width = 50
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbValue4: TOrbLabelD
    Left = 344
    Top = 80
    Width = 50
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgTurn4: TOrbImageD
    Left = 356
    Top = 100
    Width = 24
    Height = 100
  end
  object lbTurn4: TOrbLabelD
    Left = 344
    Top = 310
    Width = 50
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbValue5: TOrbLabelD
    Left = 290
    Top = 80
    Width = 50
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgTurn5: TOrbImageD
    Left = 302
    Top = 100
    Width = 24
    Height = 100
  end
  object lbTurn5: TOrbLabelD
    Left = 290
    Top = 310
    Width = 50
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbValue6: TOrbLabelD
    Left = 236
    Top = 80
    Width = 50
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgTurn6: TOrbImageD
    Left = 248
    Top = 100
    Width = 24
    Height = 100
  end
  object lbTurn6: TOrbLabelD
    Left = 236
    Top = 310
    Width = 50
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbValue7: TOrbLabelD
    Left = 182
    Top = 80
    Width = 50
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgTurn7: TOrbImageD
    Left = 194
    Top = 100
    Width = 24
    Height = 100
  end
  object lbTurn7: TOrbLabelD
    Left = 182
    Top = 310
    Width = 50
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbValue8: TOrbLabelD
    Left = 128
    Top = 80
    Width = 50
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgTurn8: TOrbImageD
    Left = 140
    Top = 100
    Width = 24
    Height = 100
  end
  object lbTurn8: TOrbLabelD
    Left = 128
    Top = 310
    Width = 50
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbValue9: TOrbLabelD
    Left = 74
    Top = 80
    Width = 50
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgTurn9: TOrbImageD
    Left = 86
    Top = 100
    Width = 24
    Height = 100
  end
  object lbTurn9: TOrbLabelD
    Left = 74
    Top = 310
    Width = 50
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgNationFlag1: TOrbImageD
    Left = 20
    Top = 336
    Width = 40
    Height = 24
  end
  object imgNationFlag2: TOrbImageD
    Left = 64
    Top = 336
    Width = 40
    Height = 24
  end
  object imgNationFlag3: TOrbImageD
    Left = 108
    Top = 336
    Width = 40
    Height = 24
  end
  object imgNationFlag4: TOrbImageD
    Left = 152
    Top = 336
    Width = 40
    Height = 24
  end
  object imgNationFlag5: TOrbImageD
    Left = 196
    Top = 336
    Width = 40
    Height = 24
  end
  object FormData: TOrbDxFormDataD
    OrbAnchors = aaCenterCenter
    BackImage = 'GUIHistoryBack.png'
    GameState = stHistory
    Layer = 172
    uid = 52455
  end
end
