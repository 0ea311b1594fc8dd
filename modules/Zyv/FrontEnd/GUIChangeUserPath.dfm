// The user-path window, opened by the general options' "Folder" button:
// the whole folder where the games and logs are kept, and the status text.
object GUIChangeUserPath: TMainForm
  Left = 0
  Top = 0
  Caption = 'GUIChangeUserPath'
  ClientHeight = 160
  ClientWidth = 400
  object lbHeading: TOrbLabelD
    Left = 10
    Top = 10
    Width = 380
    Height = 18
    Alignment = taCenter
    FontId = '0'
    FontColor = 72|44|20|255
    Caption = '$strZyvUserPathTitle'
  end
  object lbPath: TOrbLabelD
    Left = 10
    Top = 38
    Width = 380
    Height = 54
    MultiLines = True
    Alignment = taCenter
    FontId = '0'
    FontColor = 40|30|20|255
    Caption = ' '
  end
  object lbTitle: TOrbLabelD
    Left = 10
    Top = 100
    Width = 380
    Height = 18
    Alignment = taCenter
    FontId = '0'
    FontColor = 72|44|20|255
  end
  object lbClose: TOrbLabelD
    Left = 10
    Top = 130
    Width = 380
    Height = 18
    Alignment = taCenter
    FontId = '0'
    FontColor = 96|76|52|255
    Caption = '$strZyvUserPathClose'
  end
  object FormData: TOrbDxFormDataD
    BackImage = 'Dialog.png'
    GameState = stGUIChangeUserPath
    OrbAnchors = aaCenterCenter
    Layer = 185
    uid = 50091
  end
end
