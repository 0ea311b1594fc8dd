// The question whether the computer plays the factions whose orders are
// missing.
object GUIAITakeOver: TMainForm
  Left = 0
  Top = -120
  Caption = 'GUIAITakeOver'
  ClientHeight = 130
  ClientWidth = 360
  object lbTitle: TOrbLabelD
    Left = 20
    Top = 12
    Width = 320
    Height = 20
    Alignment = taCenter
    FontId = '8'
    FontColor = 250|236|196|255
    Shadow = True
  end
  object lbMessage: TOrbLabelD
    Left = 20
    Top = 44
    Width = 320
    Height = 36
    FontId = '0'
    FontColor = 255|255|255|255
    MultiLines = True
  end
  object btnAccept: TOrbButtonD
    Left = 92
    Top = 96
    Width = 80
    Height = 24
    DefaultImage = 'DialogButton.png'
    OverImage = 'DialogButtonOver.png'
    Caption = '$strBtnYesCaption'
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object btnCancel: TOrbButtonD
    Left = 188
    Top = 96
    Width = 80
    Height = 24
    DefaultImage = 'DialogButton.png'
    OverImage = 'DialogButtonOver.png'
    Caption = '$strBtnCancelCaption'
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object FormData: TOrbDxFormDataD
    BackImage = 'Dialog.png'
    GameState = stGUIAITakeOver
    OrbAnchors = aaCenterCenter
    Layer = 180
    uid = 50095
  end
end
