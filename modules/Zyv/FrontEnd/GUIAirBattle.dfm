// The air battle report: the title and the event's picture, then six
// groups of 30 plane slots (own side left, opposing side right; before the
// fight, after the combat rounds, at the end), each slot a tinted back
// with the plane's picture a level above it.
object GUIAirBattle: TMainForm
  Left = 0
  Top = 0
  Caption = 'GUIAirBattle'
  ClientHeight = 320
  ClientWidth = 640
  object lbAirBattleTitle: TOrbLabelD
    Left = 20
    Top = 10
    Width = 540
    Height = 18
    FontId = '1'
    FontColor = 250|236|196|255
    Alignment = taCenter
  end
  object btDynEventReport: TOrbButtonD
    Left = 576
    Top = 6
    Width = 48
    Height = 32
    DefaultImage = 'CbtEvtAirBattle.png'
  end
  object lbStartSide1Title: TOrbLabelD
    Left = 20
    Top = 44
    Width = 290
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgBackSide1Start1: TOrbImageD
    Left = 20
    Top = 64
    Width = 26
    Height = 15
  end
  object imgSide1Start1: TOrbImageD
    Left = 20
    Top = 64
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide1Start2: TOrbImageD
    Left = 49
    Top = 64
    Width = 26
    Height = 15
  end
  object imgSide1Start2: TOrbImageD
    Left = 49
    Top = 64
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide1Start3: TOrbImageD
    Left = 78
    Top = 64
    Width = 26
    Height = 15
  end
  object imgSide1Start3: TOrbImageD
    Left = 78
    Top = 64
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide1Start4: TOrbImageD
    Left = 107
    Top = 64
    Width = 26
    Height = 15
  end
  object imgSide1Start4: TOrbImageD
    Left = 107
    Top = 64
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide1Start5: TOrbImageD
    Left = 136
    Top = 64
    Width = 26
    Height = 15
  end
  object imgSide1Start5: TOrbImageD
    Left = 136
    Top = 64
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide1Start6: TOrbImageD
    Left = 165
    Top = 64
    Width = 26
    Height = 15
  end
  object imgSide1Start6: TOrbImageD
    Left = 165
    Top = 64
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide1Start7: TOrbImageD
    Left = 194
    Top = 64
    Width = 26
    Height = 15
  end
  object imgSide1Start7: TOrbImageD
    Left = 194
    Top = 64
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide1Start8: TOrbImageD
    Left = 223
    Top = 64
    Width = 26
    Height = 15
  end
  object imgSide1Start8: TOrbImageD
    Left = 223
    Top = 64
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide1Start9: TOrbImageD
    Left = 252
    Top = 64
    Width = 26
    Height = 15
  end
  object imgSide1Start9: TOrbImageD
    Left = 252
    Top = 64
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide1Start10: TOrbImageD
    Left = 281
    Top = 64
    Width = 26
    Height = 15
  end
  object imgSide1Start10: TOrbImageD
    Left = 281
    Top = 64
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide1Start11: TOrbImageD
    Left = 20
    Top = 82
    Width = 26
    Height = 15
  end
  object imgSide1Start11: TOrbImageD
    Left = 20
    Top = 82
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide1Start12: TOrbImageD
    Left = 49
    Top = 82
    Width = 26
    Height = 15
  end
  object imgSide1Start12: TOrbImageD
    Left = 49
    Top = 82
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide1Start13: TOrbImageD
    Left = 78
    Top = 82
    Width = 26
    Height = 15
  end
  object imgSide1Start13: TOrbImageD
    Left = 78
    Top = 82
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide1Start14: TOrbImageD
    Left = 107
    Top = 82
    Width = 26
    Height = 15
  end
  object imgSide1Start14: TOrbImageD
    Left = 107
    Top = 82
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide1Start15: TOrbImageD
    Left = 136
    Top = 82
    Width = 26
    Height = 15
  end
  object imgSide1Start15: TOrbImageD
    Left = 136
    Top = 82
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide1Start16: TOrbImageD
    Left = 165
    Top = 82
    Width = 26
    Height = 15
  end
  object imgSide1Start16: TOrbImageD
    Left = 165
    Top = 82
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide1Start17: TOrbImageD
    Left = 194
    Top = 82
    Width = 26
    Height = 15
  end
  object imgSide1Start17: TOrbImageD
    Left = 194
    Top = 82
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide1Start18: TOrbImageD
    Left = 223
    Top = 82
    Width = 26
    Height = 15
  end
  object imgSide1Start18: TOrbImageD
    Left = 223
    Top = 82
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide1Start19: TOrbImageD
    Left = 252
    Top = 82
    Width = 26
    Height = 15
  end
  object imgSide1Start19: TOrbImageD
    Left = 252
    Top = 82
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide1Start20: TOrbImageD
    Left = 281
    Top = 82
    Width = 26
    Height = 15
  end
  object imgSide1Start20: TOrbImageD
    Left = 281
    Top = 82
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide1Start21: TOrbImageD
    Left = 20
    Top = 100
    Width = 26
    Height = 15
  end
  object imgSide1Start21: TOrbImageD
    Left = 20
    Top = 100
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide1Start22: TOrbImageD
    Left = 49
    Top = 100
    Width = 26
    Height = 15
  end
  object imgSide1Start22: TOrbImageD
    Left = 49
    Top = 100
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide1Start23: TOrbImageD
    Left = 78
    Top = 100
    Width = 26
    Height = 15
  end
  object imgSide1Start23: TOrbImageD
    Left = 78
    Top = 100
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide1Start24: TOrbImageD
    Left = 107
    Top = 100
    Width = 26
    Height = 15
  end
  object imgSide1Start24: TOrbImageD
    Left = 107
    Top = 100
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide1Start25: TOrbImageD
    Left = 136
    Top = 100
    Width = 26
    Height = 15
  end
  object imgSide1Start25: TOrbImageD
    Left = 136
    Top = 100
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide1Start26: TOrbImageD
    Left = 165
    Top = 100
    Width = 26
    Height = 15
  end
  object imgSide1Start26: TOrbImageD
    Left = 165
    Top = 100
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide1Start27: TOrbImageD
    Left = 194
    Top = 100
    Width = 26
    Height = 15
  end
  object imgSide1Start27: TOrbImageD
    Left = 194
    Top = 100
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide1Start28: TOrbImageD
    Left = 223
    Top = 100
    Width = 26
    Height = 15
  end
  object imgSide1Start28: TOrbImageD
    Left = 223
    Top = 100
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide1Start29: TOrbImageD
    Left = 252
    Top = 100
    Width = 26
    Height = 15
  end
  object imgSide1Start29: TOrbImageD
    Left = 252
    Top = 100
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide1Start30: TOrbImageD
    Left = 281
    Top = 100
    Width = 26
    Height = 15
  end
  object imgSide1Start30: TOrbImageD
    Left = 281
    Top = 100
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object lbStartSide2Title: TOrbLabelD
    Left = 330
    Top = 44
    Width = 290
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgBackSide2Start1: TOrbImageD
    Left = 330
    Top = 64
    Width = 26
    Height = 15
  end
  object imgSide2Start1: TOrbImageD
    Left = 330
    Top = 64
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide2Start2: TOrbImageD
    Left = 359
    Top = 64
    Width = 26
    Height = 15
  end
  object imgSide2Start2: TOrbImageD
    Left = 359
    Top = 64
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide2Start3: TOrbImageD
    Left = 388
    Top = 64
    Width = 26
    Height = 15
  end
  object imgSide2Start3: TOrbImageD
    Left = 388
    Top = 64
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide2Start4: TOrbImageD
    Left = 417
    Top = 64
    Width = 26
    Height = 15
  end
  object imgSide2Start4: TOrbImageD
    Left = 417
    Top = 64
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide2Start5: TOrbImageD
    Left = 446
    Top = 64
    Width = 26
    Height = 15
  end
  object imgSide2Start5: TOrbImageD
    Left = 446
    Top = 64
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide2Start6: TOrbImageD
    Left = 475
    Top = 64
    Width = 26
    Height = 15
  end
  object imgSide2Start6: TOrbImageD
    Left = 475
    Top = 64
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide2Start7: TOrbImageD
    Left = 504
    Top = 64
    Width = 26
    Height = 15
  end
  object imgSide2Start7: TOrbImageD
    Left = 504
    Top = 64
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide2Start8: TOrbImageD
    Left = 533
    Top = 64
    Width = 26
    Height = 15
  end
  object imgSide2Start8: TOrbImageD
    Left = 533
    Top = 64
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide2Start9: TOrbImageD
    Left = 562
    Top = 64
    Width = 26
    Height = 15
  end
  object imgSide2Start9: TOrbImageD
    Left = 562
    Top = 64
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide2Start10: TOrbImageD
    Left = 591
    Top = 64
    Width = 26
    Height = 15
  end
  object imgSide2Start10: TOrbImageD
    Left = 591
    Top = 64
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide2Start11: TOrbImageD
    Left = 330
    Top = 82
    Width = 26
    Height = 15
  end
  object imgSide2Start11: TOrbImageD
    Left = 330
    Top = 82
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide2Start12: TOrbImageD
    Left = 359
    Top = 82
    Width = 26
    Height = 15
  end
  object imgSide2Start12: TOrbImageD
    Left = 359
    Top = 82
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide2Start13: TOrbImageD
    Left = 388
    Top = 82
    Width = 26
    Height = 15
  end
  object imgSide2Start13: TOrbImageD
    Left = 388
    Top = 82
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide2Start14: TOrbImageD
    Left = 417
    Top = 82
    Width = 26
    Height = 15
  end
  object imgSide2Start14: TOrbImageD
    Left = 417
    Top = 82
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide2Start15: TOrbImageD
    Left = 446
    Top = 82
    Width = 26
    Height = 15
  end
  object imgSide2Start15: TOrbImageD
    Left = 446
    Top = 82
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide2Start16: TOrbImageD
    Left = 475
    Top = 82
    Width = 26
    Height = 15
  end
  object imgSide2Start16: TOrbImageD
    Left = 475
    Top = 82
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide2Start17: TOrbImageD
    Left = 504
    Top = 82
    Width = 26
    Height = 15
  end
  object imgSide2Start17: TOrbImageD
    Left = 504
    Top = 82
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide2Start18: TOrbImageD
    Left = 533
    Top = 82
    Width = 26
    Height = 15
  end
  object imgSide2Start18: TOrbImageD
    Left = 533
    Top = 82
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide2Start19: TOrbImageD
    Left = 562
    Top = 82
    Width = 26
    Height = 15
  end
  object imgSide2Start19: TOrbImageD
    Left = 562
    Top = 82
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide2Start20: TOrbImageD
    Left = 591
    Top = 82
    Width = 26
    Height = 15
  end
  object imgSide2Start20: TOrbImageD
    Left = 591
    Top = 82
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide2Start21: TOrbImageD
    Left = 330
    Top = 100
    Width = 26
    Height = 15
  end
  object imgSide2Start21: TOrbImageD
    Left = 330
    Top = 100
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide2Start22: TOrbImageD
    Left = 359
    Top = 100
    Width = 26
    Height = 15
  end
  object imgSide2Start22: TOrbImageD
    Left = 359
    Top = 100
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide2Start23: TOrbImageD
    Left = 388
    Top = 100
    Width = 26
    Height = 15
  end
  object imgSide2Start23: TOrbImageD
    Left = 388
    Top = 100
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide2Start24: TOrbImageD
    Left = 417
    Top = 100
    Width = 26
    Height = 15
  end
  object imgSide2Start24: TOrbImageD
    Left = 417
    Top = 100
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide2Start25: TOrbImageD
    Left = 446
    Top = 100
    Width = 26
    Height = 15
  end
  object imgSide2Start25: TOrbImageD
    Left = 446
    Top = 100
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide2Start26: TOrbImageD
    Left = 475
    Top = 100
    Width = 26
    Height = 15
  end
  object imgSide2Start26: TOrbImageD
    Left = 475
    Top = 100
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide2Start27: TOrbImageD
    Left = 504
    Top = 100
    Width = 26
    Height = 15
  end
  object imgSide2Start27: TOrbImageD
    Left = 504
    Top = 100
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide2Start28: TOrbImageD
    Left = 533
    Top = 100
    Width = 26
    Height = 15
  end
  object imgSide2Start28: TOrbImageD
    Left = 533
    Top = 100
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide2Start29: TOrbImageD
    Left = 562
    Top = 100
    Width = 26
    Height = 15
  end
  object imgSide2Start29: TOrbImageD
    Left = 562
    Top = 100
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide2Start30: TOrbImageD
    Left = 591
    Top = 100
    Width = 26
    Height = 15
  end
  object imgSide2Start30: TOrbImageD
    Left = 591
    Top = 100
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object lbInsertSide1Title: TOrbLabelD
    Left = 20
    Top = 134
    Width = 290
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgBackSide1Insert1: TOrbImageD
    Left = 20
    Top = 154
    Width = 26
    Height = 15
  end
  object imgSide1Insert1: TOrbImageD
    Left = 20
    Top = 154
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide1Insert2: TOrbImageD
    Left = 49
    Top = 154
    Width = 26
    Height = 15
  end
  object imgSide1Insert2: TOrbImageD
    Left = 49
    Top = 154
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide1Insert3: TOrbImageD
    Left = 78
    Top = 154
    Width = 26
    Height = 15
  end
  object imgSide1Insert3: TOrbImageD
    Left = 78
    Top = 154
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide1Insert4: TOrbImageD
    Left = 107
    Top = 154
    Width = 26
    Height = 15
  end
  object imgSide1Insert4: TOrbImageD
    Left = 107
    Top = 154
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide1Insert5: TOrbImageD
    Left = 136
    Top = 154
    Width = 26
    Height = 15
  end
  object imgSide1Insert5: TOrbImageD
    Left = 136
    Top = 154
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide1Insert6: TOrbImageD
    Left = 165
    Top = 154
    Width = 26
    Height = 15
  end
  object imgSide1Insert6: TOrbImageD
    Left = 165
    Top = 154
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide1Insert7: TOrbImageD
    Left = 194
    Top = 154
    Width = 26
    Height = 15
  end
  object imgSide1Insert7: TOrbImageD
    Left = 194
    Top = 154
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide1Insert8: TOrbImageD
    Left = 223
    Top = 154
    Width = 26
    Height = 15
  end
  object imgSide1Insert8: TOrbImageD
    Left = 223
    Top = 154
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide1Insert9: TOrbImageD
    Left = 252
    Top = 154
    Width = 26
    Height = 15
  end
  object imgSide1Insert9: TOrbImageD
    Left = 252
    Top = 154
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide1Insert10: TOrbImageD
    Left = 281
    Top = 154
    Width = 26
    Height = 15
  end
  object imgSide1Insert10: TOrbImageD
    Left = 281
    Top = 154
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide1Insert11: TOrbImageD
    Left = 20
    Top = 172
    Width = 26
    Height = 15
  end
  object imgSide1Insert11: TOrbImageD
    Left = 20
    Top = 172
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide1Insert12: TOrbImageD
    Left = 49
    Top = 172
    Width = 26
    Height = 15
  end
  object imgSide1Insert12: TOrbImageD
    Left = 49
    Top = 172
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide1Insert13: TOrbImageD
    Left = 78
    Top = 172
    Width = 26
    Height = 15
  end
  object imgSide1Insert13: TOrbImageD
    Left = 78
    Top = 172
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide1Insert14: TOrbImageD
    Left = 107
    Top = 172
    Width = 26
    Height = 15
  end
  object imgSide1Insert14: TOrbImageD
    Left = 107
    Top = 172
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide1Insert15: TOrbImageD
    Left = 136
    Top = 172
    Width = 26
    Height = 15
  end
  object imgSide1Insert15: TOrbImageD
    Left = 136
    Top = 172
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide1Insert16: TOrbImageD
    Left = 165
    Top = 172
    Width = 26
    Height = 15
  end
  object imgSide1Insert16: TOrbImageD
    Left = 165
    Top = 172
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide1Insert17: TOrbImageD
    Left = 194
    Top = 172
    Width = 26
    Height = 15
  end
  object imgSide1Insert17: TOrbImageD
    Left = 194
    Top = 172
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide1Insert18: TOrbImageD
    Left = 223
    Top = 172
    Width = 26
    Height = 15
  end
  object imgSide1Insert18: TOrbImageD
    Left = 223
    Top = 172
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide1Insert19: TOrbImageD
    Left = 252
    Top = 172
    Width = 26
    Height = 15
  end
  object imgSide1Insert19: TOrbImageD
    Left = 252
    Top = 172
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide1Insert20: TOrbImageD
    Left = 281
    Top = 172
    Width = 26
    Height = 15
  end
  object imgSide1Insert20: TOrbImageD
    Left = 281
    Top = 172
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide1Insert21: TOrbImageD
    Left = 20
    Top = 190
    Width = 26
    Height = 15
  end
  object imgSide1Insert21: TOrbImageD
    Left = 20
    Top = 190
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide1Insert22: TOrbImageD
    Left = 49
    Top = 190
    Width = 26
    Height = 15
  end
  object imgSide1Insert22: TOrbImageD
    Left = 49
    Top = 190
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide1Insert23: TOrbImageD
    Left = 78
    Top = 190
    Width = 26
    Height = 15
  end
  object imgSide1Insert23: TOrbImageD
    Left = 78
    Top = 190
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide1Insert24: TOrbImageD
    Left = 107
    Top = 190
    Width = 26
    Height = 15
  end
  object imgSide1Insert24: TOrbImageD
    Left = 107
    Top = 190
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide1Insert25: TOrbImageD
    Left = 136
    Top = 190
    Width = 26
    Height = 15
  end
  object imgSide1Insert25: TOrbImageD
    Left = 136
    Top = 190
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide1Insert26: TOrbImageD
    Left = 165
    Top = 190
    Width = 26
    Height = 15
  end
  object imgSide1Insert26: TOrbImageD
    Left = 165
    Top = 190
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide1Insert27: TOrbImageD
    Left = 194
    Top = 190
    Width = 26
    Height = 15
  end
  object imgSide1Insert27: TOrbImageD
    Left = 194
    Top = 190
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide1Insert28: TOrbImageD
    Left = 223
    Top = 190
    Width = 26
    Height = 15
  end
  object imgSide1Insert28: TOrbImageD
    Left = 223
    Top = 190
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide1Insert29: TOrbImageD
    Left = 252
    Top = 190
    Width = 26
    Height = 15
  end
  object imgSide1Insert29: TOrbImageD
    Left = 252
    Top = 190
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide1Insert30: TOrbImageD
    Left = 281
    Top = 190
    Width = 26
    Height = 15
  end
  object imgSide1Insert30: TOrbImageD
    Left = 281
    Top = 190
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object lbInsertSide2Title: TOrbLabelD
    Left = 330
    Top = 134
    Width = 290
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgBackSide2Insert1: TOrbImageD
    Left = 330
    Top = 154
    Width = 26
    Height = 15
  end
  object imgSide2Insert1: TOrbImageD
    Left = 330
    Top = 154
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide2Insert2: TOrbImageD
    Left = 359
    Top = 154
    Width = 26
    Height = 15
  end
  object imgSide2Insert2: TOrbImageD
    Left = 359
    Top = 154
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide2Insert3: TOrbImageD
    Left = 388
    Top = 154
    Width = 26
    Height = 15
  end
  object imgSide2Insert3: TOrbImageD
    Left = 388
    Top = 154
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide2Insert4: TOrbImageD
    Left = 417
    Top = 154
    Width = 26
    Height = 15
  end
  object imgSide2Insert4: TOrbImageD
    Left = 417
    Top = 154
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide2Insert5: TOrbImageD
    Left = 446
    Top = 154
    Width = 26
    Height = 15
  end
  object imgSide2Insert5: TOrbImageD
    Left = 446
    Top = 154
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide2Insert6: TOrbImageD
    Left = 475
    Top = 154
    Width = 26
    Height = 15
  end
  object imgSide2Insert6: TOrbImageD
    Left = 475
    Top = 154
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide2Insert7: TOrbImageD
    Left = 504
    Top = 154
    Width = 26
    Height = 15
  end
  object imgSide2Insert7: TOrbImageD
    Left = 504
    Top = 154
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide2Insert8: TOrbImageD
    Left = 533
    Top = 154
    Width = 26
    Height = 15
  end
  object imgSide2Insert8: TOrbImageD
    Left = 533
    Top = 154
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide2Insert9: TOrbImageD
    Left = 562
    Top = 154
    Width = 26
    Height = 15
  end
  object imgSide2Insert9: TOrbImageD
    Left = 562
    Top = 154
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide2Insert10: TOrbImageD
    Left = 591
    Top = 154
    Width = 26
    Height = 15
  end
  object imgSide2Insert10: TOrbImageD
    Left = 591
    Top = 154
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide2Insert11: TOrbImageD
    Left = 330
    Top = 172
    Width = 26
    Height = 15
  end
  object imgSide2Insert11: TOrbImageD
    Left = 330
    Top = 172
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide2Insert12: TOrbImageD
    Left = 359
    Top = 172
    Width = 26
    Height = 15
  end
  object imgSide2Insert12: TOrbImageD
    Left = 359
    Top = 172
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide2Insert13: TOrbImageD
    Left = 388
    Top = 172
    Width = 26
    Height = 15
  end
  object imgSide2Insert13: TOrbImageD
    Left = 388
    Top = 172
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide2Insert14: TOrbImageD
    Left = 417
    Top = 172
    Width = 26
    Height = 15
  end
  object imgSide2Insert14: TOrbImageD
    Left = 417
    Top = 172
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide2Insert15: TOrbImageD
    Left = 446
    Top = 172
    Width = 26
    Height = 15
  end
  object imgSide2Insert15: TOrbImageD
    Left = 446
    Top = 172
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide2Insert16: TOrbImageD
    Left = 475
    Top = 172
    Width = 26
    Height = 15
  end
  object imgSide2Insert16: TOrbImageD
    Left = 475
    Top = 172
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide2Insert17: TOrbImageD
    Left = 504
    Top = 172
    Width = 26
    Height = 15
  end
  object imgSide2Insert17: TOrbImageD
    Left = 504
    Top = 172
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide2Insert18: TOrbImageD
    Left = 533
    Top = 172
    Width = 26
    Height = 15
  end
  object imgSide2Insert18: TOrbImageD
    Left = 533
    Top = 172
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide2Insert19: TOrbImageD
    Left = 562
    Top = 172
    Width = 26
    Height = 15
  end
  object imgSide2Insert19: TOrbImageD
    Left = 562
    Top = 172
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide2Insert20: TOrbImageD
    Left = 591
    Top = 172
    Width = 26
    Height = 15
  end
  object imgSide2Insert20: TOrbImageD
    Left = 591
    Top = 172
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide2Insert21: TOrbImageD
    Left = 330
    Top = 190
    Width = 26
    Height = 15
  end
  object imgSide2Insert21: TOrbImageD
    Left = 330
    Top = 190
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide2Insert22: TOrbImageD
    Left = 359
    Top = 190
    Width = 26
    Height = 15
  end
  object imgSide2Insert22: TOrbImageD
    Left = 359
    Top = 190
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide2Insert23: TOrbImageD
    Left = 388
    Top = 190
    Width = 26
    Height = 15
  end
  object imgSide2Insert23: TOrbImageD
    Left = 388
    Top = 190
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide2Insert24: TOrbImageD
    Left = 417
    Top = 190
    Width = 26
    Height = 15
  end
  object imgSide2Insert24: TOrbImageD
    Left = 417
    Top = 190
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide2Insert25: TOrbImageD
    Left = 446
    Top = 190
    Width = 26
    Height = 15
  end
  object imgSide2Insert25: TOrbImageD
    Left = 446
    Top = 190
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide2Insert26: TOrbImageD
    Left = 475
    Top = 190
    Width = 26
    Height = 15
  end
  object imgSide2Insert26: TOrbImageD
    Left = 475
    Top = 190
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide2Insert27: TOrbImageD
    Left = 504
    Top = 190
    Width = 26
    Height = 15
  end
  object imgSide2Insert27: TOrbImageD
    Left = 504
    Top = 190
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide2Insert28: TOrbImageD
    Left = 533
    Top = 190
    Width = 26
    Height = 15
  end
  object imgSide2Insert28: TOrbImageD
    Left = 533
    Top = 190
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide2Insert29: TOrbImageD
    Left = 562
    Top = 190
    Width = 26
    Height = 15
  end
  object imgSide2Insert29: TOrbImageD
    Left = 562
    Top = 190
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide2Insert30: TOrbImageD
    Left = 591
    Top = 190
    Width = 26
    Height = 15
  end
  object imgSide2Insert30: TOrbImageD
    Left = 591
    Top = 190
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object lbEndSide1Title: TOrbLabelD
    Left = 20
    Top = 224
    Width = 290
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgBackSide1End1: TOrbImageD
    Left = 20
    Top = 244
    Width = 26
    Height = 15
  end
  object imgSide1End1: TOrbImageD
    Left = 20
    Top = 244
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide1End2: TOrbImageD
    Left = 49
    Top = 244
    Width = 26
    Height = 15
  end
  object imgSide1End2: TOrbImageD
    Left = 49
    Top = 244
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide1End3: TOrbImageD
    Left = 78
    Top = 244
    Width = 26
    Height = 15
  end
  object imgSide1End3: TOrbImageD
    Left = 78
    Top = 244
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide1End4: TOrbImageD
    Left = 107
    Top = 244
    Width = 26
    Height = 15
  end
  object imgSide1End4: TOrbImageD
    Left = 107
    Top = 244
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide1End5: TOrbImageD
    Left = 136
    Top = 244
    Width = 26
    Height = 15
  end
  object imgSide1End5: TOrbImageD
    Left = 136
    Top = 244
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide1End6: TOrbImageD
    Left = 165
    Top = 244
    Width = 26
    Height = 15
  end
  object imgSide1End6: TOrbImageD
    Left = 165
    Top = 244
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide1End7: TOrbImageD
    Left = 194
    Top = 244
    Width = 26
    Height = 15
  end
  object imgSide1End7: TOrbImageD
    Left = 194
    Top = 244
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide1End8: TOrbImageD
    Left = 223
    Top = 244
    Width = 26
    Height = 15
  end
  object imgSide1End8: TOrbImageD
    Left = 223
    Top = 244
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide1End9: TOrbImageD
    Left = 252
    Top = 244
    Width = 26
    Height = 15
  end
  object imgSide1End9: TOrbImageD
    Left = 252
    Top = 244
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide1End10: TOrbImageD
    Left = 281
    Top = 244
    Width = 26
    Height = 15
  end
  object imgSide1End10: TOrbImageD
    Left = 281
    Top = 244
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide1End11: TOrbImageD
    Left = 20
    Top = 262
    Width = 26
    Height = 15
  end
  object imgSide1End11: TOrbImageD
    Left = 20
    Top = 262
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide1End12: TOrbImageD
    Left = 49
    Top = 262
    Width = 26
    Height = 15
  end
  object imgSide1End12: TOrbImageD
    Left = 49
    Top = 262
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide1End13: TOrbImageD
    Left = 78
    Top = 262
    Width = 26
    Height = 15
  end
  object imgSide1End13: TOrbImageD
    Left = 78
    Top = 262
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide1End14: TOrbImageD
    Left = 107
    Top = 262
    Width = 26
    Height = 15
  end
  object imgSide1End14: TOrbImageD
    Left = 107
    Top = 262
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide1End15: TOrbImageD
    Left = 136
    Top = 262
    Width = 26
    Height = 15
  end
  object imgSide1End15: TOrbImageD
    Left = 136
    Top = 262
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide1End16: TOrbImageD
    Left = 165
    Top = 262
    Width = 26
    Height = 15
  end
  object imgSide1End16: TOrbImageD
    Left = 165
    Top = 262
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide1End17: TOrbImageD
    Left = 194
    Top = 262
    Width = 26
    Height = 15
  end
  object imgSide1End17: TOrbImageD
    Left = 194
    Top = 262
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide1End18: TOrbImageD
    Left = 223
    Top = 262
    Width = 26
    Height = 15
  end
  object imgSide1End18: TOrbImageD
    Left = 223
    Top = 262
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide1End19: TOrbImageD
    Left = 252
    Top = 262
    Width = 26
    Height = 15
  end
  object imgSide1End19: TOrbImageD
    Left = 252
    Top = 262
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide1End20: TOrbImageD
    Left = 281
    Top = 262
    Width = 26
    Height = 15
  end
  object imgSide1End20: TOrbImageD
    Left = 281
    Top = 262
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide1End21: TOrbImageD
    Left = 20
    Top = 280
    Width = 26
    Height = 15
  end
  object imgSide1End21: TOrbImageD
    Left = 20
    Top = 280
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide1End22: TOrbImageD
    Left = 49
    Top = 280
    Width = 26
    Height = 15
  end
  object imgSide1End22: TOrbImageD
    Left = 49
    Top = 280
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide1End23: TOrbImageD
    Left = 78
    Top = 280
    Width = 26
    Height = 15
  end
  object imgSide1End23: TOrbImageD
    Left = 78
    Top = 280
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide1End24: TOrbImageD
    Left = 107
    Top = 280
    Width = 26
    Height = 15
  end
  object imgSide1End24: TOrbImageD
    Left = 107
    Top = 280
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide1End25: TOrbImageD
    Left = 136
    Top = 280
    Width = 26
    Height = 15
  end
  object imgSide1End25: TOrbImageD
    Left = 136
    Top = 280
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide1End26: TOrbImageD
    Left = 165
    Top = 280
    Width = 26
    Height = 15
  end
  object imgSide1End26: TOrbImageD
    Left = 165
    Top = 280
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide1End27: TOrbImageD
    Left = 194
    Top = 280
    Width = 26
    Height = 15
  end
  object imgSide1End27: TOrbImageD
    Left = 194
    Top = 280
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide1End28: TOrbImageD
    Left = 223
    Top = 280
    Width = 26
    Height = 15
  end
  object imgSide1End28: TOrbImageD
    Left = 223
    Top = 280
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide1End29: TOrbImageD
    Left = 252
    Top = 280
    Width = 26
    Height = 15
  end
  object imgSide1End29: TOrbImageD
    Left = 252
    Top = 280
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide1End30: TOrbImageD
    Left = 281
    Top = 280
    Width = 26
    Height = 15
  end
  object imgSide1End30: TOrbImageD
    Left = 281
    Top = 280
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object lbEndSide2Title: TOrbLabelD
    Left = 330
    Top = 224
    Width = 290
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgBackSide2End1: TOrbImageD
    Left = 330
    Top = 244
    Width = 26
    Height = 15
  end
  object imgSide2End1: TOrbImageD
    Left = 330
    Top = 244
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide2End2: TOrbImageD
    Left = 359
    Top = 244
    Width = 26
    Height = 15
  end
  object imgSide2End2: TOrbImageD
    Left = 359
    Top = 244
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide2End3: TOrbImageD
    Left = 388
    Top = 244
    Width = 26
    Height = 15
  end
  object imgSide2End3: TOrbImageD
    Left = 388
    Top = 244
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide2End4: TOrbImageD
    Left = 417
    Top = 244
    Width = 26
    Height = 15
  end
  object imgSide2End4: TOrbImageD
    Left = 417
    Top = 244
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide2End5: TOrbImageD
    Left = 446
    Top = 244
    Width = 26
    Height = 15
  end
  object imgSide2End5: TOrbImageD
    Left = 446
    Top = 244
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide2End6: TOrbImageD
    Left = 475
    Top = 244
    Width = 26
    Height = 15
  end
  object imgSide2End6: TOrbImageD
    Left = 475
    Top = 244
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide2End7: TOrbImageD
    Left = 504
    Top = 244
    Width = 26
    Height = 15
  end
  object imgSide2End7: TOrbImageD
    Left = 504
    Top = 244
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide2End8: TOrbImageD
    Left = 533
    Top = 244
    Width = 26
    Height = 15
  end
  object imgSide2End8: TOrbImageD
    Left = 533
    Top = 244
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide2End9: TOrbImageD
    Left = 562
    Top = 244
    Width = 26
    Height = 15
  end
  object imgSide2End9: TOrbImageD
    Left = 562
    Top = 244
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide2End10: TOrbImageD
    Left = 591
    Top = 244
    Width = 26
    Height = 15
  end
  object imgSide2End10: TOrbImageD
    Left = 591
    Top = 244
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide2End11: TOrbImageD
    Left = 330
    Top = 262
    Width = 26
    Height = 15
  end
  object imgSide2End11: TOrbImageD
    Left = 330
    Top = 262
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide2End12: TOrbImageD
    Left = 359
    Top = 262
    Width = 26
    Height = 15
  end
  object imgSide2End12: TOrbImageD
    Left = 359
    Top = 262
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide2End13: TOrbImageD
    Left = 388
    Top = 262
    Width = 26
    Height = 15
  end
  object imgSide2End13: TOrbImageD
    Left = 388
    Top = 262
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide2End14: TOrbImageD
    Left = 417
    Top = 262
    Width = 26
    Height = 15
  end
  object imgSide2End14: TOrbImageD
    Left = 417
    Top = 262
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide2End15: TOrbImageD
    Left = 446
    Top = 262
    Width = 26
    Height = 15
  end
  object imgSide2End15: TOrbImageD
    Left = 446
    Top = 262
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide2End16: TOrbImageD
    Left = 475
    Top = 262
    Width = 26
    Height = 15
  end
  object imgSide2End16: TOrbImageD
    Left = 475
    Top = 262
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide2End17: TOrbImageD
    Left = 504
    Top = 262
    Width = 26
    Height = 15
  end
  object imgSide2End17: TOrbImageD
    Left = 504
    Top = 262
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide2End18: TOrbImageD
    Left = 533
    Top = 262
    Width = 26
    Height = 15
  end
  object imgSide2End18: TOrbImageD
    Left = 533
    Top = 262
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide2End19: TOrbImageD
    Left = 562
    Top = 262
    Width = 26
    Height = 15
  end
  object imgSide2End19: TOrbImageD
    Left = 562
    Top = 262
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide2End20: TOrbImageD
    Left = 591
    Top = 262
    Width = 26
    Height = 15
  end
  object imgSide2End20: TOrbImageD
    Left = 591
    Top = 262
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide2End21: TOrbImageD
    Left = 330
    Top = 280
    Width = 26
    Height = 15
  end
  object imgSide2End21: TOrbImageD
    Left = 330
    Top = 280
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide2End22: TOrbImageD
    Left = 359
    Top = 280
    Width = 26
    Height = 15
  end
  object imgSide2End22: TOrbImageD
    Left = 359
    Top = 280
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide2End23: TOrbImageD
    Left = 388
    Top = 280
    Width = 26
    Height = 15
  end
  object imgSide2End23: TOrbImageD
    Left = 388
    Top = 280
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide2End24: TOrbImageD
    Left = 417
    Top = 280
    Width = 26
    Height = 15
  end
  object imgSide2End24: TOrbImageD
    Left = 417
    Top = 280
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide2End25: TOrbImageD
    Left = 446
    Top = 280
    Width = 26
    Height = 15
  end
  object imgSide2End25: TOrbImageD
    Left = 446
    Top = 280
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide2End26: TOrbImageD
    Left = 475
    Top = 280
    Width = 26
    Height = 15
  end
  object imgSide2End26: TOrbImageD
    Left = 475
    Top = 280
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide2End27: TOrbImageD
    Left = 504
    Top = 280
    Width = 26
    Height = 15
  end
  object imgSide2End27: TOrbImageD
    Left = 504
    Top = 280
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide2End28: TOrbImageD
    Left = 533
    Top = 280
    Width = 26
    Height = 15
  end
  object imgSide2End28: TOrbImageD
    Left = 533
    Top = 280
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide2End29: TOrbImageD
    Left = 562
    Top = 280
    Width = 26
    Height = 15
  end
  object imgSide2End29: TOrbImageD
    Left = 562
    Top = 280
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object imgBackSide2End30: TOrbImageD
    Left = 591
    Top = 280
    Width = 26
    Height = 15
  end
  object imgSide2End30: TOrbImageD
    Left = 591
    Top = 280
    Width = 26
    Height = 15
    LevelOffset = 1
  end
  object FormData: TOrbDxFormDataD
    OrbAnchors = aaCenterCenter
    BackImage = 'GUIAirBattleBack.png'
    GameState = stAirBattle
    Layer = 170
    uid = 52030
  end
end
