// The upgraded top bar, under the top right bar: the ten ledger
// bookmarks ("ledBookmarkNb") and the lever's three indicators, each a
// picture and its value.
object GUITopBarUpg: TMainForm
  Left = 0
  Top = 64
  Caption = 'GUITopBarUpg'
  ClientHeight = 30
  ClientWidth = 430
  object btnF1: TOrbButtonD
    Left = 4
    Top = 4
    Width = 22
    Height = 22
    DefaultImage = 'Bookmark1.png'
  end
  object btnF2: TOrbButtonD
    Left = 28
    Top = 4
    Width = 22
    Height = 22
    DefaultImage = 'Bookmark2.png'
  end
  object btnF3: TOrbButtonD
    Left = 52
    Top = 4
    Width = 22
    Height = 22
    DefaultImage = 'Bookmark3.png'
  end
  object btnF4: TOrbButtonD
    Left = 76
    Top = 4
    Width = 22
    Height = 22
    DefaultImage = 'Bookmark4.png'
  end
  object btnF5: TOrbButtonD
    Left = 100
    Top = 4
    Width = 22
    Height = 22
    DefaultImage = 'Bookmark5.png'
  end
  object btnF6: TOrbButtonD
    Left = 124
    Top = 4
    Width = 22
    Height = 22
    DefaultImage = 'Bookmark6.png'
  end
  object btnF7: TOrbButtonD
    Left = 148
    Top = 4
    Width = 22
    Height = 22
    DefaultImage = 'Bookmark7.png'
  end
  object btnF8: TOrbButtonD
    Left = 172
    Top = 4
    Width = 22
    Height = 22
    DefaultImage = 'Bookmark8.png'
  end
  object btnF9: TOrbButtonD
    Left = 196
    Top = 4
    Width = 22
    Height = 22
    DefaultImage = 'Bookmark9.png'
  end
  object btnF10: TOrbButtonD
    Left = 220
    Top = 4
    Width = 22
    Height = 22
    DefaultImage = 'Bookmark10.png'
  end
  object btnMultiModeIndic1: TOrbButtonD
    Left = 250
    Top = 4
    Width = 22
    Height = 22
    DefaultImage = 'milit1.png'
  end
  object lbMMI1: TOrbLabelD
    Left = 274
    Top = 6
    Width = 34
    Height = 18
    FontId = '0'
    FontColor = 240|228|200|255
  end
  object btnMultiModeIndic2: TOrbButtonD
    Left = 310
    Top = 4
    Width = 22
    Height = 22
    DefaultImage = 'milit2.png'
  end
  object lbMMI2: TOrbLabelD
    Left = 334
    Top = 6
    Width = 34
    Height = 18
    FontId = '0'
    FontColor = 240|228|200|255
  end
  object btnMultiModeIndic3: TOrbButtonD
    Left = 370
    Top = 4
    Width = 22
    Height = 22
    DefaultImage = 'milit3.png'
  end
  object lbMMI3: TOrbLabelD
    Left = 394
    Top = 6
    Width = 34
    Height = 18
    FontId = '0'
    FontColor = 240|228|200|255
  end
  object FormData: TOrbDxFormDataD
    BackImage = 'TopBarUpg.png'
    GameState = stTopBarUpg
    OrbAnchors = aaTopRight
    Layer = 170
    uid = 50113
  end
end
