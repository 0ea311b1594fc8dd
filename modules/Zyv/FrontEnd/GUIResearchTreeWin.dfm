// The technology detail: the research's picture, name, earliest date,
// its modifiers, events and standing, the researches that must not be
// mastered, then six slots of the researches it requires and six of
// those that require it.
object GUIResearchTreeWin: TMainForm
  Left = 0
  Top = 0
  Caption = 'GUIResearchTreeWin'
  ClientHeight = 360
  ClientWidth = 500
  object imgTechSelected: TOrbButtonD
    Left = 20
    Top = 20
    Width = 96
    Height = 96
  end
  object lbTechName: TOrbLabelD
    Left = 130
    Top = 20
    Width = 360
    Height = 20
    FontId = '1'
    FontColor = 236|226|200|255
  end
  object lbTechMinDate: TOrbLabelD
    Left = 130
    Top = 46
    Width = 360
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbHasFacMods: TOrbLabelD
    Left = 130
    Top = 68
    Width = 360
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbHasEevents: TOrbLabelD
    Left = 130
    Top = 90
    Width = 360
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbDiscoveryLevel: TOrbLabelD
    Left = 130
    Top = 112
    Width = 360
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbTechMustNot: TOrbLabelD
    Left = 20
    Top = 136
    Width = 470
    Height = 40
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgTechInput1: TOrbButtonD
    Left = 20
    Top = 200
    Width = 48
    Height = 48
  end
  object imgTechOutput1: TOrbButtonD
    Left = 20
    Top = 290
    Width = 48
    Height = 48
  end
  object imgTechInput2: TOrbButtonD
    Left = 76
    Top = 200
    Width = 48
    Height = 48
  end
  object imgTechOutput2: TOrbButtonD
    Left = 76
    Top = 290
    Width = 48
    Height = 48
  end
  object imgTechInput3: TOrbButtonD
    Left = 132
    Top = 200
    Width = 48
    Height = 48
  end
  object imgTechOutput3: TOrbButtonD
    Left = 132
    Top = 290
    Width = 48
    Height = 48
  end
  object imgTechInput4: TOrbButtonD
    Left = 188
    Top = 200
    Width = 48
    Height = 48
  end
  object imgTechOutput4: TOrbButtonD
    Left = 188
    Top = 290
    Width = 48
    Height = 48
  end
  object imgTechInput5: TOrbButtonD
    Left = 244
    Top = 200
    Width = 48
    Height = 48
  end
  object imgTechOutput5: TOrbButtonD
    Left = 244
    Top = 290
    Width = 48
    Height = 48
  end
  object imgTechInput6: TOrbButtonD
    Left = 300
    Top = 200
    Width = 48
    Height = 48
  end
  object imgTechOutput6: TOrbButtonD
    Left = 300
    Top = 290
    Width = 48
    Height = 48
  end
  object FormData: TOrbDxFormDataD
    OrbAnchors = aaCenterCenter
    BackImage = 'GUIResearchTreeWinBack.png'
    GameState = stResearchTreeWin
    Layer = 172
    uid = 52451
  end
end
