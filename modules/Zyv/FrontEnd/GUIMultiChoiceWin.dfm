// The multi-choice window: the title and the picture of the actor's entry,
// its text, and up to four choices, each a background, a button that
// shows the player's signature once picked, and its text. The widgets read
// their title, picture, backgrounds, texts and button looks from the data
// set (735 to 748). Storage value: the looks of a choice not picked.
object GUIMultiChoiceWin: TMainForm
  Left = 0
  Top = 0
  Caption = 'GUIMultiChoiceWin'
  ClientHeight = 360
  ClientWidth = 520
  object lbTitle: TOrbLabelD
    Left = 20
    Top = 14
    Width = 480
    Height = 20
    FontId = '1'
    FontColor = 250|236|196|255
    Shadow = True
    DataSetIdx = 735
  end
  object imgPhotoEvent: TOrbImageD
    Left = 20
    Top = 46
    Width = 160
    Height = 120
    DataSetIdx = 736
  end
  object tzMultiChoiceText: TOrbLabelD
    Left = 196
    Top = 46
    Width = 304
    Height = 120
    FontId = '0'
    FontColor = 236|226|200|255
    MultiLines = True
    AdvText = True
  end
  object imgChoiceBg1: TOrbImageD
    Left = 20
    Top = 176
    Width = 480
    Height = 40
    DataSetIdx = 737
  end
  object btnChoice1: TOrbButtonD
    Left = 26
    Top = 180
    Width = 32
    Height = 32
    DataSetIdx = 745
  end
  object lbChoice1: TOrbLabelD
    Left = 70
    Top = 188
    Width = 420
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
    DataSetIdx = 741
  end
  object imgChoiceBg2: TOrbImageD
    Left = 20
    Top = 220
    Width = 480
    Height = 40
    DataSetIdx = 738
  end
  object btnChoice2: TOrbButtonD
    Left = 26
    Top = 224
    Width = 32
    Height = 32
    DataSetIdx = 746
  end
  object lbChoice2: TOrbLabelD
    Left = 70
    Top = 232
    Width = 420
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
    DataSetIdx = 742
  end
  object imgChoiceBg3: TOrbImageD
    Left = 20
    Top = 264
    Width = 480
    Height = 40
    DataSetIdx = 739
  end
  object btnChoice3: TOrbButtonD
    Left = 26
    Top = 268
    Width = 32
    Height = 32
    DataSetIdx = 747
  end
  object lbChoice3: TOrbLabelD
    Left = 70
    Top = 276
    Width = 420
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
    DataSetIdx = 743
  end
  object imgChoiceBg4: TOrbImageD
    Left = 20
    Top = 308
    Width = 480
    Height = 40
    DataSetIdx = 740
  end
  object btnChoice4: TOrbButtonD
    Left = 26
    Top = 312
    Width = 32
    Height = 32
    DataSetIdx = 748
  end
  object lbChoice4: TOrbLabelD
    Left = 70
    Top = 320
    Width = 420
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
    DataSetIdx = 744
  end
  object FormData: TOrbDxFormDataD
    OrbAnchors = aaCenterCenter
    BackImage = 'MCBack.png'
    GameState = stMultiChEvt
    Layer = 175
    uid = 51265
    za_storageval1 = 'MCChoiceBtn.png'
  end
end
