// The game options: the page's title and the two arrows that page its
// options, then three slots, each the option's number and title, its
// picture (wide, or tall in the portrait widget), the seal of an adopted
// option and its text. Storage values: 1 the text goes into the hint
// (off here), 3 rich hints, 4 hints end with the current assets.
object GUIGameOptions: TMainForm
  Left = 0
  Top = 0
  Caption = 'GUIGameOptions'
  ClientHeight = 400
  ClientWidth = 640
  object lbTitle: TOrbLabelD
    Left = 20
    Top = 10
    Width = 500
    Height = 20
    FontId = '1'
    FontColor = 236|226|200|255
  end
  object btLeftArrow: TOrbButtonD
    Left = 560
    Top = 8
    Width = 28
    Height = 24
    TwoStates = True
    DefaultImage = 'GUIGameOptions_ArrowLeft'
    DownImage = 'GUIGameOptions_ArrowLeftOn'
  end
  object btRightArrow: TOrbButtonD
    Left = 592
    Top = 8
    Width = 28
    Height = 24
    TwoStates = True
    DefaultImage = 'GUIGameOptions_ArrowRight'
    DownImage = 'GUIGameOptions_ArrowRightOn'
  end
  object lbOptTitle1: TOrbLabelD
    Left = 20
    Top = 44
    Width = 196
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgMainImage1: TOrbImageD
    Left = 38
    Top = 70
    Width = 160
    Height = 120
  end
  object imgMainImagePortrait1: TOrbImageD
    Left = 68
    Top = 70
    Width = 100
    Height = 200
  end
  object imgSeal1: TOrbImageD
    Left = 168
    Top = 240
    Width = 40
    Height = 40
  end
  object lbText1: TOrbLabelD
    Left = 20
    Top = 290
    Width = 196
    Height = 90
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbOptTitle2: TOrbLabelD
    Left = 224
    Top = 44
    Width = 196
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgMainImage2: TOrbImageD
    Left = 242
    Top = 70
    Width = 160
    Height = 120
  end
  object imgMainImagePortrait2: TOrbImageD
    Left = 272
    Top = 70
    Width = 100
    Height = 200
  end
  object imgSeal2: TOrbImageD
    Left = 372
    Top = 240
    Width = 40
    Height = 40
  end
  object lbText2: TOrbLabelD
    Left = 224
    Top = 290
    Width = 196
    Height = 90
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbOptTitle3: TOrbLabelD
    Left = 428
    Top = 44
    Width = 196
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgMainImage3: TOrbImageD
    Left = 446
    Top = 70
    Width = 160
    Height = 120
  end
  object imgMainImagePortrait3: TOrbImageD
    Left = 476
    Top = 70
    Width = 100
    Height = 200
  end
  object imgSeal3: TOrbImageD
    Left = 576
    Top = 240
    Width = 40
    Height = 40
  end
  object lbText3: TOrbLabelD
    Left = 428
    Top = 290
    Width = 196
    Height = 90
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object FormData: TOrbDxFormDataD
    OrbAnchors = aaCenterCenter
    BackImage = 'GUIGameOptionsBack.png'
    GameState = stGameOptions
    Layer = 172
    za_storageval1 = 0
    zc_storageval3 = 1
    zd_storageval4 = 1
    uid = 52452
  end
end
