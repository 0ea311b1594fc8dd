// The main menu of the widget set: the banner, its seal and eight choices
// on one of the two backgrounds of FrontEnd/GUIMainMenu/Backgrounds. It is
// centred on the window over the MAINMENU screen's panel, which it covers
// whole; the logo's storage values are the active (1) and the greyed (2) one.
// The replay chooser's button sits below the seven, so that theirs keep
// their places.
object GUIMainMenu: TMainForm
  Left = 0
  Top = 0
  Caption = 'GUIMainMenu'
  ClientHeight = 440
  ClientWidth = 360
  object btnNewGame: TOrbButtonD
    Left = 60
    Top = 100
    Width = 240
    Height = 32
    DefaultImage = 'MenuButton.png'
    OverImage = 'MenuButtonOver.png'
    DownImage = 'MenuButtonDown.png'
    DisaImage = 'MenuButtonDisa.png'
    Caption = '$strZyvMenuNewGame'
    FontId = '1'
    FontColor = 246|232|196|255
  end
  object btnLoadGame: TOrbButtonD
    Left = 60
    Top = 144
    Width = 240
    Height = 32
    DefaultImage = 'MenuButton.png'
    OverImage = 'MenuButtonOver.png'
    DownImage = 'MenuButtonDown.png'
    DisaImage = 'MenuButtonDisa.png'
    Caption = '$strZyvMenuLoadGame'
    FontId = '1'
    FontColor = 246|232|196|255
  end
  object btnContinue: TOrbButtonD
    Left = 60
    Top = 188
    Width = 240
    Height = 32
    DefaultImage = 'MenuButton.png'
    OverImage = 'MenuButtonOver.png'
    DownImage = 'MenuButtonDown.png'
    DisaImage = 'MenuButtonDisa.png'
    Caption = '$strZyvMenuContinue'
    FontId = '1'
    FontColor = 246|232|196|255
  end
  object btnOptions: TOrbButtonD
    Left = 60
    Top = 232
    Width = 240
    Height = 32
    DefaultImage = 'MenuButton.png'
    OverImage = 'MenuButtonOver.png'
    DownImage = 'MenuButtonDown.png'
    DisaImage = 'MenuButtonDisa.png'
    Caption = '$strZyvMenuOptions'
    FontId = '1'
    FontColor = 246|232|196|255
  end
  object btnCredits: TOrbButtonD
    Left = 60
    Top = 276
    Width = 240
    Height = 32
    DefaultImage = 'MenuButton.png'
    OverImage = 'MenuButtonOver.png'
    DownImage = 'MenuButtonDown.png'
    DisaImage = 'MenuButtonDisa.png'
    Caption = '$strZyvMenuCredits'
    FontId = '1'
    FontColor = 246|232|196|255
  end
  object btnCommunity: TOrbButtonD
    Left = 60
    Top = 320
    Width = 240
    Height = 32
    DefaultImage = 'MenuButton.png'
    OverImage = 'MenuButtonOver.png'
    DownImage = 'MenuButtonDown.png'
    DisaImage = 'MenuButtonDisa.png'
    Caption = '$strZyvMenuCommunity'
    FontId = '1'
    FontColor = 246|232|196|255
  end
  object btnQuit: TOrbButtonD
    Left = 60
    Top = 364
    Width = 240
    Height = 32
    DefaultImage = 'MenuButton.png'
    OverImage = 'MenuButtonOver.png'
    DownImage = 'MenuButtonDown.png'
    DisaImage = 'MenuButtonDisa.png'
    Caption = '$strZyvMenuQuit'
    FontId = '1'
    FontColor = 246|232|196|255
  end
  object btnReplay: TOrbButtonD
    Left = 60
    Top = 408
    Width = 240
    Height = 32
    DefaultImage = 'MenuButton.png'
    OverImage = 'MenuButtonOver.png'
    DownImage = 'MenuButtonDown.png'
    DisaImage = 'MenuButtonDisa.png'
    Caption = '$strZyvMenuReplay'
    FontId = '1'
    FontColor = 246|232|196|255
  end
  object imgLogo: TOrbImageD
    Left = 60
    Top = 20
    Width = 240
    Height = 64
    Image = 'MenuLogo.png'
  end
  object imgLogo2: TOrbImageD
    Left = 306
    Top = 28
    Width = 48
    Height = 48
    Image = 'MenuSeal.png'
  end
  object FormData: TOrbDxFormDataD
    OrbAnchors = aaCenterCenter
    BackImage = 'MenuBackDunes.png'
    GameState = stMainMenu
    Layer = 120
    uid = 51201
    za_storageval1 = 'MenuLogo.png'
    zb_storageval2 = 'MenuLogoDim.png'
  end
end
