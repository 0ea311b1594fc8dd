// A saved game's new name.
object GUIRenameGame: TMainForm
  Left = 0
  Top = -120
  Caption = 'GUIRenameGame'
  ClientHeight = 150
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
  object lbTextInput: TOrbLabelD
    Left = 30
    Top = 48
    Width = 300
    Height = 18
    FontId = '0'
    FontColor = 255|255|255|255
  end
  object lbMessage: TOrbLabelD
    Left = 20
    Top = 76
    Width = 320
    Height = 36
    FontId = '0'
    FontColor = 240|200|120|255
    MultiLines = True
  end
  object btnAccept: TOrbButtonD
    Left = 92
    Top = 116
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
    Top = 116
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
    GameState = stGUIRenameGame
    OrbAnchors = aaCenterCenter
    Layer = 180
    uid = 50089
  end
end
