// The ally guidelines: the three paint modes, copy, paste and the two
// clears, the selected ally with its ruler, six flags of the other
// allies and the window's messages.
object GUIAllyRequest: TMainForm
  Left = 0
  Top = 0
  Caption = 'GUIAllyRequest'
  ClientHeight = 250
  ClientWidth = 360
  object lbTitle: TOrbLabelD
    Left = 10
    Top = 8
    Width = 340
    Height = 18
    FontId = '1'
    FontColor = 250|236|196|255
  end
  object btnPaintSingle: TOrbButtonD
    Left = 10
    Top = 34
    Width = 100
    Height = 24
    DefaultImage = 'AllyReqOne.png'
  end
  object btnPaintAdjacent: TOrbButtonD
    Left = 120
    Top = 34
    Width = 100
    Height = 24
    DefaultImage = 'AllyReqNear.png'
  end
  object btnPaintArea: TOrbButtonD
    Left = 230
    Top = 34
    Width = 100
    Height = 24
    DefaultImage = 'AllyReqArea.png'
  end
  object btnCopy: TOrbButtonD
    Left = 10
    Top = 64
    Width = 100
    Height = 24
    DefaultImage = 'AllyReqCopy.png'
  end
  object btnPaste: TOrbButtonD
    Left = 120
    Top = 64
    Width = 100
    Height = 24
    DefaultImage = 'AllyReqPaste.png'
  end
  object btnClearNation: TOrbButtonD
    Left = 230
    Top = 64
    Width = 100
    Height = 24
    DefaultImage = 'AllyReqClear.png'
  end
  object btnClearAll: TOrbButtonD
    Left = 230
    Top = 94
    Width = 100
    Height = 24
    DefaultImage = 'AllyReqClearAll.png'
  end
  object imgCurrentFaction: TOrbImageD
    Left = 10
    Top = 94
    Width = 48
    Height = 48
  end
  object lbcuFaction: TOrbLabelD
    Left = 64
    Top = 94
    Width = 160
    Height = 48
    FontId = '0'
    FontColor = 236|226|200|255
    MultiLines = True
    AdvText = True
  end
  object lbNationTitle: TOrbLabelD
    Left = 10
    Top = 150
    Width = 340
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgFlag1: TOrbImageD
    Left = 10
    Top = 172
    Width = 32
    Height = 24
  end
  object imgFlag2: TOrbImageD
    Left = 50
    Top = 172
    Width = 32
    Height = 24
  end
  object imgFlag3: TOrbImageD
    Left = 90
    Top = 172
    Width = 32
    Height = 24
  end
  object imgFlag4: TOrbImageD
    Left = 130
    Top = 172
    Width = 32
    Height = 24
  end
  object imgFlag5: TOrbImageD
    Left = 170
    Top = 172
    Width = 32
    Height = 24
  end
  object imgFlag6: TOrbImageD
    Left = 210
    Top = 172
    Width = 32
    Height = 24
  end
  object lbPaintModeTitle: TOrbLabelD
    Left = 10
    Top = 206
    Width = 340
    Height = 32
    FontId = '0'
    FontColor = 236|226|200|255
    MultiLines = True
  end
  object FormData: TOrbDxFormDataD
    OrbAnchors = aaTopRight
    BackImage = 'GUIAllyRequestBack.png'
    GameState = stGUIAllyRequest
    Layer = 175
    uid = 52115
  end
end
