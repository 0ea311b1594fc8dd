// The scenario background: the title, the scenario's name, its two
// texts side by side and, where the second is missing, an event picture
// (the first storage value's first field switches it on).
object GUIBackground: TMainForm
  Left = 0
  Top = 0
  Caption = 'GUIBackground'
  ClientHeight = 400
  ClientWidth = 640
  object lbTitle: TOrbLabelD
    Left = 20
    Top = 10
    Width = 600
    Height = 20
    FontId = '1'
    FontColor = 236|226|200|255
  end
  object lbScenName: TOrbLabelD
    Left = 20
    Top = 40
    Width = 600
    Height = 20
    FontId = '1'
    FontColor = 236|226|200|255
  end
  object lbBackgroundLeft: TOrbLabelD
    Left = 20
    Top = 70
    Width = 290
    Height = 300
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbBackgroundRight: TOrbLabelD
    Left = 330
    Top = 70
    Width = 290
    Height = 300
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgFiller: TOrbImageD
    Left = 350
    Top = 80
    Width = 128
    Height = 96
  end
  object FormData: TOrbDxFormDataD
    OrbAnchors = aaCenterCenter
    BackImage = 'GUIBackgroundBack.png'
    GameState = stBackground
    Layer = 172
    za_storageval1 = 1|0
    uid = 52454
  end
end
