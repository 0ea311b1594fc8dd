// The storytellers: the title, the version line, seven seals whose hints
// name who told the tale, and the close button (modal result 2).
object GUICredits: TMainForm
  Left = 0
  Top = 0
  Caption = 'GUICredits'
  ClientHeight = 250
  ClientWidth = 400
  object imgCredit0: TOrbImageD
    Left = 20
    Top = 120
    Width = 40
    Height = 40
    Image = 'CreditSeal.png'
  end
  object imgCredit1: TOrbImageD
    Left = 70
    Top = 120
    Width = 40
    Height = 40
    Image = 'CreditSeal.png'
  end
  object imgCredit2: TOrbImageD
    Left = 120
    Top = 120
    Width = 40
    Height = 40
    Image = 'CreditSeal.png'
  end
  object imgCredit3: TOrbImageD
    Left = 170
    Top = 120
    Width = 40
    Height = 40
    Image = 'CreditSeal.png'
  end
  object imgCredit4: TOrbImageD
    Left = 220
    Top = 120
    Width = 40
    Height = 40
    Image = 'CreditSeal.png'
  end
  object imgCredit5: TOrbImageD
    Left = 270
    Top = 120
    Width = 40
    Height = 40
    Image = 'CreditSeal.png'
  end
  object imgCredit6: TOrbImageD
    Left = 320
    Top = 120
    Width = 40
    Height = 40
    Image = 'CreditSeal.png'
  end
  object lbTitle: TOrbLabelD
    Left = 20
    Top = 20
    Width = 360
    Height = 18
    FontId = '0'
    FontColor = 230|222|200|255
    Caption = ' '
  end
  object lbVersion: TOrbLabelD
    Left = 20
    Top = 60
    Width = 360
    Height = 18
    FontId = '0'
    FontColor = 230|222|200|255
    Caption = ' '
  end
  object btnClose: TOrbButtonD
    Left = 150
    Top = 200
    Width = 100
    Height = 28
    DefaultImage = 'EntryButton.png'
    ModalResult = 2
    Caption = '$strZyvClose'
    FontId = '1'
    FontColor = 246|232|196|255
  end
  object FormData: TOrbDxFormDataD
    OrbAnchors = aaCenterCenter
    BackImage = 'CreditsBack.png'
    GameState = stGUICredits
    Layer = 140
    uid = 51205
  end
end
