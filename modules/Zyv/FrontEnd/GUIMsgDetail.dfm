// The message detail: the faction's event background, the message's
// picture, its title, the date of the turn and its text.
object GUIMsgDetail: TMainForm
  Left = 0
  Top = 0
  Caption = 'GUIMsgDetail'
  ClientHeight = 320
  ClientWidth = 480
  object imgBack: TOrbImageD
    Left = 0
    Top = 0
    Width = 480
    Height = 320
  end
  object imgPicture: TOrbImageD
    Left = 20
    Top = 56
    Width = 160
    Height = 100
    Image = 'MsgDetailPicture.png'
  end
  object lbTitle: TOrbLabelD
    Left = 20
    Top = 14
    Width = 300
    Height = 20
    FontId = '1'
    FontColor = 250|236|196|255
    Shadow = True
  end
  object lbDate: TOrbLabelD
    Left = 330
    Top = 16
    Width = 130
    Height = 18
    Alignment = taRightJustify
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbText: TOrbLabelD
    Left = 196
    Top = 56
    Width = 264
    Height = 240
    FontId = '0'
    FontColor = 236|226|200|255
    MultiLines = True
    AdvText = True
  end
  object FormData: TOrbDxFormDataD
    OrbAnchors = aaCenterCenter
    BackImage = 'MsgDetailBack.png'
    GameState = stGUIMsgDetail
    Layer = 170
    uid = 51263
  end
end
