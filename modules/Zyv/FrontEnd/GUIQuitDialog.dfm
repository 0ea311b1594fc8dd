// The quit question: yes strikes the tents, no goes back to the menu
// (modal result 2).
object GUIQuitDialog: TMainForm
  Left = 0
  Top = 0
  Caption = 'GUIQuitDialog'
  ClientHeight = 130
  ClientWidth = 300
  object btnYes: TOrbButtonD
    Left = 30
    Top = 80
    Width = 100
    Height = 28
    DefaultImage = 'EntryButton.png'
    Caption = '$strZyvDialogYes'
    FontId = '1'
    FontColor = 246|232|196|255
  end
  object btnNo: TOrbButtonD
    Left = 170
    Top = 80
    Width = 100
    Height = 28
    DefaultImage = 'EntryButton.png'
    ModalResult = 2
    Caption = '$strZyvDialogNo'
    FontId = '1'
    FontColor = 246|232|196|255
  end
  object lbAsk: TOrbLabelD
    Left = 30
    Top = 30
    Width = 240
    Height = 18
    FontId = '0'
    FontColor = 230|222|200|255
    Caption = '$strZyvQuitAsk'
  end
  object FormData: TOrbDxFormDataD
    OrbAnchors = aaCenterCenter
    BackImage = 'QuitBack.png'
    GameState = stGUIQuitDialog
    Layer = 140
    uid = 51206
  end
end
