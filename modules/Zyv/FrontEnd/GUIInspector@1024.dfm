// The inspector at the narrow widths: the stack panel takes the bottom
// edge up to the inspector's place there, so the inspector stands on its
// right end, above it (as wide and high as at the other widths).
object GUIInspector: TMainForm
  Left = 0
  Top = 170
  Caption = 'GUIInspector'
  ClientHeight = 170
  ClientWidth = 300
  object lbTitle1: TOrbLabelD
    Left = 8
    Top = 4
    Width = 284
    Height = 14
    FontId = '5'
    FontColor = 250|236|196|255
  end
  object lbTitle2: TOrbLabelD
    Left = 8
    Top = 20
    Width = 284
    Height = 14
    FontId = '5'
    FontColor = 250|236|196|255
  end
  object lbTitle3: TOrbLabelD
    Left = 8
    Top = 36
    Width = 284
    Height = 14
    FontId = '5'
    FontColor = 250|236|196|255
  end
  object imgHeader: TOrbImageD
    Left = 262
    Top = 4
    Width = 32
    Height = 32
  end
  object btnBack0: TOrbButtonD
    Left = 8
    Top = 56
    Width = 38
    Height = 40
  end
  object btnElt0: TOrbButtonD
    Left = 12
    Top = 60
    Width = 30
    Height = 22
  end
  object lbEltName0: TOrbLabelD
    Left = 8
    Top = 100
    Width = 38
    Height = 28
    FontId = '6'
    FontColor = 250|236|196|255
    MultiLines = True
  end
  object btnBack1: TOrbButtonD
    Left = 48
    Top = 56
    Width = 38
    Height = 40
  end
  object btnElt1: TOrbButtonD
    Left = 52
    Top = 60
    Width = 30
    Height = 22
  end
  object lbEltName1: TOrbLabelD
    Left = 48
    Top = 100
    Width = 38
    Height = 28
    FontId = '6'
    FontColor = 250|236|196|255
    MultiLines = True
  end
  object btnBack2: TOrbButtonD
    Left = 88
    Top = 56
    Width = 38
    Height = 40
  end
  object btnElt2: TOrbButtonD
    Left = 92
    Top = 60
    Width = 30
    Height = 22
  end
  object lbEltName2: TOrbLabelD
    Left = 88
    Top = 100
    Width = 38
    Height = 28
    FontId = '6'
    FontColor = 250|236|196|255
    MultiLines = True
  end
  object btnBack3: TOrbButtonD
    Left = 128
    Top = 56
    Width = 38
    Height = 40
  end
  object btnElt3: TOrbButtonD
    Left = 132
    Top = 60
    Width = 30
    Height = 22
  end
  object lbEltName3: TOrbLabelD
    Left = 128
    Top = 100
    Width = 38
    Height = 28
    FontId = '6'
    FontColor = 250|236|196|255
    MultiLines = True
  end
  object btnBack4: TOrbButtonD
    Left = 168
    Top = 56
    Width = 38
    Height = 40
  end
  object btnElt4: TOrbButtonD
    Left = 172
    Top = 60
    Width = 30
    Height = 22
  end
  object lbEltName4: TOrbLabelD
    Left = 168
    Top = 100
    Width = 38
    Height = 28
    FontId = '6'
    FontColor = 250|236|196|255
    MultiLines = True
  end
  object btnBack5: TOrbButtonD
    Left = 208
    Top = 56
    Width = 38
    Height = 40
  end
  object btnElt5: TOrbButtonD
    Left = 212
    Top = 60
    Width = 30
    Height = 22
  end
  object lbEltName5: TOrbLabelD
    Left = 208
    Top = 100
    Width = 38
    Height = 28
    FontId = '6'
    FontColor = 250|236|196|255
    MultiLines = True
  end
  object btnBack6: TOrbButtonD
    Left = 248
    Top = 56
    Width = 38
    Height = 40
  end
  object btnElt6: TOrbButtonD
    Left = 252
    Top = 60
    Width = 30
    Height = 22
  end
  object lbEltName6: TOrbLabelD
    Left = 248
    Top = 100
    Width = 38
    Height = 28
    FontId = '6'
    FontColor = 250|236|196|255
    MultiLines = True
  end
  object FormData: TOrbDxFormDataD
    BackImage = 'Inspector_Back.png'
    GameState = stGUIInspector
    OrbAnchors = aaDownRight
    Layer = 160
    uid = 50115
    za_storageval1 = 12|60
    zb_storageval2 = 12|60
    zc_storageval3 = 9
    zd_storageval4 = 255|240|160|255
  end
end
