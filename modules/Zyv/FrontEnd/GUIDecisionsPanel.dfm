// The region decisions the player may still play: a title, the filter
// menu with its seven filters (opening to the right, over the title), the
// arrows and five cards (four at 1024 pixels), each a back in the faction's colour, the
// decision's picture, the plays left on their badge, a plate with the
// short name, and the selector above it. It takes the place of the stack
// panel and the inspector at the bottom of the screen.
// Storage values: 1 the cards shown at the five screen classes (the last
// also the highest slot), 4 the filter menu's left|top, 7 the step from one
// filter to the next (dx|dy).
object GUIDecisionsPanel: TMainForm
  Left = 330
  Top = 0
  Caption = 'GUIDecisionsPanel'
  ClientHeight = 150
  ClientWidth = 600
  object lbPanelTitle: TOrbLabelD
    Left = 60
    Top = 6
    Width = 440
    Height = 16
    FontId = '0'
    FontColor = 255|255|255|255
  end
  object btnFilterMenu: TOrbButtonD
    Left = 4
    Top = 4
    Width = 24
    Height = 24
    DefaultImage = 'RGDFilter0.png'
  end
  object btnFilter0: TOrbButtonD
    Left = 4
    Top = 4
    Width = 24
    Height = 24
    DefaultImage = 'RGDFilter0.png'
    LevelOffset = 3
  end
  object btnFilter1: TOrbButtonD
    Left = 4
    Top = 4
    Width = 24
    Height = 24
    DefaultImage = 'RGDFilter1.png'
    LevelOffset = 3
  end
  object btnFilter2: TOrbButtonD
    Left = 4
    Top = 4
    Width = 24
    Height = 24
    DefaultImage = 'RGDFilter2.png'
    LevelOffset = 3
  end
  object btnFilter3: TOrbButtonD
    Left = 4
    Top = 4
    Width = 24
    Height = 24
    DefaultImage = 'RGDFilter3.png'
    LevelOffset = 3
  end
  object btnFilter4: TOrbButtonD
    Left = 4
    Top = 4
    Width = 24
    Height = 24
    DefaultImage = 'RGDFilter4.png'
    LevelOffset = 3
  end
  object btnFilter5: TOrbButtonD
    Left = 4
    Top = 4
    Width = 24
    Height = 24
    DefaultImage = 'RGDFilter5.png'
    LevelOffset = 3
  end
  object btnFilter6: TOrbButtonD
    Left = 4
    Top = 4
    Width = 24
    Height = 24
    DefaultImage = 'RGDFilter6.png'
    LevelOffset = 3
  end
  object btnArrowLeft: TOrbButtonD
    Left = 30
    Top = 64
    Width = 24
    Height = 24
    DefaultImage = 'SP_ArrowLeft.png'
  end
  object btnArrowRight: TOrbButtonD
    Left = 566
    Top = 64
    Width = 24
    Height = 24
    DefaultImage = 'SP_ArrowRight.png'
  end
  object imgSelector00: TOrbImageD
    Left = 60
    Top = 30
    Width = 90
    Height = 4
  end
  object btnBack0: TOrbButtonD
    Left = 60
    Top = 34
    Width = 90
    Height = 78
  end
  object btnDecision0: TOrbButtonD
    Left = 81
    Top = 38
    Width = 48
    Height = 48
    LevelOffset = 1
  end
  object imgRGDback_FP0: TOrbImageD
    Left = 130
    Top = 38
    Width = 18
    Height = 14
    LevelOffset = 1
  end
  object lbRGD_FP0: TOrbLabelD
    Left = 130
    Top = 39
    Width = 18
    Height = 12
    FontId = '6'
    FontColor = 255|255|255|255
    Alignment = taCenter
    LevelOffset = 2
  end
  object btnDecisionPlate0: TOrbButtonD
    Left = 60
    Top = 94
    Width = 90
    Height = 18
    LevelOffset = 1
  end
  object lbDecision0: TOrbLabelD
    Left = 64
    Top = 96
    Width = 82
    Height = 14
    FontId = '6'
    FontColor = 0|0|0|255
    LevelOffset = 2
  end
  object imgSelector01: TOrbImageD
    Left = 160
    Top = 30
    Width = 90
    Height = 4
  end
  object btnBack1: TOrbButtonD
    Left = 160
    Top = 34
    Width = 90
    Height = 78
  end
  object btnDecision1: TOrbButtonD
    Left = 181
    Top = 38
    Width = 48
    Height = 48
    LevelOffset = 1
  end
  object imgRGDback_FP1: TOrbImageD
    Left = 230
    Top = 38
    Width = 18
    Height = 14
    LevelOffset = 1
  end
  object lbRGD_FP1: TOrbLabelD
    Left = 230
    Top = 39
    Width = 18
    Height = 12
    FontId = '6'
    FontColor = 255|255|255|255
    Alignment = taCenter
    LevelOffset = 2
  end
  object btnDecisionPlate1: TOrbButtonD
    Left = 160
    Top = 94
    Width = 90
    Height = 18
    LevelOffset = 1
  end
  object lbDecision1: TOrbLabelD
    Left = 164
    Top = 96
    Width = 82
    Height = 14
    FontId = '6'
    FontColor = 0|0|0|255
    LevelOffset = 2
  end
  object imgSelector02: TOrbImageD
    Left = 260
    Top = 30
    Width = 90
    Height = 4
  end
  object btnBack2: TOrbButtonD
    Left = 260
    Top = 34
    Width = 90
    Height = 78
  end
  object btnDecision2: TOrbButtonD
    Left = 281
    Top = 38
    Width = 48
    Height = 48
    LevelOffset = 1
  end
  object imgRGDback_FP2: TOrbImageD
    Left = 330
    Top = 38
    Width = 18
    Height = 14
    LevelOffset = 1
  end
  object lbRGD_FP2: TOrbLabelD
    Left = 330
    Top = 39
    Width = 18
    Height = 12
    FontId = '6'
    FontColor = 255|255|255|255
    Alignment = taCenter
    LevelOffset = 2
  end
  object btnDecisionPlate2: TOrbButtonD
    Left = 260
    Top = 94
    Width = 90
    Height = 18
    LevelOffset = 1
  end
  object lbDecision2: TOrbLabelD
    Left = 264
    Top = 96
    Width = 82
    Height = 14
    FontId = '6'
    FontColor = 0|0|0|255
    LevelOffset = 2
  end
  object imgSelector03: TOrbImageD
    Left = 360
    Top = 30
    Width = 90
    Height = 4
  end
  object btnBack3: TOrbButtonD
    Left = 360
    Top = 34
    Width = 90
    Height = 78
  end
  object btnDecision3: TOrbButtonD
    Left = 381
    Top = 38
    Width = 48
    Height = 48
    LevelOffset = 1
  end
  object imgRGDback_FP3: TOrbImageD
    Left = 430
    Top = 38
    Width = 18
    Height = 14
    LevelOffset = 1
  end
  object lbRGD_FP3: TOrbLabelD
    Left = 430
    Top = 39
    Width = 18
    Height = 12
    FontId = '6'
    FontColor = 255|255|255|255
    Alignment = taCenter
    LevelOffset = 2
  end
  object btnDecisionPlate3: TOrbButtonD
    Left = 360
    Top = 94
    Width = 90
    Height = 18
    LevelOffset = 1
  end
  object lbDecision3: TOrbLabelD
    Left = 364
    Top = 96
    Width = 82
    Height = 14
    FontId = '6'
    FontColor = 0|0|0|255
    LevelOffset = 2
  end
  object imgSelector04: TOrbImageD
    Left = 460
    Top = 30
    Width = 90
    Height = 4
  end
  object btnBack4: TOrbButtonD
    Left = 460
    Top = 34
    Width = 90
    Height = 78
  end
  object btnDecision4: TOrbButtonD
    Left = 481
    Top = 38
    Width = 48
    Height = 48
    LevelOffset = 1
  end
  object imgRGDback_FP4: TOrbImageD
    Left = 530
    Top = 38
    Width = 18
    Height = 14
    LevelOffset = 1
  end
  object lbRGD_FP4: TOrbLabelD
    Left = 530
    Top = 39
    Width = 18
    Height = 12
    FontId = '6'
    FontColor = 255|255|255|255
    Alignment = taCenter
    LevelOffset = 2
  end
  object btnDecisionPlate4: TOrbButtonD
    Left = 460
    Top = 94
    Width = 90
    Height = 18
    LevelOffset = 1
  end
  object lbDecision4: TOrbLabelD
    Left = 464
    Top = 96
    Width = 82
    Height = 14
    FontId = '6'
    FontColor = 0|0|0|255
    LevelOffset = 2
  end
  object FormData: TOrbDxFormDataD
    BackImage = 'DecisionsPanelBack.png'
    GameState = stGUIDecisionsPanel
    OrbAnchors = aaDownLeft
    Layer = 160
    uid = 50119
    za_storageval1 = 4|5|5|5|5
    zd_storageval4 = 4|4
    zg_storageval7 = 26|0
  end
end
