// The war map's area requirements: the title, the map picture on which the
// window lays out each top-level area's outline and decision sprite, and
// the four lines of the hovered area's details.
object GUIWMReqs: TMainForm
  Left = 0
  Top = 0
  Caption = 'GUIWMReqs'
  ClientHeight = 480
  ClientWidth = 520
  object lbTitle: TOrbLabelD
    Left = 20
    Top = 8
    Width = 480
    Height = 20
    FontId = '1'
    FontColor = 236|226|200|255
  end
  object imgWarmap: TOrbImageD
    Left = 20
    Top = 36
    Width = 481
    Height = 341
    Image = 'WarmapPicture.png'
  end
  object lbAreaName: TOrbLabelD
    Left = 20
    Top = 384
    Width = 480
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbAvgLoyalty: TOrbLabelD
    Left = 20
    Top = 404
    Width = 480
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbtext: TOrbLabelD
    Left = 20
    Top = 424
    Width = 480
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbDecNameDuration: TOrbLabelD
    Left = 20
    Top = 444
    Width = 480
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object FormData: TOrbDxFormDataD
    OrbAnchors = aaCenterCenter
    BackImage = 'GUIWMReqsBack.png'
    GameState = stWMReqs
    Layer = 172
    uid = 52110
  end
end
